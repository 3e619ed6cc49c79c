#pragma once

#include "platform/core/Color.h"
#include "ui/dialogs/UIRateGameLayout.h"
#include "ui/kit/UIAnimator.h"
#include "ui/kit/UIElements.h"
#include "ui/kit/UIPalette.h"
#include "ui/kit/UIType.h"
#include "ui/menus/IAPShopLayout.h"
#include "ui/menus/UIMissionLayout.h"
#include "ui/menus/UIOptionsLayout.h"
#include "ui/menus/UIShopLayout.h"
#include "ui/run/HudTemplates.h"
#include "ui/run/RunScreensLayout.h"
#include "ui/run/UITutorialLayout.h"

#include <array>
#include <functional>

namespace bs {

class Canvas;
class GameObject;
class Image;
class Scene;
class TextLabel;
class Transform;
class UIAction;
class UIController;
class UIScreen;

/// One screen of the stack: its type, its title and how it comes and goes.
struct ScreenDef {
    UIType type = UIType::Display;
    const char* title = "";
    UIAnimator::DisplayAnimationType display = UIAnimator::DisplayAnimationType::ScaleSmallToNormalAtCenter;
    UIAnimator::HideAnimationType hide = UIAnimator::HideAnimationType::ScaleNormalToSmallAtCenter;
    /// A dialog's frame is smaller, so the screen it opens over shows dimmed around it.
    bool dialog = false;
};

/// The canvas, the dimmed background and the fourteen screens on a 1080 x 1920 portrait canvas,
/// as one table a test or the root can change part by part. The in-game screen's panel is the HUD;
/// the others are a framed panel with a title and a back button (the parts below) that each
/// screen's own layout fills and sizes (runScreens, iapShop, mission, shop, options, tutorial,
/// rateGame).
struct UIDef {
    HudDef hud;
    IAPShopDef iapShop;
    /// Beyond every edge of the canvas (its longer side is 1920 units, and a taller phone adds
    /// some), so a slid-out panel or the put-away background shows nothing and takes no touch.
    float offscreenDistance = 4000.0f;
    Color dimmedBackground = UIPalette::Faded(UIPalette::kShade, 0.7f);
    UIFrameDef frame{{"Frame", &RectExtension::SetMiddleCenterAnchor, {900.0f, 1080.0f}, {}}};
    Vector2 dialogFrameSize{780.0f, 760.0f};
    UILabelDef title{{"Title", &RectExtension::SetTopCenterAnchor, {820.0f, 140.0f}, {0.0f, -130.0f}}, 84.0f};
    /// A dialog's title is smaller, so "Mission Complete" fits its narrower frame.
    float dialogTitleSize = 66.0f;
    UILabelDef message{{"Message", &RectExtension::SetMiddleCenterAnchor, {700.0f, 300.0f}, {0.0f, 40.0f}}, 48.0f};
    UIFrameDef backButton{{"BackButton", &RectExtension::SetBottomCenterAnchor, {420.0f, 150.0f}, {0.0f, 150.0f}},
                          10.0f,
                          UIPalette::kGold,
                          UIPalette::kBrown};
    UILabelDef backLabel{{"Label", &RectExtension::SetStretchStretchAnchor, {}, {}}, 60.0f};
    const char* backText = "<b><#FFD54AFF>BACK</color></b>";
    Color titleColor = UIPalette::kGold;
    /// The run's screens: the HUD's extra parts, the menu, pause, continue, game over, credits and
    /// the two dialogs.
    RunScreensDef runScreens;
    /// The progress screens and the rate prompt, each in a frame of its own size.
    MissionScreenDef mission;
    ShopScreenDef shop;
    OptionsScreenDef options;
    /// The options screen's design: four image buttons instead of the sliders and check boxes.
    bool imageOptionsDesign = false;
    TutorialScreenDef tutorial;
    RateScreenDef rateGame;

    using Slide = UIAnimator::DisplayAnimationType;
    using Out = UIAnimator::HideAnimationType;
    /// Full screens slide in from the right and out to the left; dialogs grow and shrink (the
    /// animator's defaults).
    std::array<ScreenDef, kUITypeCount - 1> screens{{
        {UIType::Game, "Game", Slide::TopToCenter, Out::CenterToTop},
        {UIType::MainMenu, "Bladespire", Slide::RightToCenter, Out::CenterToLeft},
        {UIType::Options, "Options", Slide::RightToCenter, Out::CenterToLeft},
        {UIType::Credits, "Credits", Slide::RightToCenter, Out::CenterToLeft},
        {UIType::Shop, "Shop", Slide::RightToCenter, Out::CenterToLeft},
        {UIType::IAPShop, "Coin Shop", Slide::RightToCenter, Out::CenterToLeft},
        {UIType::Mission, "Missions", Slide::RightToCenter, Out::CenterToLeft},
        {UIType::Pause, "Paused", Slide::ScaleSmallToNormalAtCenter, Out::ScaleNormalToSmallAtCenter, true},
        {UIType::GameContinue, "Continue?", Slide::ScaleSmallToNormalAtCenter, Out::ScaleNormalToSmallAtCenter, true},
        {UIType::GameOver, "Game Over", Slide::ScaleSmallToNormalAtCenter, Out::ScaleNormalToSmallAtCenter, true},
        {UIType::Tutorial, "How to Play", Slide::ScaleSmallToNormalAtCenter, Out::ScaleNormalToSmallAtCenter, true},
        {UIType::RateGame, "Rate the Game", Slide::ScaleSmallToNormalAtCenter, Out::ScaleNormalToSmallAtCenter, true},
        {UIType::Confirm, "Are you sure?", Slide::ScaleSmallToNormalAtCenter, Out::ScaleNormalToSmallAtCenter, true},
        {UIType::Info, "Notice", Slide::ScaleSmallToNormalAtCenter, Out::ScaleNormalToSmallAtCenter, true},
    }};
};

/// What the screens' template built; the UI controller is given the background and the screens.
struct UIScreensBuilt {
    Canvas* canvas = nullptr;
    GameObject* background = nullptr;
    Hud hud;
    std::array<UIScreen*, kUITypeCount> screens{};  // by UIType; Display stays null
};

/// Builds the canvas, the background and every screen under `ui`'s object and hands them to it.
/// Call while that object is inactive, then activate it: the controller is created first, then
/// the animators that read its background.
UIScreensBuilt MakeUIScreens(Scene& scene, UIController& ui, const UIDef& def = {});

/// The framed panel's BACK button as a button definition.
UIButtonDef BackButtonDef(const UIDef& def);

/// A screen's panel: the frame (a dialog's when the definition says so, or `size` when given) and
/// its title; the content goes inside.
struct ScreenFrame {
    Transform* inside = nullptr;
    TextLabel* title = nullptr;
};
ScreenFrame MakeScreenFrame(Scene& scene, UIScreen& screen, const ScreenDef& screenDef, const UIDef& def, Vector2 size = {});

/// A screen's content under its object. This one is the framed panel (title, a line of text and a
/// back button), in a frame of `frameSize` when given (the definition's otherwise); a screen with a
/// layout of its own declares `MakeScreenPanel(Scene&, UIMainMenu&, const ScreenDef&, const UIDef&)`
/// beside its class, in its own file, and MakeUIScreens picks it.
void MakeScreenPanel(Scene& scene, UIScreen& screen, const ScreenDef& screenDef, const UIDef& def, Vector2 frameSize = {});

}  // namespace bs
