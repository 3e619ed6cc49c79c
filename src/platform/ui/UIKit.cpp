/*
 * Builds ready-made pieces of UI in code, each a new object under the given parent. The helpers
 * stack: MakeBox creates and places the rectangle, MakeFill, MakeArt and MakeLabel add a graphic
 * to it, MakePanel nests two fills, and the button makers add a caption and a click callback
 * through Press. Touches are given to the outer graphic alone, so art, captions and inner fills do
 * not take them from it.
 */
#include "platform/ui/UIKit.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace bs::UIKit {

Sprite LoadArt(const char* path) {
    // With no path, or before a render system exists, the result is an empty sprite, so a screen
    // can still be built without its art.
    if (path == nullptr || *path == '\0') return Sprite{};
    RenderSystem* rs = RenderSystem::Current();
    return rs != nullptr ? rs->LoadSprite(path, 16.0f, {0.5f, 0.5f}) : Sprite{};
}

GameObject* MakeCanvas(Scene& scene, Transform* parent, const char* name, Vector2 reference, int sortingOrder, bool shown) {
    GameObject* g = scene.CreateObject<RectTransform>(name, parent);
    // Switched off before the scaler and the canvas are added, so a hidden canvas has no moment in
    // which it is active with them attached.
    if (!shown) g->SetActive(false);
    auto* scaler = g->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(reference);
    // Between the width and the height, as the game's own canvases match.
    scaler->SetMatchWidthOrHeight(0.5f);
    g->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
    return g;
}

GameObject* MakeBox(Scene& scene, Transform* parent, const char* name, const Box& box) {
    GameObject* g = scene.CreateObject<RectTransform>(name, parent);
    // The cast holds because CreateObject was asked for a RectTransform as the object's transform.
    auto& rect = static_cast<RectTransform&>(g->transform());
    rect.SetAnchorMin(box.anchorMin);
    rect.SetAnchorMax(box.anchorMax);
    rect.SetPivot(box.pivot);
    rect.SetSizeDelta(box.size);
    rect.SetAnchoredPosition({box.position.x, box.position.y, 0.0f});
    return g;
}

Image* MakeFill(Scene& scene, Transform* parent, const char* name, const Box& box, Color colour, bool takesTouches) {
    auto* image = MakeBox(scene, parent, name, box)->AddComponent<Image>();
    image->SetColor(colour);
    image->SetRaycastTarget(takesTouches);
    return image;
}

Image* MakeArt(Scene& scene, Transform* parent, const char* name, const Box& box, const char* path) {
    auto* image = MakeBox(scene, parent, name, box)->AddComponent<Image>(LoadArt(path));
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return image;
}

TextLabel* MakeLabel(Scene& scene, Transform* parent, const char* name, const Box& box, std::string_view text, float fontSize,
                     Color colour, TextLabel::Alignment alignment) {
    auto* label = MakeBox(scene, parent, name, box)->AddComponent<TextLabel>(text, fontSize);
    label->SetColor(colour);
    label->SetAlignment(alignment);
    label->SetRaycastTarget(false);
    return label;
}

// The frame is a full rectangle in the edge colour with the inner fill laid over it. Content
// belongs under the returned inner transform, while the frame object stands for the whole panel,
// for example to hold a Button.
Panel MakePanel(Scene& scene, Transform* parent, const char* name, const Box& box, Color edge, Color fill, float frameWidth,
                bool takesTouches) {
    Image* frame = MakeFill(scene, parent, name, box, edge, takesTouches);
    Image* inside = MakeFill(scene, &frame->transform(), "Inner", Box::Stretch(frameWidth), fill, false);
    return {&frame->gameObject(), &inside->transform()};
}

namespace {
// Expects an object whose own graphic takes touches, as both callers provide. The label is added
// after any inner fill, and as the later sibling it is drawn on top of it.
Button* Press(GameObject& g, Scene& scene, const Caption& caption, std::function<void()> press) {
    MakeLabel(scene, &g.transform(), "Label", Box::Stretch(), caption.text, caption.fontSize, caption.colour);
    auto* button = g.AddComponent<Button>();
    button->onClick().AddListener(std::move(press));
    return button;
}
}  // namespace

Button* MakeButton(Scene& scene, Transform* parent, const char* name, const Box& box, Color face, const Caption& caption,
                   std::function<void()> press) {
    // The face must take touches, since its label refuses them.
    return Press(MakeFill(scene, parent, name, box, face, true)->gameObject(), scene, caption, std::move(press));
}

Button* MakeFramedButton(Scene& scene, Transform* parent, const char* name, const Box& box, Color edge, Color fill,
                         float frameWidth, const Caption& caption, std::function<void()> press) {
    Panel panel = MakePanel(scene, parent, name, box, edge, fill, frameWidth, true);
    // The button goes on the frame, so the edge is pressable as well as the inside, which lets
    // touches through.
    return Press(*panel.frame, scene, caption, std::move(press));
}

}  // namespace bs::UIKit
