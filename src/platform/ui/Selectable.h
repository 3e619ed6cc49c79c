#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Palette.h"
#include "platform/ui/RectTransform.h"

#include <vector>

namespace bs {

/// The tints of a control's states, multiplied into its target graphic's colour.
struct ColorBlock {
    Color normal = Color::white();
    Color highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
    Color selected{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    /// Seconds of real time from one tint to the next (0: at once). Real time, so a paused game's
    /// menu still answers.
    float fadeDuration = 0.1f;
};

/// Base of the controls (buttons, toggles, sliders, drop-downs, input fields): the interactable
/// switch, the visual state and its colour tint, and a place in keyboard and pad navigation.
///
/// A control that is not interactable still catches the pointer when its graphic is a raycast
/// target (what lies below gets nothing); it just does not act.
class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    /// Interactable, and active and enabled.
    bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }
    /// Whether keyboard and pad focus stops here; a tap target that is not a control to the
    /// player (a screen's dimmed background) is passed over.
    bool navigable() const { return navigable_; }
    void SetNavigable(bool navigable) { navigable_ = navigable; }
    /// The graphic the state tints (its tint colour; its own colour stays the screen's); by
    /// default the first graphic on the control's object.
    Graphic* targetGraphic() const { return target_.get(); }
    void SetTargetGraphic(Graphic* graphic);
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& colors);
    State state() const;
    /// Null if the object was made without a RectTransform.
    RectTransform* rectTransform() const;
    /// Focused by the keyboard, the pad or a press.
    bool isSelected() const { return selected_; }
    /// True while the control keeps the keyboard for itself (an input field being edited):
    /// navigation and submit keys then go to it alone.
    virtual bool capturesKeyboard() const { return false; }

    /// The ring drawn round the control while it has the keyboard's or the pad's focus
    /// (EventSystem::focusShown): its colour, and its width and gap outside the control's edge,
    /// in the control's units.
    static constexpr Color kFocusRingColor = Palette::kBrightGold;
    static constexpr float kFocusRingWidth = 6.0f;
    static constexpr float kFocusRingGap = 6.0f;
    /// The ring's object while it shows, else null.
    GameObject* focusRing() const;

    /// The active controls (for navigation), in the order they came up.
    static const std::vector<Selectable*>& all();

    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

protected:
    Selectable() = default;
    ~Selectable() override;
    /// Re-tints after a state change; at once when `instant`.
    void RefreshState(bool instant = false);
    bool pointerInside() const { return pointerInside_; }
    bool pointerDown() const { return pointerDown_; }

private:
    Color TargetTint() const;
    void ShowFocusRing(bool show);

    bool interactable_ = true;
    bool navigable_ = true;
    Handle<Graphic> target_;
    bool targetChosen_ = false;
    ColorBlock colors_;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool selected_ = false;
    Color fadeFrom_ = Color::white();
    Color fadeTo_ = Color::white();
    float fadeElapsed_ = 0.0f;
    bool fading_ = false;
    Handle<GameObject> ring_;
};

}  // namespace bs
