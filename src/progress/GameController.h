#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/SingleInstance.h"
#include "platform/render/Sprite.h"
#include "platform/tween/Tween.h"
#include "progress/ShopItemType.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bs {

class Transform;

/// Game-wide settings and the two numbers everything changes: the coin bank and the run's score
/// (both live in the save record; this is the only class that changes them outside a reset).
/// Also pause and resume, vibration, the rate link and number formatting.
/// It sits below the screens: the labels that show the two numbers join its listener lists.
class GameController : public Component, public SingleInstance<GameController> {
public:
    enum class BuildType { DebugBuild, QABuild, PublishBuild };
    enum class TargetFrameRateType { Uncapped, ThirtyFramesPerSecond, SixtyFramesPerSecond };

    void OnCreate() override;
    void OnStart() override;

    /// Told after the bank (saved by then) or the score changed, with the seconds a display counts
    /// to the new number over. A listener answers false once its display is gone; it is dropped.
    using CounterListener = std::function<bool(float duration)>;
    void AddCoinListener(CounterListener listener) { coinListeners_.push_back(std::move(listener)); }
    void AddScoreListener(CounterListener listener) { scoreListeners_.push_back(std::move(listener)); }

    // --- coins (saved at once) and score (saved with other saves) --------------------------
    void AddCoin(int amount, float duration);
    /// Never leaves the bank below 0.
    void RemoveCoin(int amount, float duration);
    void SetCoin(int amount, float duration);
    /// Sets every score mission to the new score; no lower bound, no save.
    void AddScore(int amount, float duration);
    /// Never below 0; no missions, no save.
    void SetScore(int amount, float duration);

    enum class PurchaseOutcome { Bought, AlreadyOwned, TooFewCoins, NoSuchItem };
    /// The shop's one purchase: checks the price against the bank, takes the coins and marks the
    /// item owned in the same step, saves the record once, and only then tells the coin listeners
    /// (counting over `duration`). Whatever a listener does, and whether the write reaches the
    /// disk or not, the record in memory and the file each hold the item paid and owned, or
    /// neither. An owned item, a short purse or an item the shop does not sell changes nothing.
    PurchaseOutcome BuyShopItem(ShopItemType item, float duration);

    void IncrementGamePlayCounter() { ++gamePlayCounter_; }
    void IncrementGameOverCounter() { ++gameOverCounter_; }
    void ResetGameCounters();
    /// The options' reset: the numbers to 0 on their labels, the record to a fresh start
    /// (SaveGameData::ResetGame), the missions from the first, the hero in the first item; saved.
    void ResetProgress();
    int GamePlayCounter() const { return gamePlayCounter_; }
    int GameOverCounter() const { return gameOverCounter_; }

    /// Time scale 0 and 1, for the pause-like screens.
    void PauseGame();
    void ResumeGame();

    /// One device vibration, if the player allows it.
    void Vibrate();

    /// Opens the store page to rate the game (Android and editor: the Android page; iPhone: the
    /// iOS page with "&action=write-review").
    void RateGame();
    /// Any network reachability at all.
    bool CheckInternetAvailability() const;
    /// "{0:n0}": digit groups of the device's culture, no decimals.
    std::string NumberToStringCommaNumber(int number) const;

    /// Removes blanks from the store settings and makes sure the iOS link carries "mt=8" where
    /// the rate link expects it. Runs whenever the store settings are set.
    void NormaliseStoreSettings();
    /// Hand checks of the store settings: log a build error when a page is missing, else open it.
    void TestAndroidURL();
    void TestIOSURL();

    // --- settings (the scene builder and the deployment settings set these) ----------------
    TargetFrameRateType targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(TargetFrameRateType policy) { targetFrameRate_ = policy; }
    bool multiTouchEnabled() const { return multiTouchEnabled_; }
    void SetMultiTouchEnabled(bool enabled) { multiTouchEnabled_ = enabled; }
    BuildType Build() const { return buildType_; }
    void SetBuild(BuildType build) { buildType_ = build; }
    const std::string& CurrencyName() const { return currencyName_; }
    void SetCurrencyName(std::string name) { currencyName_ = std::move(name); }
    Color CurrencyColor() const { return currencyColor_; }
    void SetCurrencyColor(Color color) { currencyColor_ = color; }
    const Sprite& DefaultIconSprite() const { return defaultIconSprite_; }
    void SetDefaultIcon(Sprite sprite) { defaultIconSprite_ = std::move(sprite); }
    const std::string& AppleID() const { return appleID_; }
    const std::string& AndroidURL() const { return androidURL_; }
    void SetAndroidURL(std::string url);
    const std::string& IOSURL() const { return iOSURL_; }
    void SetIOSURL(std::string url);
    /// Sets all three store settings and normalises them.
    void SetStoreSettings(std::string appleId, std::string androidUrl, std::string iosUrl);

    /// Deployment settings keys (assets/settings.json) read at creation.
    static constexpr const char* kAndroidUrlSetting = "store/android_url";
    static constexpr const char* kIOSUrlSetting = "store/ios_url";
    static constexpr const char* kAppleIdSetting = "store/apple_id";

private:
    void SaveAndShowCoins(float duration);
    static void Tell(std::vector<CounterListener>& listeners, float duration);

    std::vector<CounterListener> coinListeners_;
    std::vector<CounterListener> scoreListeners_;
    TargetFrameRateType targetFrameRate_ = TargetFrameRateType::SixtyFramesPerSecond;
    bool multiTouchEnabled_ = true;
    int gamePlayCounter_ = 0;
    int gameOverCounter_ = 0;
    BuildType buildType_ = BuildType::DebugBuild;
    std::string currencyName_ = "Coin";
    Color currencyColor_ = Color::white();
    Sprite defaultIconSprite_;
    std::string appleID_;
    std::string androidURL_;
    std::string iOSURL_;
};

}  // namespace bs
