#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIEvent.h"

#include <string>
#include <string_view>

namespace bs {

/// A one-line text box. A click or submit starts editing: the text is selected whole (so typing
/// replaces it, as an age box wants), SDL's text input starts (the on-screen keyboard where
/// there is one) and typed text goes in at the caret. Backspace, Delete, the arrows (with Shift
/// to select), Home and End edit; Enter, Tab, a press elsewhere or losing focus end the edit
/// (end-edit listeners hear the text); Escape puts back the text the edit began with and ends it.
/// In a page on a touch screen the typing happens in an HTML input laid over the field
/// (ScreenKeyboard), so the phone's own keyboard opens; its Enter or lost focus ends the edit.
///
/// The content type filters what goes in, typed or set: Digits lets only 0-9 through. The
/// character limit counts characters (UTF-8 code points), 0 for none.
class InputField : public Selectable, public IPointerClickHandler, public ISubmitHandler, public IUpdateSelectedHandler {
public:
    enum class ContentType { Standard, Digits, IntegerNumber, Alphanumeric };

    const std::string& text() const { return text_; }
    /// Filtered and cut to the limit; value-changed listeners hear a change.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    ContentType contentType() const { return contentType_; }
    void SetContentType(ContentType type);
    int characterLimit() const { return limit_; }
    void SetCharacterLimit(int limit);
    /// The label that shows the text, and the graphic shown while the text is empty.
    void SetTextComponent(TextLabel* label);
    void SetPlaceholder(Graphic* placeholder);
    /// A thin image moved to the caret and shown, blinking, while editing.
    void SetCaret(Image* caret);
    /// An image stretched behind the selected text while editing (its anchors should meet at
    /// one point, so its size delta is its size).
    void SetSelectionHighlight(Image* highlight);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    /// Byte offsets into text(); the selection runs between anchor and caret.
    int caretPosition() const { return caret_; }
    int selectionAnchor() const { return anchor_; }
    void SetCaretPosition(int position);
    void SelectAll();
    bool hasSelection() const { return caret_ != anchor_; }

    UIEvent<const std::string&>& onValueChanged() { return onValueChanged_; }
    UIEvent<const std::string&>& onEndEdit() { return onEndEdit_; }

    bool capturesKeyboard() const override { return focused_; }
    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit() override;
    void OnUpdateSelected() override;
    void OnDeselect() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void Insert(std::string_view typed);
    void DeleteSelection();
    void Changed(bool notify);
    void Show();
    bool Accepts(char32_t c, std::size_t at) const;
    std::string Filter(std::string_view in) const;
    /// Width of the first `bytes` of the text in the label's font, canvas units.
    float PrefixWidth(int bytes) const;
    /// Where the label's line of text begins, in the label's units, by its alignment.
    float TextStart(const Rect& labelRect) const;

    std::string text_;
    std::string before_;  // the text when the edit began (Escape restores it)
    ContentType contentType_ = ContentType::Standard;
    int limit_ = 0;
    Handle<TextLabel> label_;
    Handle<Graphic> placeholder_;
    Handle<Image> caretImage_;
    Handle<Image> selectionImage_;
    bool focused_ = false;
    bool overlaid_ = false;  // the page's input over the field takes the typing (ScreenKeyboard)
    std::uint64_t activatedFrame_ = 0;
    int caret_ = 0;
    int anchor_ = 0;
    float blink_ = 0.0f;
    UIEvent<const std::string&> onValueChanged_;
    UIEvent<const std::string&> onEndEdit_;
};

}  // namespace bs
