#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "ui/kit/UIType.h"

namespace bs {

class TextLabel;
class UIAction;
class UIAnimator;

/// What every screen does when it opens and closes: its animator plays, the dimmed background is
/// shown, put away or handed back, and the screen's UIType goes on or off the UI controller's
/// stack. A screen adds its own steps after these (OnDisplayed, OnHidden) and may refuse to open
/// (CanDisplay).
class UIScreen : public Component {
public:
    explicit UIScreen(UIType type) : type_(type) {}

    UIType Type() const { return type_; }
    void OnCreate() override;

    /// True where the screen opens as a dialog over another (the background dims what lies below).
    void Display(bool displayUIBackground);
    /// True puts the background away; false hands it back to the screen that was active before.
    void Hide(bool hideUIBackground);

    /// The animator on the screen's own object.
    UIAnimator* Animator() const;

    /// The parts of the template the screen talks to (any may be null).
    void SetParts(TextLabel* title, TextLabel* message, UIAction* back);
    TextLabel* Title() const { return title_.get(); }
    TextLabel* Message() const { return message_.get(); }
    UIAction* BackButton() const { return back_.get(); }

protected:
    virtual bool CanDisplay() const { return true; }
    /// Runs instead of the display when CanDisplay said no (nothing was shown or pushed).
    virtual void OnRefused() {}
    virtual void OnDisplayed() {}
    virtual void OnHidden() {}

private:
    UIType type_;
    mutable Handle<UIAnimator> uiAnimator_;
    Handle<TextLabel> title_;
    Handle<TextLabel> message_;
    Handle<UIAction> back_;
};

}  // namespace bs
