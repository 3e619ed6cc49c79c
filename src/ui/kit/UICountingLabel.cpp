/*
 * Counts a label's number from the amount shown to the saved amount. CountToSaved replaces a
 * running routine with a new one, which redraws the label once per frame. Drawing goes through
 * Show, which also records the number, so an interrupted count leaves its position to the next.
 */
#include "ui/kit/UICountingLabel.h"

#include "platform/app/Culture.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/ui/TextLabel.h"

#include <cmath>

namespace bs {

UICountingLabel::UICountingLabel(TextLabel* label, std::function<int()> savedAmount)
    : label_(label), savedAmount_(std::move(savedAmount)) {}

std::function<bool(float)> UICountingLabel::Follower() {
    // Captures a handle rather than a bare pointer, since the listener may outlive this component.
    return [self = Handle<UICountingLabel>(this)](float duration) {
        UICountingLabel* label = self.get();
        if (label != nullptr) label->CountToSaved(duration);
        return label != nullptr;
    };
}

void UICountingLabel::OnStart() { Show(savedAmount_ ? savedAmount_() : 0); }

void UICountingLabel::SetFormat(std::string before, std::string after) {
    before_ = std::move(before);
    after_ = std::move(after);
    Show(shownAmount_);
}

void UICountingLabel::Show(int amount) {
    // Recorded before the label check, so the amount stays current even without a label.
    shownAmount_ = amount;
    TextLabel* label = label_.get();
    if (label == nullptr) return;
    // Written into a kept buffer: a count redraws the number every frame.
    text_.assign(before_);
    text_ += Culture::FormatGroupedInteger(amount);
    text_ += after_;
    label->SetText(text_);
}

void UICountingLabel::CountToSaved(float duration) {
    if (animationRoutine_) StopRoutine(animationRoutine_);
    animationRoutine_ = {};
    const int target = savedAmount_ ? savedAmount_() : 0;
    // An inactive counter (a screen put away) cannot run a routine: it shows the amount at once.
    if (!gameObject().activeInHierarchy()) {
        Show(target);
        return;
    }
    animationRoutine_ = StartRoutine(CountToTarget(target, duration));
}

Routine UICountingLabel::CountToTarget(int targetAmount, float duration) {
    const int start = shownAmount_;
    float timer = 0.0f;
    while (timer < duration) {
        // A duration of 0 or less never enters the loop, so this cannot divide by zero.
        const double t = static_cast<double>(timer) / static_cast<double>(duration);
        // From 100 to 200, t = 0.25 shows 125.
        Show(static_cast<int>(std::trunc(start + (static_cast<double>(targetAmount) - start) * t)));
        co_await NextFrame{};
        timer += Time::deltaTime();
    }
    Show(targetAmount);
    animationRoutine_ = {};
}

}  // namespace bs
