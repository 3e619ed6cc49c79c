/*
 * Holds the stack of open screens and decides which screens a display request or a back press
 * shows and hides. A request is looked up in a fixed table by its target and the active screen,
 * and the matching steps call Display and Hide on the registered screens; the back key and a tap
 * on the dimmed background run a separate switch on the active screen. The steps leave the stack
 * alone: PushUI and PopUI change it, and keyboard focus follows each change. Creation claims the
 * single instance, puts the animated panels in their launch places, sets up the canvas and pushes
 * the base entry.
 */
#include "ui/kit/UIController.h"

#include "debug/Debug.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "progress/AudioController.h"
#include "progress/SaveGameController.h"
#include "services/AdController.h"
#include "ui/kit/UIAction.h"
#include "ui/kit/UIAnimator.h"
#include "ui/kit/UIScreens.h"

#include <cmath>

namespace bs {
namespace {

using T = UIType;

/// One step of a route: a screen's Display or Hide with its background flag.
struct RouteStep {
    T screen = T::Display;  // Display: no step
    // True calls the screen's Display, false its Hide.
    bool display = false;
    // Passed on to Display or Hide. In the table the Show steps with true are those of the
    // dialogs, which open over a dimmed screen; full screens use false.
    bool background = false;
};
constexpr RouteStep Show(T screen, bool background) { return {screen, true, background}; }
constexpr RouteStep Hide(T screen, bool background) { return {screen, false, background}; }

/// Opening `target` while `from` is active runs the steps in order. An empty route drops the
/// request without the not-implemented message.
struct Route {
    T target;
    // The active screen when the request arrives; Display stands for the base entry, before any
    // screen has been pushed.
    T from;
    // A shorter list is filled up with default steps, whose screen is Display, and the first of
    // those ends the run. Pause from Game has one Show, so the loop stops at the second step.
    std::array<RouteStep, 3> steps;
};

// clang-format off
constexpr Route kRoutes[] = {
    {T::Game, T::Display, {Show(T::Game, false)}},
    {T::Game, T::MainMenu, {Hide(T::MainMenu, false), Show(T::Game, false)}},
    {T::Game, T::GameContinue, {Hide(T::GameContinue, true), Show(T::Game, false)}},
    {T::Game, T::GameOver, {Hide(T::GameOver, true), Show(T::Game, false)}},
    {T::MainMenu, T::Display, {Show(T::MainMenu, false)}},
    {T::MainMenu, T::Options, {Hide(T::Options, false), Show(T::MainMenu, false)}},
    {T::MainMenu, T::Pause, {Hide(T::Pause, true), Hide(T::Game, false), Show(T::MainMenu, false)}},
    {T::MainMenu, T::GameOver, {Hide(T::GameOver, true), Hide(T::Game, false), Show(T::MainMenu, false)}},
    {T::MainMenu, T::Info, {}},
    {T::Options, T::MainMenu, {Hide(T::MainMenu, false), Show(T::Options, false)}},
    {T::Credits, T::MainMenu, {Hide(T::MainMenu, false), Show(T::Credits, false)}},
    {T::Shop, T::MainMenu, {Hide(T::MainMenu, false), Show(T::Shop, false)}},
    {T::IAPShop, T::Shop, {Hide(T::Shop, false), Show(T::IAPShop, false)}},
    {T::Mission, T::MainMenu, {Hide(T::MainMenu, false), Show(T::Mission, false)}},
    {T::Pause, T::Game, {Show(T::Pause, true)}},
    {T::GameContinue, T::Game, {Show(T::GameContinue, true)}},
    {T::GameOver, T::Game, {Show(T::GameOver, true)}},
    {T::Tutorial, T::Game, {Show(T::Tutorial, true)}},
    {T::RateGame, T::MainMenu, {Show(T::RateGame, true)}},
    {T::RateGame, T::Credits, {Show(T::RateGame, true)}},
    {T::RateGame, T::GameOver, {Show(T::RateGame, true)}},
    {T::Confirm, T::Game, {Show(T::Confirm, true)}},
    {T::Confirm, T::MainMenu, {Show(T::Confirm, true)}},
    {T::Confirm, T::Options, {Show(T::Confirm, true)}},
    {T::Confirm, T::Credits, {Show(T::Confirm, true)}},
    {T::Confirm, T::Shop, {Show(T::Confirm, true)}},
    {T::Confirm, T::IAPShop, {Show(T::Confirm, true)}},
    {T::Confirm, T::Mission, {Show(T::Confirm, true)}},
    {T::Confirm, T::GameOver, {Show(T::Confirm, true)}},
    {T::Info, T::Display, {Show(T::Info, true)}},
    {T::Info, T::Game, {Show(T::Info, true)}},
    {T::Info, T::MainMenu, {Show(T::Info, true)}},
    {T::Info, T::Options, {Show(T::Info, true)}},
    {T::Info, T::Credits, {Show(T::Info, true)}},
    {T::Info, T::Shop, {Show(T::Info, true)}},
    {T::Info, T::IAPShop, {Show(T::Info, true)}},
    {T::Info, T::GameOver, {Show(T::Info, true)}},
    {T::Info, T::Confirm, {}},
};
// clang-format on

}  // namespace

// Set this before the animators are created: UIAnimator::OnCreate keeps the background it finds
// then and does not look again.
void UIController::SetUIBackgroundGO(GameObject* background) { uiBackgroundGO_ = background; }

// Null without a background or when its transform is not a RectTransform. UIAnimator compares a
// screen's children with this to tell the content panel from the background.
RectTransform* UIController::UIBackgroundRect() const {
    GameObject* background = uiBackgroundGO_.get();
    return background != nullptr ? dynamic_cast<RectTransform*>(&background->transform()) : nullptr;
}

void UIController::SetScreen(UIScreen* screen) {
    // Display is the base entry, not a screen, so its slot is never filled here. A second screen
    // of the same type replaces the first.
    if (screen != nullptr && screen->Type() != T::Display) screens_[static_cast<int>(screen->Type())] = screen;
}

// May be null, so callers check before use.
UIScreen* UIController::Screen(UIType type) const { return screens_[static_cast<int>(type)].get(); }

// Inside these methods the method's name hides the screen class of the same name, so the type has
// to be written with bs::.
bs::UIGame* UIController::UIGame() const { return ScreenOf<bs::UIGame>(); }
bs::UIMainMenu* UIController::UIMainMenu() const { return ScreenOf<bs::UIMainMenu>(); }
bs::UIOptions* UIController::UIOptions() const { return ScreenOf<bs::UIOptions>(); }
bs::UIShop* UIController::UIShop() const { return ScreenOf<bs::UIShop>(); }
bs::UIMission* UIController::UIMission() const { return ScreenOf<bs::UIMission>(); }
bs::UIPause* UIController::UIPause() const { return ScreenOf<bs::UIPause>(); }
bs::UIGameContinue* UIController::UIGameContinue() const { return ScreenOf<bs::UIGameContinue>(); }
bs::UIGameOver* UIController::UIGameOver() const { return ScreenOf<bs::UIGameOver>(); }
bs::UITutorial* UIController::UITutorial() const { return ScreenOf<bs::UITutorial>(); }
bs::UIRateGame* UIController::UIRateGame() const { return ScreenOf<bs::UIRateGame>(); }
bs::UIConfirm* UIController::UIConfirm() const { return ScreenOf<bs::UIConfirm>(); }
bs::UIInfo* UIController::UIInfo() const { return ScreenOf<bs::UIInfo>(); }

void UIController::SetUICanvas(Canvas* canvas) { uiCanvas_ = canvas; }

void UIController::OnCreate() {
    // Must come first: the hide below runs UIAnimator::HideUI, which reaches the background
    // through UIController::Get().
    if (!ClaimInstance()) return;
    // Each screen at most once on the stack, over its base entry: it never grows in play.
    uiStack_.reserve(static_cast<std::size_t>(kUITypeCount) + 1);
    HideAllUIExceptFirstUIOnLaunch();
    if (Canvas* canvas = gameObject().GetComponentInChildren<Canvas>(true)) {
        SetUICanvas(canvas);
        // Without a camera in the scene the canvas keeps the one it has.
        if (Camera* camera = gameObject().scene().FindComponent<Camera>()) canvas->SetWorldCamera(camera);
        if (enableRectMask) {
            if (auto* mask = canvas->gameObject().GetComponent<RectMask2D>()) {
                mask->SetEnabled(true);
            } else {
                canvas->gameObject().AddComponent<RectMask2D>();
            }
        }
    }
    // Applies the configured orientation to the scaler; the stored value itself does not change.
    SetDeviceOrientation(deviceOrientationType);
    // The base entry that PopUI refuses to remove. The launch screen may already be in place, but
    // the active type is still Display, which is why the table has routes from Display.
    PushUI(T::Display);
}

void UIController::OnStart() {
    // The same flag makes OnUpdate ignore the back key.
    if (SaveGameController::Get().Hacked()) {
        if (bs::UIInfo* info = UIInfo()) info->Hacked();
    }
}

void UIController::OnUpdate() {
    // The own banner on screen holds the back key off (it would close a screen behind the ad).
    if (AdController::Get().CustomAdDisplaying()) return;
    if (!Input::GetBackKeyDown()) return;
    if (Application::platform() == Application::RuntimePlatform::IPhonePlayer) return;
    if (SaveGameController::Get().Hacked()) return;
    // UIHide does not test the lock itself, so a caller that has to respect it asks first, as here
    // and in UIBackground.
    if (IsLockedUI(activeUI_)) return;
    UIHide();
}

void UIController::PushUI(UIType activeUI) {
    // Taken before activeUI_ is overwritten. Opening Confirm over MainMenu gives previousUI_
    // MainMenu and activeUI_ Confirm.
    previousUI_ = activeUI_;
    uiStack_.push_back(activeUI);
    ++timesOpened_[static_cast<int>(activeUI)];
    activeUI_ = activeUI;
    FollowFocus();
}

// The base entry stays: an unmatched hide would otherwise leave no active screen at all.
void UIController::PopUI() {
    if (uiStack_.size() <= 1) {
        Debug::LogWarning("The UI stack holds only its base entry; nothing to pop.");
        return;
    }
    // Only previouslyUsedUI_ records the closed screen; previousUI_ keeps its value from the last
    // push. Closing Confirm over MainMenu leaves activeUI_ MainMenu, previouslyUsedUI_ Confirm and
    // previousUI_ still MainMenu.
    previouslyUsedUI_ = activeUI_;
    uiStack_.pop_back();
    activeUI_ = uiStack_.back();
    FollowFocus();
}

// Keyboard and pad focus moves among the active screen's controls only: the screen beneath a
// dialog, and the put-away screens beside it, must not take a Tab. The base entry has the HUD's
// (no controls), so nothing is focused in play.
void UIController::FollowFocus() const {
    const UIScreen* screen = Screen(activeUI_ == UIType::Display ? UIType::Game : activeUI_);
    EventSystem& events = EventSystem::Get();
    events.SetSelected(nullptr);
    events.SetNavigationRoot(screen != nullptr ? &screen->transform() : nullptr);
}

void UIController::PlayClick() const { AudioController::Get().PlaySoundEffect(AudioController::SoundEffectType::ButtonClick); }

void UIController::DisplayScreen(UIType type, bool displayUIBackground) const {
    // A screen that was never registered is skipped, and the rest of the route still runs.
    if (UIScreen* screen = Screen(type)) screen->Display(displayUIBackground);
}

void UIController::HideScreen(UIType type, bool hideUIBackground) const {
    if (UIScreen* screen = Screen(type)) screen->Hide(hideUIBackground);
}

void UIController::DisplayUI(UIType target) {
    if (target == T::Display) return;
    // Played before the lookup, so a request that finds no route can still click.
    if (RulesOf(target).clicks) PlayClick();
    // Read once, because the screens' own Display and Hide may change the active screen while the
    // steps run.
    const UIType from = activeUI_;
    for (const Route& route : kRoutes) {
        // The first match wins, so a second route with the same pair would never run. Shop while
        // Game is active matches nothing and logs the message; MainMenu while Info is active
        // matches an empty route and ends silently.
        if (route.target != target || route.from != from) continue;
        // Saved and put back, so a step that itself calls DisplayUI does not lose the outer
        // request's target.
        const UIType outer = routingTarget_;
        routingTarget_ = target;
        for (const RouteStep& step : route.steps) {
            if (step.screen == T::Display) break;
            if (step.display) {
                DisplayScreen(step.screen, step.background);
            } else {
                HideScreen(step.screen, step.background);
            }
        }
        routingTarget_ = outer;
        return;
    }
    Debug::Log("The display for this UI is not implemented yet...");
}

void UIController::DisplayUIGame() { DisplayUI(T::Game); }
void UIController::DisplayUIMainMenu() { DisplayUI(T::MainMenu); }
void UIController::DisplayUIOptions() { DisplayUI(T::Options); }
void UIController::DisplayUICredits() { DisplayUI(T::Credits); }
void UIController::DisplayUIShop() { DisplayUI(T::Shop); }
void UIController::DisplayUIIAPShop() { DisplayUI(T::IAPShop); }
void UIController::DisplayUIMission() { DisplayUI(T::Mission); }
void UIController::DisplayUIPause() { DisplayUI(T::Pause); }
void UIController::DisplayUIGameContinue() { DisplayUI(T::GameContinue); }
void UIController::DisplayUIGameOver() { DisplayUI(T::GameOver); }
void UIController::DisplayUITutorial() { DisplayUI(T::Tutorial); }
void UIController::DisplayUIRateGame() { DisplayUI(T::RateGame); }
void UIController::DisplayUIConfirm() { DisplayUI(T::Confirm); }
void UIController::DisplayUIInfo() { DisplayUI(T::Info); }

bool UIController::DialogHidesBackground(UIType dialog) const {
    // False only when the last push came from a different screen whose rules give it a background
    // of its own: that screen still needs the dimming. For RateGame opened over GameOver, the
    // answer hangs on GameOver's ownBackground rule.
    return !(previousUI_ != dialog && RulesOf(previousUI_).ownBackground);
}

void UIController::UIHide() {
    // When switched off, even the click sound is left out.
    if (!uiHideEnabled_) return;
    PlayClick();
    // Goes one level back without the route table, so routingTarget_ is not set, except for
    // GameOver. A new screen type needs its own case here as well as its routes.
    switch (activeUI_) {
        // In play, going back opens the pause dialog instead of leaving the run.
        case T::Game: DisplayScreen(T::Pause, true); break;
        case T::MainMenu:
            if (bs::UIConfirm* confirm = UIConfirm()) confirm->QuitApplication();
            break;
        case T::Options:
            HideScreen(T::Options, false);
            DisplayScreen(T::MainMenu, false);
            break;
        case T::Credits:
            HideScreen(T::Credits, false);
            DisplayScreen(T::MainMenu, false);
            break;
        case T::Shop:
            HideScreen(T::Shop, false);
            DisplayScreen(T::MainMenu, false);
            break;
        case T::IAPShop:
            // Returns to Shop, not to the menu, so leaving the coin shop for the menu takes two
            // presses.
            HideScreen(T::IAPShop, false);
            DisplayScreen(T::Shop, false);
            break;
        case T::Mission:
            HideScreen(T::Mission, false);
            DisplayScreen(T::MainMenu, false);
            break;
        case T::Pause: HideScreen(T::Pause, true); break;
        case T::GameContinue: HideScreen(T::GameContinue, true); break;
        // Uses the Game from GameOver route, which hides the dialog with its background and then
        // shows Game.
        case T::GameOver: DisplayUIGame(); break;
        case T::Tutorial: HideScreen(T::Tutorial, true); break;
        case T::RateGame:
        case T::Confirm:
        case T::Info: HideScreen(activeUI_, DialogHidesBackground(activeUI_)); break;
        case T::Display: Debug::Log("The hide for this UI is not implemented yet..."); break;
    }
}

void UIController::UIBackground() {
    if (!IsLockedUI(activeUI_)) UIHide();
}

void UIController::HideAllUI() {
    std::vector<UIAnimator*> animators;
    // Searches the whole scene, not just this object's children. Panels move at once and the stack
    // is not touched, so activeUI_ stays as it was.
    gameObject().scene().FindComponents(animators, true);
    for (UIAnimator* animator : animators) animator->HideUI();
}

void UIController::HideAllUIExceptFirstUI() {
    HideAllUI();
    // Any setting other than Game means the main menu. The panel is placed after the hide, which
    // has put this one away too, and nothing is pushed.
    UIScreen* first = Screen(firstUI == FirstUIType::Game ? T::Game : T::MainMenu);
    if (first == nullptr) return;
    if (auto* animator = first->gameObject().GetComponent<UIAnimator>()) animator->DisplayUI();
}

void UIController::HideAllUIExceptFirstUIOnLaunch() {
    if (hideAllExceptFirstUIOnLaunch) HideAllUIExceptFirstUI();
}

void UIController::SetDeviceOrientation(DeviceOrientationType orientation) {
    deviceOrientationType = orientation;
    const Vector2 size = orientation == DeviceOrientationType::Portrait ? portraitReferenceResolution
                                                                        : landscapeReferenceResolution;
    // Rounded rather than cut off: 1079.6 becomes 1080, where a plain cast would give 1079.
    SetCanvasScalerReferenceResolution(static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y)));
}

