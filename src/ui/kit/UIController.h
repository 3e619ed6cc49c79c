#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/Vector2.h"
#include "ui/kit/UIType.h"
#include "util/Hook.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace bs {

class Canvas;
class GameObject;
class RectTransform;
class UIScreen;
// The screens, named only: a screen's header is included where its members are used, so an edit
// of one screen's layout rebuilds that screen's files and not every user of the controller.
class UIGame;
class UIMainMenu;
class UIOptions;
class UICredits;
class UIShop;
class UIIAPShop;
class UIMission;
class UIPause;
class UIGameContinue;
class UIGameOver;
class UITutorial;
class UIRateGame;
class UIConfirm;
class UIInfo;

/// The screen controller: the stack of screens whose top is the active one, the routing of every
/// request to open a screen by the screen that is active now, the back action (the back key and
/// taps on the dimmed background) and the one dimmed background handed from screen to screen.
/// Build its object inactive with the canvas and the screens under it, then activate it: the
/// controller is created before any screen's animator, which reads the background at creation.
class UIController : public Component, public SingleInstance<UIController> {
public:
    using UIType = bs::UIType;
    enum class FirstUIType { MainMenu, Game };
    enum class DeviceOrientationType { Portrait, Landscape };

    // Settings, made before the object is activated.
    bool enableRectMask = false;
    DeviceOrientationType deviceOrientationType = DeviceOrientationType::Portrait;
    FirstUIType firstUI = FirstUIType::MainMenu;
    bool hideAllExceptFirstUIOnLaunch = true;
    /// The canvas's reference resolution per orientation (canvas units the layouts are made in).
    Vector2 portraitReferenceResolution{1080.0f, 1920.0f};
    Vector2 landscapeReferenceResolution{1920.0f, 1080.0f};

    /// What the screens ask of the run, which sits in the layer above the screens; the
    /// composition root hands them in. Every one is required: an unset one throws when called.
    struct Hooks {
        std::function<void()> startGame;           // the run begins (the play state machine)
        std::function<void()> clearGame;           // the finished run's world is taken down
        std::function<void()> gameContinuePassed;  // play resumes after a continue
        std::function<void()> gameContinueFailed;  // the run ends with the game-over screen

        void StartGame() const { CallHook("UIController::Hooks::startGame", startGame); }
        void ClearGame() const { CallHook("UIController::Hooks::clearGame", clearGame); }
        void GameContinuePassed() const { CallHook("UIController::Hooks::gameContinuePassed", gameContinuePassed); }
        void GameContinueFailed() const { CallHook("UIController::Hooks::gameContinueFailed", gameContinueFailed); }
    };
    void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }
    const Hooks& hooks() const { return hooks_; }

    /// The dimmed background (a full-screen rectangle with a control that calls UIBackground) and
    /// one screen per UIScreenClasses entry; nulls are left empty.
    void SetUIBackgroundGO(GameObject* background);
    void SetScreen(UIScreen* screen);

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    void PushUI(UIType activeUI);
    void PopUI();

    void DisplayUIGame();
    void DisplayUIMainMenu();
    void DisplayUIOptions();
    void DisplayUICredits();
    void DisplayUIShop();
    void DisplayUIIAPShop();
    void DisplayUIMission();
    void DisplayUIPause();
    void DisplayUIGameContinue();
    void DisplayUIGameOver();
    void DisplayUITutorial();
    void DisplayUIRateGame();
    void DisplayUIConfirm();
    void DisplayUIInfo();
    /// The routing operation that opens `target` (DisplayUIGame for Game, ...); Display does nothing.
    void DisplayUI(UIType target);

    /// The back action.
    void UIHide();
    /// A tap on the dimmed background.
    void UIBackground();
    void EnableUIHide() { uiHideEnabled_ = true; }
    void DisableUIHide() { uiHideEnabled_ = false; }
    void HideAllUI();
    void HideAllUIExceptFirstUI();
    void HideAllUIExceptFirstUIOnLaunch();
    void SetDeviceOrientation(DeviceOrientationType orientation);
    void SetCanvasScalerReferenceResolution(int width, int height);
    void SetUIBackgroundToPreviousUI();
    void RemoveUIBackgroundButtonListeners();

    UIType ActiveUI() const { return activeUI_; }
    /// The screen a routing operation is opening while its steps run; Display otherwise.
    UIType RoutingTarget() const { return routingTarget_; }
    UIType PreviousUI() const { return previousUI_; }
    UIType PreviouslyUsedUI() const { return previouslyUsedUI_; }
    const std::vector<UIType>& UIStack() const { return uiStack_; }
    /// How many times the screen has been opened (pushed) since the controller's creation.
    int TimesOpened(UIType type) const { return timesOpened_[static_cast<int>(type)]; }
    bool UIHideEnabled() const { return uiHideEnabled_; }
    FirstUIType FirstUI() const { return firstUI; }
    DeviceOrientationType DeviceOrientation() const { return deviceOrientationType; }

    /// The UI canvas (its scale factor sizes the stick): the first canvas among the children.
    Canvas* UICanvas() const { return uiCanvas_.get(); }
    /// Another canvas for the stick to measure by (a test's canvas of scale 1).
    void SetUICanvas(Canvas* canvas);
    GameObject* UIBackgroundGO() const { return uiBackgroundGO_.get(); }
    RectTransform* UIBackgroundRect() const;

    /// The screen of that type, or null (Display, or a scene built without it).
    UIScreen* Screen(UIType type) const;
    /// The screen of class T (its header included by the caller), or null.
    template <class T>
    T* ScreenOf() const {
        return static_cast<T*>(Screen(T::kType));
    }
    /// The screens the game's own code asks for by class; any other through ScreenOf.
    bs::UIGame* UIGame() const;
    bs::UIMainMenu* UIMainMenu() const;
    bs::UIOptions* UIOptions() const;
    bs::UIShop* UIShop() const;
    bs::UIMission* UIMission() const;
    bs::UIPause* UIPause() const;
    bs::UIGameContinue* UIGameContinue() const;
    bs::UIGameOver* UIGameOver() const;
    bs::UITutorial* UITutorial() const;
    bs::UIRateGame* UIRateGame() const;
    bs::UIConfirm* UIConfirm() const;
    bs::UIInfo* UIInfo() const;

private:
    void PlayClick() const;
    void FollowFocus() const;
    void DisplayScreen(UIType type, bool displayUIBackground) const;
    void HideScreen(UIType type, bool hideUIBackground) const;
    /// The dialogs' hide rule: keep the background when the screen beneath shows one itself.
    bool DialogHidesBackground(UIType dialog) const;

    Hooks hooks_;
    std::vector<UIType> uiStack_;
    std::array<int, kUITypeCount> timesOpened_{};
    UIType activeUI_ = UIType::Display;
    UIType routingTarget_ = UIType::Display;
    UIType previousUI_ = UIType::Display;
    UIType previouslyUsedUI_ = UIType::Display;
    bool uiHideEnabled_ = true;
    Handle<Canvas> uiCanvas_;
    Handle<GameObject> uiBackgroundGO_;
    std::array<Handle<UIScreen>, kUITypeCount> screens_{};
};

}  // namespace bs
