#include "ui/kit/ScreenTemplates.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/kit/UIAction.h"
#include "ui/kit/UIController.h"
#include "ui/kit/UIScreens.h"

#include <tuple>

namespace bs {
namespace {

const UIRectDef kFullScreen{"", &RectExtension::SetStretchStretchAnchor, {}, {}};

UIRectDef Named(UIRectDef rect, const char* name) {
    rect.name = name;
    return rect;
}

/// A screen's object: full-screen, with its animator; the content panel is its first child.
GameObject* MakeScreenObject(Scene& scene, Transform* canvas, const ScreenDef& screen, const UIDef& def) {
    GameObject* g = MakeUIRect(scene, canvas, Named(kFullScreen, UITypeName(screen.type).data()));
    auto* animator = g->AddComponent<UIAnimator>();
    animator->displayAnimation = screen.display;
    animator->hideAnimation = screen.hide;
    animator->offscreenDistance = def.offscreenDistance;
    return g;
}

}  // namespace

UIButtonDef BackButtonDef(const UIDef& def) {
    return {def.backButton.rect, def.backText,   def.backLabel.fontSize, def.backButton.edge,
            def.backButton.fill, Color::white(), def.backButton.border};
}

ScreenFrame MakeScreenFrame(Scene& scene, UIScreen& screen, const ScreenDef& screenDef, const UIDef& def, Vector2 size) {
    GameObject* panel = MakeUIRect(scene, &screen.gameObject().transform(), Named(kFullScreen, "Panel"));
    UIFrameDef frameDef = def.frame;
    if (screenDef.dialog) frameDef.rect.size = def.dialogFrameSize;
    if (size.x > 0.0f && size.y > 0.0f) frameDef.rect.size = size;
    Image* frame = MakeFrame(scene, &panel->transform(), frameDef);
    ScreenFrame made;
    made.inside = &frame->transform();
    UILabelDef title = def.title;
    if (screenDef.dialog) {
        title.fontSize = def.dialogTitleSize;
        title.rect.size.x = frameDef.rect.size.x - 2.0f * frameDef.border;
    }
    made.title = MakeUILabel(scene, made.inside, title);
    made.title->SetColor(def.titleColor);
    made.title->SetText(std::string("<b>") + screenDef.title + "</b>");
    return made;
}

/// The plain content: a framed panel with the title, a line of text and a back button that runs
/// the back action.
void MakeScreenPanel(Scene& scene, UIScreen& screen, const ScreenDef& screenDef, const UIDef& def, Vector2 frameSize) {
    const ScreenFrame frame = MakeScreenFrame(scene, screen, screenDef, def, frameSize);
    TextLabel* message = MakeUILabel(scene, frame.inside, def.message);
    UIAction* action = MakeTextButton(scene, frame.inside, BackButtonDef(def), [] { UIController::Get().UIHide(); });
    screen.SetParts(frame.title, message, action);
}

namespace {

template <class Screen>
void MakeScreen(Scene& scene, Transform* canvas, const UIDef& def, UIScreensBuilt& built) {
    const ScreenDef* screenDef = nullptr;
    for (const ScreenDef& s : def.screens) {
        if (s.type == Screen::kType) screenDef = &s;
    }
    const ScreenDef fallback{Screen::kType, UITypeName(Screen::kType).data()};
    const ScreenDef& sd = screenDef != nullptr ? *screenDef : fallback;
    GameObject* g = MakeScreenObject(scene, canvas, sd, def);
    auto* screen = g->AddComponent<Screen>();
    // The in-game screen's panel is the HUD, with the screen's own parts on it.
    if constexpr (Screen::kType == UIType::Game) built.hud = MakeHud(scene, &g->transform(), def.hud);
    // Each screen's layout is the overload for its class, declared beside the class; a screen
    // without one would take the plain framed panel above.
    MakeScreenPanel(scene, *screen, sd, def);
    // Room for the dimmed background a dialog moves in, so opening one does not grow the list.
    g->transform().ReserveChildren(static_cast<std::size_t>(g->transform().childCount()) + 1);
    built.screens[static_cast<int>(Screen::kType)] = screen;
}

/// One of each screen class of the list, in its order.
template <class... Screens>
void MakeScreens(std::tuple<Screens...>* /*list*/, Scene& scene, Transform* canvas, const UIDef& def, UIScreensBuilt& built) {
    (MakeScreen<Screens>(scene, canvas, def, built), ...);
}

}  // namespace

UIScreensBuilt MakeUIScreens(Scene& scene, UIController& ui, const UIDef& def) {
    UIScreensBuilt built;
    built.canvas = MakeUICanvas(scene, &ui.gameObject().transform(), def.hud.referenceResolution, def.hud.matchWidthOrHeight);
    Transform* canvas = &built.canvas->transform();

    // Put away below the screen until a dialog takes it; it is never a screen's first child at start.
    Image* background = MakeColourBlock(scene, canvas, Named(kFullScreen, "UIBackground"), def.dimmedBackground);
    background->SetRaycastTarget(true);
    static_cast<RectTransform&>(background->transform()).SetAnchoredPosition({0.0f, -def.offscreenDistance, 0.0f});
    built.background = &background->gameObject();
    AttachUIAction(*built.background, [] { UIController::Get().UIBackground(); })->SetInteractable(false);
    // A tap on it closes a dialog; Tab goes to the dialog's own buttons.
    if (auto* button = built.background->GetComponent<Button>()) button->SetNavigable(false);

    // Later siblings draw on top: the stack's order, so a dialog lies over the screen it opens on.
    MakeScreens(static_cast<UIScreenClasses*>(nullptr), scene, canvas, def, built);

    ui.SetUIBackgroundGO(built.background);
    for (UIScreen* screen : built.screens) ui.SetScreen(screen);
    return built;
}

}  // namespace bs
