#include "animation/UITextMiscAnimateAndPool.h"

#include "debug/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

#include <fmt/format.h>

namespace bs {
namespace {

/// How far a text rises, canvas units, and how far a random one may drift sideways.
constexpr float kRise = 30.0f;
constexpr float kDrift = 30.0f;
constexpr float kGrownScale = 1.1f;

}  // namespace

void UITextMiscAnimateAndPool::OnCreate() {
    rect_ = dynamic_cast<RectTransform*>(&transform());
    text_ = GetComponent<TextLabel>();
    if (rect_ == nullptr || !text_) {
        Debug::LogError(fmt::format("UITextMiscAnimateAndPool on '{}' needs a UI rectangle and a text label",
                                    gameObject().name()));
    }
}

void UITextMiscAnimateAndPool::OnDisable() {
    // The engine ends our routine with the object. A text hidden with the screen it floats over
    // would otherwise never go back: it would come back half-faded with that screen, and the pool,
    // which only gathers texts that are active, would have lost it for good.
    if (!routine_) return;
    StopAnimation();
    stranded_ = true;
}

void UITextMiscAnimateAndPool::OnEnable() {
    // Not from inside the activation: the parent's children are being walked, and re-parenting
    // is refused then. A DisplayText that lends it out again meanwhile cancels the trip.
    if (!stranded_) return;
    stranded_ = false;
    routine_ = StartRoutine(GoHomeNextFrame());
}

Routine UITextMiscAnimateAndPool::GoHomeNextFrame() {
    co_await NextFrame{};
    routine_ = {};
    GoHome();
}

void UITextMiscAnimateAndPool::StartAnimationAndPool(AnimationType type) {
    stranded_ = false;
    StopAnimation();
    animation_ = type;
    routine_ = StartRoutine(Float(type));
}

void UITextMiscAnimateAndPool::StopAnimation() {
    if (routine_) StopRoutine(std::exchange(routine_, {}));
    KillTweens();
}

void UITextMiscAnimateAndPool::KillTweens() {
    if (rect_ != nullptr) Tween::KillTarget(static_cast<Transform&>(*rect_));
    if (TextLabel* text = text_.get()) Tween::KillTarget(*text);
}

Routine UITextMiscAnimateAndPool::Float(AnimationType type) {
    float seconds = 1.0f;
    TextLabel* text = text_.get();
    if (rect_ != nullptr && text != nullptr) {
        if (type == AnimationType::PositionToUp) {
            const Vector3 at = rect_->anchoredPosition();
            Tween::AnchorPos3D(*rect_, Vector3{at.x, at.y + kRise, 0.0f}, seconds);
            Tween::Scale(*rect_, kGrownScale, seconds);
            Tween::Fade(*text, 0.0f, seconds);
        } else if (type == AnimationType::PositionToRandomUp) {
            seconds = 0.5f;
            // From the anchor origin, not from where it appeared: the texts of one spot fan out.
            const float r = Random::Range(-kDrift, kDrift);
            Tween::AnchorPos3D(*rect_, Vector3{r, kRise, 0.0f}, seconds);
            Tween::Scale(*rect_, kGrownScale, seconds);
            Tween::Fade(*text, 0.0f, seconds);
        }
    }
    co_await WaitForSeconds{seconds};
    // Going home deactivates us, which ends this routine: forget it first.
    routine_ = {};
    GoHome();
}

void UITextMiscAnimateAndPool::GoHome() {
    if (returnToPool_) {
        returnToPool_(gameObject());
    } else {
        Debug::LogWarning(fmt::format("UITextMiscAnimateAndPool on '{}' has no pool to return to", gameObject().name()));
        gameObject().SetActive(false);
    }
}

}  // namespace bs
