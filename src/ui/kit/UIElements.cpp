#include "ui/kit/UIElements.h"

#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIKit.h"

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

}  // namespace bs
