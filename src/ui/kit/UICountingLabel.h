#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <functional>
#include <string>

namespace bs {

class TextLabel;

/// A number on a rich-text label that counts from what it shows now to a saved amount over a
/// given time, on game time (it stands still while play is frozen). A new count stops the running
/// one and starts from wherever that one had got to. The coin and score views are two of these.
class UICountingLabel : public Component {
public:
    /// The label, the saved amount it counts to, and how a number is written ("{0:n0}" by default).
    UICountingLabel(TextLabel* label, std::function<int()> savedAmount);

    void OnStart() override;
    /// Counts to the saved amount over `duration` seconds; 0 or less shows it at once.
    void CountToSaved(float duration);
    /// The amount the label shows now.
    int ShownAmount() const { return shownAmount_; }
    TextLabel* Label() const { return label_.get(); }
    /// Rich-text wrapped round the grouped number, so a screen can colour its counter.
    void SetFormat(std::string before, std::string after);
    /// A listener of the game controller's counters that counts this label to the saved amount,
    /// answering false once the label is gone.
    std::function<bool(float duration)> Follower();

private:
    Routine CountToTarget(int targetAmount, float duration);
    void Show(int amount);

    Handle<TextLabel> label_;
    std::function<int()> savedAmount_;
    std::string before_;
    std::string after_;
    std::string text_;
    RoutineHandle animationRoutine_;
    int shownAmount_ = 0;
};

}  // namespace bs
