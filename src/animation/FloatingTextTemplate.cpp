/*
 * Builds a single UI object while it is inactive: rectangle first, then label, then the pooling
 * component, and activates it only when all are in place.
 */
#include "animation/FloatingTextTemplate.h"

#include "animation/UITextMiscAnimateAndPool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace bs {

GameObject* MakeFloatingText(Scene& scene, const FloatingTextDef& def) {
    GameObject* g = scene.CreateObject<RectTransform>("FloatingText");
    g->SetActive(false);  // every component exists before any of them is created
    // The object was created with a `RectTransform` as its transform, which the unchecked cast
    // relies on.
    auto& rect = static_cast<RectTransform&>(g->transform());
    rect.SetSizeDelta(def.size);
    auto* label = g->AddComponent<TextLabel>();
    label->SetFontSize(def.fontSize);
    label->SetBold(def.bold);
    label->SetAlignment(TextLabel::Alignment::Center);
    label->SetEnableWordWrapping(false);
    label->SetRaycastTarget(false);
    g->AddComponent<UITextMiscAnimateAndPool>();
    g->SetActive(true);
    return g;
}

}  // namespace bs
