/*
 * Builds the cross-promotion tile and the remove-ads button over a menu, together with the
 * controller that drives them. The controller sits on a holder kept inactive while the parts are
 * made; it then receives them as elements, with hooks for starting and stopping their animators
 * and for asking about the game's state. Activating the holder comes last. Taps travel the other
 * way, from each control's action to the controller.
 */
#include "ui/marketing/MarketingTemplates.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/CrossPromotion.h"
#include "ui/kit/UIAction.h"
#include "ui/kit/UIController.h"
#include "ui/kit/UIElements.h"

namespace bs {
namespace {

using CrossPromotionType = UIMarketingController::CrossPromotionType;
using RemoveAdsType = UIMarketingController::RemoveAdsType;

/// Where each placement hangs: the anchor and the pivot are the same corner or edge, so an
/// anchored position of 0 sits flush with it and the slide offsets push it out or in.
Vector2 Corner(RemoveAdsType type) { return type == RemoveAdsType::TopLeft ? Vector2{0.0f, 1.0f} : Vector2{1.0f, 1.0f}; }
Vector2 Edge(CrossPromotionType type) {
    switch (type) {
        case CrossPromotionType::LeftSide: return {0.0f, 0.5f};
        case CrossPromotionType::RightSide: return {1.0f, 0.5f};
        case CrossPromotionType::Bottom: break;
    }
    // Bottom lands here: the middle of the lower edge.
    return {0.5f, 0.0f};
}

// Equal minimum and maximum anchors keep the object from stretching with its parent. The cast is
// unchecked, so the object must carry a RectTransform.
void Hang(GameObject& object, Vector2 at) {
    auto& rect = static_cast<RectTransform&>(object.transform());
    rect.SetAnchorMin(at);
    rect.SetAnchorMax(at);
    rect.SetPivot(at);
}

// The hooks hold a handle and look the animator up at each call, so they do nothing once it yields
// null.
UIMarketingController::AnimatorHooks Hooks(LoopAnimator* animator) {
    Handle<LoopAnimator> held(animator);
    return {[held] {
                if (LoopAnimator* a = held.get()) a->StartAnimation();
            },
            [held] {
                if (LoopAnimator* a = held.get()) a->StopAnimation();
            }};
}

/// A framed block that takes taps; returns the block (the control) and its inner fill.
std::pair<GameObject*, Image*> MakeControl(Scene& scene, Transform* parent, const char* name, const MarketingDef& def, Color edge,
                                           Color fill) {
    Image* inner = MakeFrame(scene, parent,
                             {{name, &RectExtension::SetMiddleCenterAnchor, {def.side, def.side}, {}}, def.border, edge, fill});
    // MakeFrame hands back the inner fill; the block that takes the action and the placement is
    // its parent.
    GameObject* control = &inner->transform().parent()->gameObject();
    if (auto* block = control->GetComponent<Image>()) block->SetRaycastTarget(true);
    return {control, inner};
}

}  // namespace

MarketingBuilt MakeMarketingElements(Scene& scene, Transform& menu, std::function<int()> ownPublisherId,
                                     const MarketingDef& def) {
    MarketingBuilt built;
    // Unlike the layer below, the holder is not placed under the menu here.
    GameObject* holder = scene.CreateObject("UIMarketingController");
    holder->SetActive(false);  // every part is in place before the controller's creation
    built.controller = holder->AddComponent<UIMarketingController>();
    built.controller->crossPromotionType = def.crossPromotionType;
    built.controller->removeAdsType = def.removeAdsType;
    built.controller->requestTimeoutMs = def.requestTimeoutMs;

    // Half the menu's size about its centre, scaled up twice: corner for corner on the menu.
    GameObject* layer = MakeUIRect(scene, &menu, {"Marketing", &RectExtension::SetStretchStretchAnchor, {}, {}});
    auto& layerRect = static_cast<RectTransform&>(layer->transform());
    // Works for any positive scale: 2 gives 0.25 and anchors from 0.25 to 0.75, half the menu; 4
    // gives 0.375 and a quarter of it. Scaling then restores the full size, and a side of 50 on
    // the layer shows as 100 menu units at scale 2.
    const float margin = 0.5f - 0.5f / def.scale;
    layerRect.SetAnchorMin({margin, margin});
    layerRect.SetAnchorMax({1.0f - margin, 1.0f - margin});
    // With no size added, the rect is exactly the span between its anchors, which the margin
    // relies on.
    layerRect.SetSizeDelta({});
    layerRect.SetLocalScale({def.scale, def.scale, 1.0f});

    // The tap actions below capture this plain pointer, so the controller has to outlive any tap
    // on the two controls.
    UIMarketingController* controller = built.controller;
    auto [tile, tileInner] = MakeControl(scene, &layer->transform(), "CrossPromotion", def, def.tileEdge, def.tileFill);
    Hang(*tile, Edge(def.crossPromotionType));
    Image* icon = MakeUIImage(scene, &tileInner->transform(),
                              {{"Icon", &RectExtension::SetMiddleCenterAnchor, {def.iconSide, def.iconSide}, {}}, ""});
    tile->AddComponent<CrossPromotion>(icon);
    auto* tilePunch = tile->AddComponent<UIRectPunchScaleAnimator>(def.punch);
    AttachUIAction(*tile, [controller] { controller->CrossPromotionClicked(); });

    auto [button, buttonInner] = MakeControl(scene, &layer->transform(), "RemoveAds", def, def.buttonEdge, def.buttonFill);
    Hang(*button, Corner(def.removeAdsType));
    MakeUILabel(scene, &buttonInner->transform(),
                {{"Label", &RectExtension::SetStretchStretchAnchor, {}, {}}, def.removeAdsFontSize})
        ->SetText(def.removeAdsText);
    auto* buttonPunch = button->AddComponent<UIRectPunchScaleAnimator>(def.punch);
    // The pulse sits on the inner fill and the punch on the block around it, so the two animators
    // work on different objects and can overlap.
    auto* buttonPulse = buttonInner->gameObject().AddComponent<UIRectScaleAnimator>(def.pulse);
    AttachUIAction(*button, [controller] { controller->RemoveAdsClicked(); });

    UIMarketingController::Elements elements;
    elements.crossPromotionObject = tile;
    elements.removeAdsObject = button;
    elements.uiCrossPromotionRectPunchScaleAnimator = Hooks(tilePunch);
    elements.uiRemoveAdsRectPunchScaleAnimator = Hooks(buttonPunch);
    elements.uiRemoveAdsRectScaleAnimator = Hooks(buttonPulse);
    controller->SetElements(std::move(elements));
    UIMarketingController::Hooks hooks;
    // Asked at each call, so the answer follows the UI controller's stack rather than the moment
    // of building.
    hooks.mainMenuActive = [] { return UIController::Get().ActiveUI() == UIType::MainMenu; };
    hooks.ownPublisherId = std::move(ownPublisherId);
    controller->SetHooks(std::move(hooks));
    // Has to stay after SetElements and SetHooks, or the controller would be created without its
    // parts.
    holder->SetActive(true);

    built.crossPromotion = tile;
    built.removeAds = button;
    return built;
}

}  // namespace bs