void UIController::SetCanvasScalerReferenceResolution(int width, int height) {
    auto* scaler = gameObject().GetComponentInChildren<CanvasScaler>(true);
    if (scaler == nullptr) return;
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({static_cast<float>(width), static_cast<float>(height)});
    // Halfway between following the width and following the height, so neither alone decides the
    // scale.
    scaler->SetMatchWidthOrHeight(0.5f);
}

void UIController::SetUIBackgroundToPreviousUI() {
    GameObject* background = uiBackgroundGO_.get();
    // With Display as the previous entry there is no screen to move to, and the background stays
    // where it is.
    if (background == nullptr || previousUI_ == T::Display) return;
    Transform& backgroundTransform = background->transform();
    // After RateGame over GameOver is popped, previousUI_ is still GameOver, so the background
    // goes under GameOver's object.
    if (UIScreen* screen = Screen(previousUI_)) {
        backgroundTransform.SetParent(&screen->gameObject().transform(), true);
    } else {
        Debug::Log("The UI background previous UI is not implemented yet...");
        backgroundTransform.SetParent(nullptr, true);
    }
    // First among its siblings, it is drawn behind the screen's content instead of over it.
    backgroundTransform.SetAsFirstSibling();
}

void UIController::RemoveUIBackgroundButtonListeners() {
    if (GameObject* background = uiBackgroundGO_.get()) {
        // Disables the action rather than making it non-interactable:
        // UIAnimator::DisplayBackgroundAnimation sets interactable to true again on every display,
        // but UIAction::Press still refuses while the component is disabled.
        if (auto* button = background->GetComponent<UIAction>()) button->SetEnabled(false);
    }
}

}  // namespace bs
