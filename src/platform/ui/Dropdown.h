#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIEvent.h"

#include <string>
#include <vector>

namespace bs {

/// A choice among options: the caption shows the chosen one; a click or submit opens the list
/// (one button per option, below the drop-down, or above it when there is no room below) over
/// a screen-wide blocker, so a press anywhere else closes it without acting on what lies
/// beneath. A list taller than the room on either side is cut to the roomier side's height and
/// scrolls: by a drag, by the mouse wheel, and by focus, which brings its row into view.
/// Choosing an option closes the list and tells the listeners its index. While open, keyboard
/// and pad focus moves among the options only.
class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    const std::vector<std::string>& options() const { return options_; }
    void SetOptions(std::vector<std::string> options);
    /// The chosen option, -1 without options.
    int value() const { return value_; }
    /// Clamped to the options; listeners hear a change.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    void SetCaptionText(TextLabel* caption);
    /// Looks of the list: the rows' colour, the chosen row's, the text's, and its size.
    Color itemColor{0.2f, 0.2f, 0.25f, 1.0f};
    Color chosenItemColor{0.35f, 0.35f, 0.45f, 1.0f};
    Color itemTextColor = Color::white();
    float itemFontSize = 24.0f;

    bool isExpanded() const { return static_cast<bool>(list_); }
    void Show();
    void Hide();
    /// The list's option buttons while open (tests and the screen's own styling).
    GameObject* listObject() const { return list_.get(); }

    UIEvent<int>& onValueChanged() { return onValueChanged_; }

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void KeepFocusInView();
    void Set(int index, bool notify);
    void RefreshShownValue();

    std::vector<std::string> options_;
    int value_ = -1;
    Handle<TextLabel> caption_;
    Handle<GameObject> list_;
    Handle<GameObject> blocker_;
    Handle<GameObject> previousRoot_;
    bool hadRoot_ = false;
    Handle<GameObject> focusShown_;
    UIEvent<int> onValueChanged_;
};

}  // namespace bs
