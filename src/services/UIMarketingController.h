#pragma once

#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"
#include "platform/net/HttpClient.h"
#include "platform/tween/Tween.h"
#include "util/Hook.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bs {

class GameObject;
class Image;

/// One game the maker's server offers for promotion. Missing keys keep these values.
struct CrossPromotionGameData {
    std::int32_t Pid = 0;
    std::string ImageURL;
    std::string RedirectURL;
};

/// The server's answer.
struct CrossPromotionData {
    std::vector<CrossPromotionGameData> CrossPromotionGameDataList;
};

/// The two marketing elements of the main menu: the remove-ads button that slides in from a top
/// corner, and the panel that shows another game of ours and opens its store page. A game the
/// player has clicked is never promoted again on this device. Neither element shows to players
/// under 13, without a network, or on any screen but the main menu.
///
/// The scene's template builds the button and the panel, hands them in (SetElements) and wires
/// the hooks, all before the controller's object is activated.
class UIMarketingController : public Component, public SingleInstance<UIMarketingController> {
public:
    enum class CrossPromotionType { Bottom = 0, LeftSide = 1, RightSide = 2 };
    enum class RemoveAdsType { TopLeft = 0, TopRight = 1 };

    /// What lives in layers above this one; the marketing template hands them in. Both are
    /// required: an unset one throws when it is asked.
    struct Hooks {
        std::function<bool()> mainMenuActive;  // the active screen is the main menu
        std::function<int()> ownPublisherId;   // our id on the maker's ad platform, for this platform
    };
    /// An animator of the element, started and stopped (the animation family sits above us).
    struct AnimatorHooks {
        std::function<void()> start;
        std::function<void()> stop;
    };
    /// The scene's parts. The rectangles and the icon image are taken from the objects.
    struct Elements {
        GameObject* crossPromotionObject = nullptr;
        GameObject* removeAdsObject = nullptr;
        AnimatorHooks uiCrossPromotionRectPunchScaleAnimator;
        AnimatorHooks uiRemoveAdsRectPunchScaleAnimator;
        AnimatorHooks uiRemoveAdsRectScaleAnimator;
    };

    /// Where the list is asked for: this followed by "crosspromotion?pid=N". The address is the
    /// setting "servers/crossPromotion"; empty asks nobody.
    static constexpr const char* kServerSetting = "servers/crossPromotion";
    /// The list is a few records and an icon a small picture: anything bigger is not ours.
    static constexpr std::size_t kMaxListBytes = 64 * 1024;
    static constexpr std::size_t kMaxIconBytes = 512 * 1024;
    static constexpr int kMaxIconSide = 512;

    void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }
    void SetElements(Elements elements) { elements_ = std::move(elements); }

    /// Milliseconds a list or icon download may take in all; a slow network gets no more.
    long requestTimeoutMs = 15000;
    /// Placements, set in the scene.
    CrossPromotionType crossPromotionType = CrossPromotionType::Bottom;
    RemoveAdsType removeAdsType = RemoveAdsType::TopRight;

    void OnCreate() override;
    void OnDisable() override;

    void DisplayRemoveAds();
    void HideRemoveAds();
    void RemoveAdsClicked();
    void DisplayCrossPromotion();
    void HideCrossPromotion();
    void CrossPromotionClicked();
    void HideAll();
    void UpdateCrossPromotionGame() { updateCrossPromotionGame_ = true; }
    /// Asks the server for the games to promote, once a start and only once the age gate has told
    /// a player of 13 or more (the gate calls it when it sets up the scene).
    void SetupCrossPromotionGameData();

    bool CrossPromotionGameLoaded() const { return crossPromotionGameLoaded_; }
    /// The list or an icon is on its way: a wait for the icon can still end in one.
    bool CrossPromotionGameLoading() const;
    bool RemoveAdsDisplayed() const { return removeAdsDisplayed_; }
    bool CrossPromotionDisplayed() const { return crossPromotionDisplayed_; }
    const std::optional<bs::CrossPromotionData>& CrossPromotionData() const { return crossPromotionData_; }

    const std::vector<int>& pidList() const { return pidList_; }
    const std::vector<int>& availablePidList() const { return availablePidList_; }
    const std::optional<CrossPromotionGameData>& selectedCrossPromotionGameData() const {
        return selectedCrossPromotionGameData_;
    }

    /// The server's text as a record; null when it is not a JSON object. Entries whose Pid is not
    /// a 32-bit whole number are dropped; a key of another type keeps its default.
    static std::optional<bs::CrossPromotionData> ParseCrossPromotionData(std::string_view text);
    /// The store page as an iPhone opens it: "?mt=8" joins a link that lacks "mt=8", before
    /// "&utm_campaign" when there is an "&", else at the end.
    static std::string IPhoneRedirectURL(std::string url);

private:
    Routine RequestCrossPromotionGameData();
    Routine GetPNG();
    /// Merges a parsed answer into the lists (first record of an id wins, own id removed).
    void AddCrossPromotionData(const bs::CrossPromotionData& data, int ownId);
    void SetupAvailablePidList();
    void SetupCrossPromotion();
    /// Network, age and screen allow a marketing element now.
    bool MayShow() const;
    static void Run(const AnimatorHooks& hooks, bool start);
    int OwnPublisherId() const { return CallHook("UIMarketingController::Hooks::ownPublisherId", hooks_.ownPublisherId); }
    bool MainMenuActive() const { return CallHook("UIMarketingController::Hooks::mainMenuActive", hooks_.mainMenuActive); }

    Hooks hooks_;
    Elements elements_;

    std::vector<int> pidList_;
    std::vector<int> availablePidList_;
    std::optional<CrossPromotionGameData> selectedCrossPromotionGameData_;
    std::optional<bs::CrossPromotionData> crossPromotionData_;
    bool crossPromotionGameLoaded_ = false;
    bool updateCrossPromotionGame_ = true;
    std::map<int, CrossPromotionGameData> crossPromotionGameDataDictionary_;
    /// The elements' objects; their UI rectangles are read through them.
    Handle<GameObject> crossPromotionObject_;
    Handle<GameObject> removeAdsObject_;
    Handle<Image> crossPromotionIconImage_;
    Tween crossPromotionAnimationSequence_;
    bool crossPromotionDisplayed_ = false;
    Tween removeAdsAnimation_;
    bool removeAdsDisplayed_ = false;

    HttpRequest listRequest_;
    HttpRequest iconRequest_;
    RoutineHandle getPngRoutine_;
    bool listAsked_ = false;
    bool listLoading_ = false;
    bool iconLoading_ = false;
};

}  // namespace bs
