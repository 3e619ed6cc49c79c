/*
 * Runs two menu promotions, a panel for another game and a remove-ads button, each sliding between
 * a hidden and a shown place. The game list is fetched as JSON, parsed, freed of repeats, of the
 * own id and of games already used, and then one game is picked at random and its icon downloaded.
 * HideCrossPromotion is the hub: besides hiding the panel it picks the next game when
 * updateCrossPromotionGame_ is set, so the end of the list request and a click both lead there.
 * Showing is a separate step that checks network, age and menu again on each call.
 */
#include "services/UIMarketingController.h"

#include "platform/app/Application.h"
#include "platform/app/Network.h"
#include "platform/app/Settings.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "progress/AudioController.h"
#include "progress/SaveGameController.h"
#include "services/AnalyticsController.h"
#include "services/CrossPromotion.h"
#include "services/IAPController.h"
#include "services/UIPrivacyController.h"
#include "util/ListExtension.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

namespace bs {
namespace {

/// Anchored positions of the slides: hidden ones are set at once, shown ones are tweened to.
struct Slide {
    Vector2 hidden;
    Vector2 shown;
    /// Which axis moves (the other keeps what the layout gave it); both for the corner button.
    bool moveX;
    bool moveY;
};
constexpr Slide kCrossPromotionSlides[] = {
    {{0.0f, -85.0f}, {0.0f, 24.0f}, false, true},  // Bottom
    {{-85.0f, 0.0f}, {8.0f, 0.0f}, true, false},   // LeftSide
    {{85.0f, 0.0f}, {-8.0f, 0.0f}, true, false},   // RightSide
};
constexpr Slide kRemoveAdsSlides[] = {
    {{-85.0f, 85.0f}, {0.0f, 0.0f}, true, true},  // TopLeft
    {{85.0f, 85.0f}, {0.0f, 0.0f}, true, true},   // TopRight
};
/// A placement outside the table (a scene set up with a number) takes the first row.
template <std::size_t N, class E>
const Slide& SlideFor(const Slide (&table)[N], E placement) {
    // A negative number wraps to a huge size_t, so the one comparison rejects it too: with three
    // rows, both 5 and -1 give row 0.
    const auto i = static_cast<std::size_t>(placement);
    return i < N ? table[i] : table[0];
}
constexpr float kCrossPromotionSlideTime = 0.4f;
constexpr float kRemoveAdsSlideTime = 0.5f;

// Takes only the moving axes from the slide. With the Bottom row and a panel laid out at x = 12,
// hidden gives {12, -85} and shown gives {12, 24}; the 0 in the table's x is never used.
Vector2 Place(const RectTransform& rect, const Slide& slide, Vector2 to) {
    const Vector3 now = rect.anchoredPosition();
    return {slide.moveX ? to.x : now.x, slide.moveY ? to.y : now.y};
}

// Writes x and y only; the depth the element already has is kept.
void SetAt(RectTransform& rect, Vector2 p) {
    const Vector3 now = rect.anchoredPosition();
    rect.SetAnchoredPosition({p.x, p.y, now.z});
}

/// Stops the element's slide and puts it out of sight at once.
void SlideOut(Tween& current, const Handle<GameObject>& object, const Slide& slide) {
    // The tween goes first: one still running would move the element back on its next step.
    current.Kill();
    if (RectTransform* rect = RectOf(object)) SetAt(*rect, Place(*rect, slide, slide.hidden));
}

/// Stops the element's slide and starts one to its shown place (from out of sight when asked).
void SlideIn(Tween& current, const Handle<GameObject>& object, const Slide& slide, float duration, bool fromHidden) {
    if (fromHidden) SlideOut(current, object, slide);
    // SlideOut has already done this when the slide starts from hidden; otherwise two tweens would
    // pull at the same rectangle.
    current.Kill();
    if (RectTransform* rect = RectOf(object)) {
        // OutBack runs a little past the shown place and settles back, so the element briefly
        // overshoots the table's values.
        current = Tween::AnchorPos(*rect, Place(*rect, slide, slide.shown), duration).SetEase(Ease::OutBack);
    }
}

// An unknown age (None) does not count as younger here, which is why SetupCrossPromotionGameData
// tests for None itself.
bool YoungerThanThirteen() { return UIPrivacyController::CurrentAgeRange() == AgeRangeType::YoungerThanThirteen; }

bool InternetAvailable() { return Network::reachability() != Network::Reachability::NotReachable; }

void PlayClick() { AudioController::Get().PlaySoundEffect(AudioController::SoundEffectType::ButtonClick); }

template <class T>
bool Contains(const std::vector<T>& list, const T& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

// Either hook may be unset; the element then shows and hides without that animation.
void UIMarketingController::Run(const AnimatorHooks& hooks, bool start) {
    const auto& call = start ? hooks.start : hooks.stop;
    if (call) call();
}

void UIMarketingController::OnCreate() {
    ClaimInstanceIfUnset();
    if (GameObject* panel = elements_.crossPromotionObject) {
        panel->SetActive(true);
        // Set before SlideOut, which finds the rectangle through this handle.
        crossPromotionObject_ = panel;
        if (auto* promotion = panel->GetComponent<CrossPromotion>()) crossPromotionIconImage_ = promotion->IconImage();
        // Out of sight until there is something to show.
        SlideOut(crossPromotionAnimationSequence_, crossPromotionObject_, SlideFor(kCrossPromotionSlides, crossPromotionType));
    }
    // The list waits for the age gate (SetupCrossPromotionGameData): until the player's age is
    // known, nothing leaves the device.
    if (GameObject* button = elements_.removeAdsObject) {
        button->SetActive(true);
        removeAdsObject_ = button;
        SlideOut(removeAdsAnimation_, removeAdsObject_, SlideFor(kRemoveAdsSlides, removeAdsType));
    }
}

void UIMarketingController::SetupCrossPromotionGameData() {
    // Once a start; a player under 13 asks no marketing server anything, not even for the list.
    const AgeRangeType age = UIPrivacyController::CurrentAgeRange();
    // listAsked_ is set only after every check has passed, so a call made offline or before the
    // age is known uses nothing up and can be repeated.
    if (listAsked_ || age == AgeRangeType::None || age == AgeRangeType::YoungerThanThirteen || !InternetAvailable()) return;
    listAsked_ = true;
    // Set before the routine starts: with no server address it reaches its end, where the flag is
    // cleared, without a single wait.
    listLoading_ = true;
    StartRoutine(RequestCrossPromotionGameData());
}

bool UIMarketingController::CrossPromotionGameLoading() const { return listLoading_ || iconLoading_; }

void UIMarketingController::OnDisable() {
    // The routines end with the object; their transfers end with them.
    listRequest_.Cancel();
    iconRequest_.Cancel();
    // A routine clears its flag near its end, which a stopped one never reaches;
    // CrossPromotionGameLoading would then stay true.
    listLoading_ = iconLoading_ = false;
    getPngRoutine_ = {};
}

// Tells a bad answer from an empty one: text that is not a JSON object gives nullopt, while an
// object without the list gives data with no games. A record without a usable integer Pid is
// skipped alone and the rest are kept; a missing or non-text URL just stays empty.
std::optional<CrossPromotionData> UIMarketingController::ParseCrossPromotionData(std::string_view text) {
    // With exceptions off, malformed text yields a discarded value, which fails the is_object test
    // below.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!json.is_object()) return std::nullopt;
    bs::CrossPromotionData data;
    const auto list = json.find("CrossPromotionGameDataList");
    if (list == json.end() || !list->is_array()) return data;
    for (const auto& entry : *list) {
        if (!entry.is_object()) continue;
        const auto pid = entry.find("Pid");
        if (pid == entry.end() || !pid->is_number_integer()) continue;
        const auto value = pid->get<std::int64_t>();
        // Checked at 64 bits before narrowing: 2147483648 is skipped here, where the cast would
        // turn it into a negative id.
        if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) continue;
        CrossPromotionGameData game;
        game.Pid = static_cast<std::int32_t>(value);
        if (const auto image = entry.find("ImageURL"); image != entry.end() && image->is_string()) {
            game.ImageURL = image->get<std::string>();
        }
        if (const auto redirect = entry.find("RedirectURL"); redirect != entry.end() && redirect->is_string()) {
            game.RedirectURL = redirect->get<std::string>();
        }
        data.CrossPromotionGameDataList.push_back(std::move(game));
    }
    return data;
}

// Adds mt=8 to a store address unless it is there. Without any "&" it goes at the end: "app/id1"
// becomes "app/id1?mt=8". Otherwise it goes before the campaign part: "app/id1&utm_campaign=x"
// becomes "app/id1?mt=8&utm_campaign=x". An address with "&" but no "&utm_campaign" comes back
// unchanged.
std::string UIMarketingController::IPhoneRedirectURL(std::string url) {
    if (url.empty() || url.find("mt=8") != std::string::npos) return url;
    if (url.find('&') == std::string::npos) return url + "?mt=8";
    static constexpr std::string_view kFrom = "&utm_campaign";
    static constexpr std::string_view kTo = "?mt=8&utm_campaign";
    // The search resumes behind the inserted text. The replacement itself contains
    // "&utm_campaign", so searching again from the same place would match forever.
    for (std::size_t at = url.find(kFrom); at != std::string::npos; at = url.find(kFrom, at + kTo.size())) {
        url.replace(at, kFrom.size(), kTo);
    }
    return url;
}

Routine UIMarketingController::RequestCrossPromotionGameData() {
    const int ownId = OwnPublisherId();
    const std::string base = Settings::Get<std::string>(kServerSetting, "");
    if (!base.empty()) {
        HttpRequestDef def;
        // The path is joined without a separator, so the base address has to end with "/".
        def.url = base + "crosspromotion?pid=" + std::to_string(ownId);
        def.contentTypes = {"application/json"};
        def.maxBytes = kMaxListBytes;
        def.totalTimeoutMs = requestTimeoutMs;
        listRequest_ = HttpClient::Get(std::move(def));
        co_await WaitWhile{[this] { return listRequest_.pending(); }};
        const HttpResponse& response = listRequest_.response();
        if (response.ok()) {
            crossPromotionData_ = ParseCrossPromotionData(response.text);
            if (crossPromotionData_) AddCrossPromotionData(*crossPromotionData_, ownId);
        }
    }
    listLoading_ = false;
    // Reached on success and failure alike. After a good list this call, not the code above, makes
    // the first choice and starts its icon download if the update flag is set.
    HideCrossPromotion();
}

// Merges the records into the dictionary and the id list. Records 7, 3, 7 with own id 3 give the
// sorted list 3, 7 and, once the own id is erased, just 7.
void UIMarketingController::AddCrossPromotionData(const bs::CrossPromotionData& data, int ownId) {
    for (const CrossPromotionGameData& game : data.CrossPromotionGameDataList) {
        // The first record of an id wins.
        if (!crossPromotionGameDataDictionary_.try_emplace(game.Pid, game).second) continue;
        pidList_.push_back(game.Pid);  // where it goes does not matter: the list is sorted next
    }
    ListExtension::SortLowestToHighest(pidList_);
    // The game must not promote itself. Its record stays in the dictionary, but choices are drawn
    // from the id list only.
    std::erase(pidList_, ownId);
    SetupAvailablePidList();
}

// Rebuilds the list from scratch, so it can be called again after either source changes. Ids 3, 5,
// 9 with 5 already used leave 3, 9, still in order.
void UIMarketingController::SetupAvailablePidList() {
    availablePidList_.clear();
    const auto& used = SaveGameController::Get().SaveGameData().CrossPromotionUsedPidList;
    for (int pid : pidList_) {
        if (Contains(availablePidList_, pid)) continue;
        if (Contains(used, static_cast<std::int32_t>(pid))) continue;
        availablePidList_.push_back(pid);
    }
}

// HideCrossPromotion calls this only with a list that is not empty. An id without a record leaves
// the previous selection in place.
void UIMarketingController::SetupCrossPromotion() {
    const int pid = ListExtension::GetRandomItem(availablePidList_);
    if (const auto it = crossPromotionGameDataDictionary_.find(pid); it != crossPromotionGameDataDictionary_.end()) {
        selectedCrossPromotionGameData_ = it->second;
    }
}

// Hides the panel and, if a new game is due, chooses it and starts its icon download. Callers that
// only want the panel gone can therefore start a request as well.
void UIMarketingController::HideCrossPromotion() {
    SlideOut(crossPromotionAnimationSequence_, crossPromotionObject_, SlideFor(kCrossPromotionSlides, crossPromotionType));
    Run(elements_.uiCrossPromotionRectPunchScaleAnimator, false);
    // Out of sight is not shown, whatever comes next: with nothing left to promote the flag would
    // otherwise stay set on a panel nobody can see.
    crossPromotionDisplayed_ = false;
    // Returns before the update flag is read, so a choice that is due stays due until there is a
    // game to choose.
    if (availablePidList_.empty()) return;
    if (updateCrossPromotionGame_) {
        crossPromotionGameLoaded_ = false;
        updateCrossPromotionGame_ = false;
        SetupCrossPromotion();
        // A download of the game chosen before has lost its purpose.
        if (getPngRoutine_) StopRoutine(getPngRoutine_);
        iconRequest_.Cancel();
        // Set before the start, because GetPNG clears it again at once when it has nothing to
        // fetch.
        iconLoading_ = true;
        getPngRoutine_ = StartRoutine(GetPNG());
    }
    crossPromotionDisplayed_ = false;
    if (GameObject* panel = crossPromotionObject_.get()) panel->SetActive(false);
}

Routine UIMarketingController::GetPNG() {
    // The age gate may have answered since the list came: then no icon is asked for either.
    if (!selectedCrossPromotionGameData_ || YoungerThanThirteen()) {
        iconLoading_ = false;
        co_return;
    }
    HttpRequestDef def;
    def.url = selectedCrossPromotionGameData_->ImageURL;
    def.body = HttpBody::Image;
    def.contentTypes = {"image/png"};
    def.maxBytes = kMaxIconBytes;
    def.maxImageSide = kMaxIconSide;
    def.totalTimeoutMs = requestTimeoutMs;
    iconRequest_ = HttpClient::Get(std::move(def));
    co_await WaitWhile{[this] { return iconRequest_.pending(); }};
    // Forgotten before HideCrossPromotion can be called below, which might otherwise stop the very
    // routine it is running in.
    getPngRoutine_ = {};
    iconLoading_ = false;
    const HttpResponse& response = iconRequest_.response();
    if (!response.ok() || !response.texture) {
        // The update flag was cleared when this download was started, so a failed icon normally
        // hides the panel without trying another game.
        HideCrossPromotion();
        co_return;
    }
    if (Image* icon = crossPromotionIconImage_.get())
        icon->SetSprite(Sprite::FromTexture(response.texture, 100.0f, {0.5f, 0.5f}));
    crossPromotionGameLoaded_ = true;
}

bool UIMarketingController::MayShow() const { return InternetAvailable() && !YoungerThanThirteen() && MainMenuActive(); }

void UIMarketingController::DisplayCrossPromotion() {
    if (!MayShow() || availablePidList_.empty() || !selectedCrossPromotionGameData_) return;
    const int pid = selectedCrossPromotionGameData_->Pid;
    // The selected record outlives its place in the list: a click erases the id but leaves the
    // selection. Ids of 0 or less pass the parser and are turned away here.
    if (pid <= 0 || !Contains(availablePidList_, pid)) return;
    GameObject* panel = crossPromotionObject_.get();
    if (panel == nullptr) return;
    panel->SetActive(true);
    // Starts from where the panel stands, so a repeated call does not make it jump out of sight
    // first.
    SlideIn(crossPromotionAnimationSequence_, crossPromotionObject_, SlideFor(kCrossPromotionSlides, crossPromotionType),
            kCrossPromotionSlideTime, /*fromHidden=*/false);
    Run(elements_.uiCrossPromotionRectPunchScaleAnimator, true);
    crossPromotionDisplayed_ = true;
    AnalyticsController::CustomEvent("UIMarketingCrossPromotionSaw");
}

void UIMarketingController::CrossPromotionClicked() {
    PlayClick();
    if (!selectedCrossPromotionGameData_) {  // a tap on a panel that never had a game
        HideCrossPromotion();
        return;
    }
    const int pid = selectedCrossPromotionGameData_->Pid;
    // Erased before HideCrossPromotion draws again, so the same game cannot be picked twice in a
    // row.
    std::erase(availablePidList_, pid);
    SaveGameController& save = SaveGameController::Get();
    save.SaveGameData().CrossPromotionUsedPidList.push_back(pid);
    // Saved before the address is opened, since that can send the game to the background.
    save.SaveGame();
    std::string url = selectedCrossPromotionGameData_->RedirectURL;
    if (Application::platform() == Application::RuntimePlatform::IPhonePlayer) url = IPhoneRedirectURL(std::move(url));
    AnalyticsController::CustomEvent("UIMarketingCrossPromotionClicked");
    // Through the allow-list: a record from the server cannot start anything but a browser or store.
    Application::OpenURL(url);
    // Must be set before the call below, which reads it to move on to the next game.
    updateCrossPromotionGame_ = true;
    HideCrossPromotion();
}

void UIMarketingController::DisplayRemoveAds() {
    // AdsEnabled turns false when the remove-ads purchase is granted
    // (IAPController::ProcessPurchase), and from then on the button stays away.
    if (!SaveGameController::Get().SaveGameData().AdsEnabled || !MayShow()) return;
    GameObject* button = removeAdsObject_.get();
    if (button == nullptr) return;
    button->SetActive(true);
    SlideIn(removeAdsAnimation_, removeAdsObject_, SlideFor(kRemoveAdsSlides, removeAdsType), kRemoveAdsSlideTime,
            /*fromHidden=*/true);
    Run(elements_.uiRemoveAdsRectPunchScaleAnimator, true);
    Run(elements_.uiRemoveAdsRectScaleAnimator, true);
    removeAdsDisplayed_ = true;
}

void UIMarketingController::HideRemoveAds() {
    SlideOut(removeAdsAnimation_, removeAdsObject_, SlideFor(kRemoveAdsSlides, removeAdsType));
    Run(elements_.uiRemoveAdsRectPunchScaleAnimator, false);
    Run(elements_.uiRemoveAdsRectScaleAnimator, false);
    if (GameObject* button = removeAdsObject_.get()) button->SetActive(false);
    removeAdsDisplayed_ = false;
}

void UIMarketingController::RemoveAdsClicked() {
    PlayClick();
    // Only starts the purchase; the result arrives later through the store's callbacks. The button
    // is hidden either way, and DisplayRemoveAds can bring it back while ads are still enabled.
    IAPController::Get().BuyNoAdsProduct();
    HideRemoveAds();
}

// Goes through HideCrossPromotion, so it too can choose a new game and start its download when one
// is due.
void UIMarketingController::HideAll() {
    HideCrossPromotion();
    HideRemoveAds();
}

}  // namespace bs
