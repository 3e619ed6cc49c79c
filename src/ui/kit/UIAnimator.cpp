#include "ui/kit/UIAnimator.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "ui/kit/UIAction.h"
#include "ui/kit/UIController.h"

namespace bs {
namespace {

const Vector3 kNormal{1.0f, 1.0f, 1.0f};
const Vector3 kNothing{0.0f, 0.0f, 0.0f};
const Vector3 kDouble{2.0f, 2.0f, 1.0f};

/// Where a slide starts (display) or ends (hide): 0 top, 1 right, 2 bottom, 3 left.
Vector3 SlideOffset(int side, float distance) {
    switch (side) {
        case 0: return {0.0f, distance, 0.0f};
        case 1: return {distance, 0.0f, 0.0f};
        case 2: return {0.0f, -distance, 0.0f};
        default: return {-distance, 0.0f, 0.0f};
    }
}

RectTransform* RectOf(GameObject* g) { return g != nullptr ? dynamic_cast<RectTransform*>(&g->transform()) : nullptr; }
GameObject* ObjectOf(RectTransform* rect) { return rect != nullptr ? &rect->gameObject() : nullptr; }

}  // namespace

void UIAnimator::OnCreate() {
    backgroundObject_ = UIController::Get().UIBackgroundGO();
    if (GameObject* background = backgroundObject_.get()) backgroundButton_ = background->GetComponent<UIAction>();
    uiObject_ = ObjectOf(FirstChildRect());
}

RectTransform* UIAnimator::UIRect() const { return RectOf(uiObject_.get()); }
RectTransform* UIAnimator::BackgroundRect() const { return RectOf(backgroundObject_.get()); }

// The dimmed background is drawn first once a screen takes it; it is never the content panel, so
// a screen that showed a dialog's background still moves its own content.
RectTransform* UIAnimator::FirstChildRect() const {
    const RectTransform* background = UIController::Get().UIBackgroundRect();
    Transform& own = gameObject().transform();
    for (int i = 0; i < own.childCount(); ++i) {
        Transform* child = own.GetChild(i);
        if (child != background) return dynamic_cast<RectTransform*>(child);
    }
    return nullptr;
}

void UIAnimator::StopPanelTweens(RectTransform& panel) const { Tween::KillTarget(static_cast<Transform&>(panel)); }

// A put-away panel is out of sight, so the UI walks skip it; it comes back before any display
// moves it, and goes only once a hide has ended (a display cutting in kills that hide's tween).
TweenCallback UIAnimator::CullWhenDone(RectTransform& panel) {
    return [panel = Handle<GameObject>(&panel.gameObject())] {
        if (GameObject* g = panel.get()) g->transform().SetUICulled(true);
    };
}

void UIAnimator::DisplayAnimation() {
    RectTransform* panel = UIRect();
    if (panel == nullptr) return;
    StopPanelTweens(*panel);
    panel->SetUICulled(false);
    panel->SetLocalScale(kNormal);
    const int type = static_cast<int>(displayAnimation);
    if (type <= static_cast<int>(DisplayAnimationType::LeftToCenter)) {
        panel->SetAnchoredPosition(SlideOffset(type, offscreenDistance));
        Tween::AnchorPos3D(*panel, kNothing, displayDuration).SetEase(displayEase).SetRealtime();
        return;
    }
    panel->SetAnchoredPosition(kNothing);
    panel->SetLocalScale(displayAnimation == DisplayAnimationType::ScaleSmallToNormalAtCenter ? kNothing : kDouble);
    Tween::Scale(*panel, kNormal, displayDuration).SetEase(displayEase).SetRealtime();
}

void UIAnimator::HideAnimation() {
    RectTransform* panel = UIRect();
    if (panel == nullptr) return;
    StopPanelTweens(*panel);
    const int type = static_cast<int>(hideAnimation);
    if (type <= static_cast<int>(HideAnimationType::CenterToLeft)) {
        Tween::AnchorPos3D(*panel, SlideOffset(type, offscreenDistance), hideDuration)
            .SetEase(hideEase)
            .SetRealtime()
            .OnComplete(CullWhenDone(*panel));
        return;
    }
    if (hideAnimation == HideAnimationType::ScaleNormalToSmallAtCenter) {
        Tween::Scale(*panel, kNothing, hideDuration).SetEase(hideEase).SetRealtime().OnComplete(CullWhenDone(*panel));
        return;
    }
    Tween::Scale(*panel, kDouble, hideDuration).SetEase(hideEase).SetRealtime();
    Tween::Scale(*panel, kNothing, 0.0f).SetEase(hideEase).SetDelay(hideDuration).SetRealtime().OnComplete(CullWhenDone(*panel));
}

void UIAnimator::DisplayBackgroundAnimation() {
    RectTransform* background = BackgroundRect();
    if (background == nullptr) return;
    background->SetParent(&gameObject().transform(), true);
    background->SetAsFirstSibling();
    if (UIAction* button = backgroundButton_.get()) button->SetInteractable(true);
    background->SetAnchoredPosition(kNothing);
}

void UIAnimator::HideBackgroundAnimation() {
    RectTransform* background = BackgroundRect();
    if (background == nullptr) return;
    if (UIAction* button = backgroundButton_.get()) button->SetInteractable(false);
    background->SetAnchoredPosition({0.0f, -offscreenDistance, 0.0f});
}

void UIAnimator::DisplayUI() {
    uiObject_ = ObjectOf(FirstChildRect());
    if (RectTransform* panel = UIRect()) {
        StopPanelTweens(*panel);  // a hide still running would put it away again
        panel->SetUICulled(false);
        panel->SetAnchoredPosition(kNothing);
    }
}

void UIAnimator::HideUI() {
    uiObject_ = ObjectOf(FirstChildRect());
    if (RectTransform* panel = UIRect()) {
        StopPanelTweens(*panel);  // a display still running would bring it back
        panel->SetAnchoredPosition({0.0f, -offscreenDistance, 0.0f});
        panel->SetUICulled(true);
    }
}

void UIAnimator::DisplayUIAndHideOthers() {
    if (UIController* ui = gameObject().GetComponentInParent<UIController>(true)) ui->HideAllUI();
    DisplayUI();
}

}  // namespace bs
