/*
 * Changes the coin bank and run score inside the shared save record, and applies the frame rate,
 * touch, pause, vibration and store link settings. Coin changes go through one path: write the
 * record, save it, then tell the coin listeners. Score changes tell their listeners directly, and
 * AddScore then passes the new total to the missions. BuyShopItem and ResetProgress are built on
 * these same methods, so labels hear of purchases and resets too. The store links are cleaned
 * whenever they are set, and RateGame relies on the form this gives the iOS link.
 */
#include "progress/GameController.h"

#include "debug/Debug.h"
#include "platform/app/Application.h"
#include "platform/app/Culture.h"
#include "platform/app/Network.h"
#include "platform/app/Settings.h"
#include "platform/app/Vibration.h"
#include "platform/core/Clock.h"
#include "progress/AssetController.h"
#include "progress/AudioController.h"
#include "progress/MissionController.h"
#include "progress/SaveGameController.h"
#include "util/StringExtension.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace bs {
namespace {
SaveGameData* Record() { return &SaveGameController::Get().SaveGameData(); }

// The bank and the score are int32 in the save file; a sum that leaves that range is held at its
// edge instead of wrapping round to a negative balance.
std::int32_t Saturate(std::int64_t value) {
    // For example, a bank of 2147483647 plus 1 stays at 2147483647. Callers must do their sum in
    // 64 bits, or it would overflow before it got here.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

GameController::BuildType FromBuildKind(Application::BuildKind kind) {
    switch (kind) {
        case Application::BuildKind::QA: return GameController::BuildType::QABuild;
        case Application::BuildKind::Publish: return GameController::BuildType::PublishBuild;
        case Application::BuildKind::Debug: break;
    }
    // Debug breaks out of the switch to land here, as would a value outside the enum, so the
    // function returns on every path.
    return GameController::BuildType::DebugBuild;
}
}  // namespace

void GameController::OnCreate() {
    // An object that fails the claim stops here, with its build type and store settings still at
    // their defaults.
    if (!ClaimInstance()) return;
    buildType_ = FromBuildKind(Application::buildKind());
    SetStoreSettings(Settings::Get<std::string>(kAppleIdSetting, appleID_),
                     Settings::Get<std::string>(kAndroidUrlSetting, androidURL_),
                     Settings::Get<std::string>(kIOSUrlSetting, iOSURL_));
}

void GameController::OnStart() {
    // The setters only store the frame rate policy and the touch flag; they take effect here, so
    // set them before the start. Uncapped leaves both platform values as they are.
    switch (targetFrameRate_) {
        case TargetFrameRateType::SixtyFramesPerSecond:
            Application::SetTargetFrameRate(60);
            Application::SetVSyncCount(0);
            break;
        case TargetFrameRateType::ThirtyFramesPerSecond:
            Application::SetTargetFrameRate(30);
            Application::SetVSyncCount(2);
            break;
        case TargetFrameRateType::Uncapped: break;
    }
    Application::SetMultiTouchEnabled(multiTouchEnabled_);
}

// --- coins and score ---------------------------------------------------------------------------

void GameController::Tell(std::vector<CounterListener>& listeners, float duration) {
    // A listener may add another while it is told (a screen built on a change): the new one
    // hears the next change, and the ones that answer false are dropped after the round.
    const std::size_t count = listeners.size();
    // Answers are only noted during the round and the list is packed afterwards, so the indexes
    // hold while listeners run.
    std::vector<bool> gone(count, false);
    for (std::size_t i = 0; i < count; ++i) gone[i] = !listeners[i](duration);
    std::size_t kept = 0;
    // Packs the kept listeners to the front in their old order. With A, B, C and a newly added D,
    // where B answered false, C moves to slot 1, D to slot 2, and the list shrinks to 3. Entries
    // from count on have no answer yet and are kept.
    for (std::size_t i = 0; i < listeners.size(); ++i) {
        if (i < count && gone[i]) continue;
        if (kept != i) listeners[kept] = std::move(listeners[i]);
        ++kept;
    }
    listeners.resize(kept);
}

void GameController::SaveAndShowCoins(float duration) {
    // Saved before the round, so a listener that adds or spends coins itself starts from a bank
    // already written.
    SaveGameController::Get().SaveGame();
    Tell(coinListeners_, duration);
}

void GameController::AddCoin(int amount, float duration) {
    SaveGameData* d = Record();
    if (d == nullptr) return;
    d->Coin = Saturate(std::int64_t{d->Coin} + amount);
    SaveAndShowCoins(duration);
}

void GameController::RemoveCoin(int amount, float duration) {
    SaveGameData* d = Record();
    if (d == nullptr) return;
    // Taking 50 from a bank of 30 gives -20, which is held at 0. A negative amount adds coins, and
    // Saturate caps that sum.
    d->Coin = Saturate(std::max<std::int64_t>(0, std::int64_t{d->Coin} - amount));
    SaveAndShowCoins(duration);
}

void GameController::SetCoin(int amount, float duration) {
    SaveGameData* d = Record();
    if (d == nullptr) return;
    d->Coin = std::max(0, amount);
    SaveAndShowCoins(duration);
}

void GameController::AddScore(int amount, float duration) {
    SaveGameData* d = Record();
    if (d == nullptr) return;
    d->Score = Saturate(std::int64_t{d->Score} + amount);
    Tell(scoreListeners_, duration);
    MissionController& missions = MissionController::Get();
    // Missions get the run's total, not the amount added: going from 3 to 5 sets their counter to
    // 5. The total is read after the listeners ran, so a change they made counts.
    missions.UpdateMissionGroupCounter(missions.ScoreMissionTypeGroupList(), d->Score,
                                       MissionController::MissionCounterType::SetToCounter);
}

void GameController::SetScore(int amount, float duration) {
    SaveGameData* d = Record();
    if (d == nullptr) return;
    d->Score = std::max(0, amount);
    Tell(scoreListeners_, duration);
}

GameController::PurchaseOutcome GameController::BuyShopItem(ShopItemType item, float duration) {
    const int index = static_cast<int>(item);
    const ShopItemAsset& items = AssetController::Get().ShopItemAsset();
    // The range check comes first because the index is a plain cast of the enum and is used on the
    // owned array below.
    if (index < 0 || index >= kShopItemCount || !items.Contains(item)) return PurchaseOutcome::NoSuchItem;
    SaveGameData& d = SaveGameController::Get().SaveGameData();
    auto& owned = d.OwnShopItemArray[static_cast<std::size_t>(index)];
    if (owned) return PurchaseOutcome::AlreadyOwned;
    const int price = items.Get(item).Price;
    // A bank equal to the price is enough: 50 coins buy an item at 50 and leave 0.
    if (d.Coin < price) return PurchaseOutcome::TooFewCoins;
    // Owned, then paid, before the one save and before anyone is told: nothing sees one without
    // the other.
    owned = true;
    // RemoveCoin does the save and the telling, so the owned mark has to be set before it. A price
    // below 0 counts as 0, since subtracting it would add coins.
    RemoveCoin(std::max(0, price), duration);
    return PurchaseOutcome::Bought;
}

void GameController::ResetProgress() {
    constexpr float kCountSeconds = 0.2f;
    ResetGameCounters();
    // Goes through the setters instead of writing the record, because they tell the labels to
    // count to 0.
    SetScore(0, kCountSeconds);
    SetCoin(0, kCountSeconds);
    SaveGameController& saves = SaveGameController::Get();
    saves.SaveGameData().ResetGame();
    // The counters in the mission asset and the controller's own current mission live outside the
    // record, so they are reset through the controller.
    MissionController::Get().ResetAllMissionsAndStartAtFirstMission();
    saves.ReEquipShopItem();
    saves.SaveGame();
}

void GameController::ResetGameCounters() {
    gamePlayCounter_ = 0;
    gameOverCounter_ = 0;
}

// --- time, vibration --------------------------------------------------------------------------

void GameController::PauseGame() { Time::SetTimeScale(0.0f); }
// Pauses do not nest: one resume ends any number of them.
void GameController::ResumeGame() { Time::SetTimeScale(1.0f); }

void GameController::Vibrate() {
    const SaveGameData* d = Record();
    if (d != nullptr && d->VibrateEnabled) Vibration::Vibrate();
}

// --- store links -------------------------------------------------------------------------------

void GameController::RateGame() {
    AudioController::Get().PlaySoundEffect(AudioController::SoundEffectType::ButtonClick);
    switch (Application::platform()) {
        case Application::RuntimePlatform::Android:
        case Application::RuntimePlatform::Editor: Application::OpenURL(androidURL_); break;
        // The suffix begins with "&", so it needs a "?" earlier in the link; the "?mt=8" added by
        // NormaliseStoreSettings provides one.
        case Application::RuntimePlatform::IPhonePlayer: Application::OpenURL(iOSURL_ + "&action=write-review"); break;
    }
}

void GameController::SetAndroidURL(std::string url) {
    androidURL_ = std::move(url);
    NormaliseStoreSettings();
}

void GameController::SetIOSURL(std::string url) {
    iOSURL_ = std::move(url);
    NormaliseStoreSettings();
}

void GameController::SetStoreSettings(std::string appleId, std::string androidUrl, std::string iosUrl) {
    appleID_ = std::move(appleId);
    androidURL_ = std::move(androidUrl);
    iOSURL_ = std::move(iosUrl);
    NormaliseStoreSettings();
}

void GameController::NormaliseStoreSettings() {
    appleID_ = StringExtension::RemoveWhiteSpaces(appleID_);
    androidURL_ = StringExtension::RemoveWhiteSpaces(androidURL_);
    iOSURL_ = StringExtension::RemoveWhiteSpaces(iOSURL_);
    // An empty link stays empty so that TestIOSURL can still report it. A link that already has
    // "mt=8" is left alone, which lets each setter run this again without adding it twice.
    if (iOSURL_.empty() || iOSURL_.find("mt=8") != std::string::npos) return;
    if (iOSURL_.find('&') != std::string::npos) {
        // "?mt=8" goes just before the campaign parameters, so RateGame can append its "&action".
        const std::string campaign = "&utm_campaign";
        std::string out;
        std::size_t from = 0;
        // Copies the text before each match, then the marker and the match itself:
        // "x&utm_campaign=a" becomes "x?mt=8&utm_campaign=a". Moving `from` past the match keeps
        // the search going forward.
        for (std::size_t at = iOSURL_.find(campaign); at != std::string::npos; at = iOSURL_.find(campaign, from)) {
            out.append(iOSURL_, from, at - from);
            out += "?mt=8" + campaign;
            from = at + campaign.size();
        }
        out.append(iOSURL_, from, std::string::npos);
        iOSURL_ = std::move(out);
    } else {
        iOSURL_ += "?mt=8";
    }
}

void GameController::TestAndroidURL() {
    if (androidURL_.empty()) {
        Debug::LogError("Build Error - Android store page URL not setup properly.\nWill fail android publish build.");
        return;
    }
    Application::OpenURL(androidURL_);
}

void GameController::TestIOSURL() {
    if (iOSURL_.empty()) {
        Debug::LogError("Build Error - iOS store page URL not setup properly.\nWill fail iOS publish build.");
        return;
    }
    Application::OpenURL(iOSURL_);
}

// --- queries -----------------------------------------------------------------------------------

bool GameController::CheckInternetAvailability() const { return Network::IsReachable(); }

std::string GameController::NumberToStringCommaNumber(int number) const { return Culture::FormatGroupedInteger(number); }

}  // namespace bs
