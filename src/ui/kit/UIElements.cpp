/*
 * Builds the pieces of a screen from small definition structs. MakeUIRect creates and places the
 * object, the image and label makers add one component to it, and frames and buttons are composed
 * from those. Images and labels come out ignoring touches, so a piece that should be pressed has
 * to turn its raycast target back on.
 */
#include "ui/kit/UIElements.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIKit.h"
#include "ui/kit/UIAction.h"
#include "ui/kit/UIButtonRipple.h"

namespace bs {

Sprite LoadSprite(const char* path) { return UIKit::LoadArt(path); }

GameObject* MakeUIRect(Scene& scene, Transform* parent, const UIRectDef& def) {
    GameObject* g = scene.CreateObject<RectTransform>(def.name, parent);
    auto& rect = static_cast<RectTransform&>(g->transform());
    def.anchor(rect);
    rect.SetSizeDelta(def.size);
    rect.SetAnchoredPosition({def.position.x, def.position.y, 0.0f});
    return g;
}

Image* MakeUIImage(Scene& scene, Transform* parent, const UIImageDef& def) {
    auto* image = MakeUIRect(scene, parent, def.rect)->AddComponent<Image>(LoadSprite(def.sprite));
    image->SetRaycastTarget(false);
    return image;
}

TextLabel* MakeUILabel(Scene& scene, Transform* parent, const UILabelDef& def) {
    auto* label = MakeUIRect(scene, parent, def.rect)->AddComponent<TextLabel>("", def.fontSize);
    label->SetAlignment(def.alignment);
    label->SetRaycastTarget(false);
    return label;
}

Image* MakeColourBlock(Scene& scene, Transform* parent, const UIRectDef& rect, Color colour) {
    Image* image = MakeUIImage(scene, parent, {rect, ""});
    image->SetColor(colour);
    return image;
}

Image* MakeFrame(Scene& scene, Transform* parent, const UIFrameDef& def) {
    Image* edge = MakeColourBlock(scene, parent, def.rect, def.edge);
    // The stretched block takes its size relative to its parent, so a border of 12 gives -24 on
    // each axis, which leaves 12 units of edge showing on every side.
    const UIRectDef inner{"Inner", &RectExtension::SetStretchStretchAnchor, {-2.0f * def.border, -2.0f * def.border}, {}};
    return MakeColourBlock(scene, &edge->transform(), inner, def.fill);
}

UIAction* MakeTextButton(Scene& scene, Transform* parent, const UIButtonDef& def, std::function<void()> action) {
    Image* inner = MakeFrame(scene, parent, {def.rect, def.border, def.edge, def.fill});
    // MakeFrame returns the inner block, whose parent is the edge block. The action goes on that
    // outer object, so the border belongs to the button too.
    GameObject& control = inner->transform().parent()->gameObject();
    if (auto* edge = control.GetComponent<Image>()) edge->SetRaycastTarget(true);  // takes the tap, not the stick
    TextLabel* label = MakeUILabel(scene, &inner->transform(),
                                   {{"Label", &RectExtension::SetStretchStretchAnchor, {}, {}}, def.fontSize});
    label->SetColor(def.textColor);
    label->SetText(def.text);
    UIAction* pressed = AttachUIAction(control, std::move(action));
    AddTouchRipple(scene, control, inner->transform());
    return pressed;
}

}  // namespace bs
