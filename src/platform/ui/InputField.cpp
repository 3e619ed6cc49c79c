/*
 * Edits one line of UTF-8 text held in text_, with caret_ and anchor_ as byte offsets whose gap is
 * the selection. Incoming text passes Accepts, through Filter for whole strings or Insert for
 * typing. While focused, OnUpdateSelected takes either the screen keyboard's whole text or single
 * key presses. Changes to the text end in Changed, which refreshes the label, caret, highlight and
 * placeholder through Show before telling listeners. Activation and deactivation pair up the text
 * input and keyboard calls, and the end of an edit is reported once.
 */
#include "platform/ui/InputField.h"

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenKeyboard.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace bs {
namespace {

// UTF-8 bytes of the form 10xxxxxx continue a character, so a caret must not stop in front of one.
bool Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

/// The next code point of `s` at byte `i` (advancing i); invalid bytes count as one each.
char32_t Next(std::string_view s, std::size_t& i) {
    const auto c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    // The lead byte tells how many bytes follow, and the mask strips its length bits. For C3 A9,
    // one byte follows: C3 leaves 3, and 3 shifted by 6 bits plus 29 gives E9, "é". A sequence cut
    // short ends early, leaving the byte that broke it for the next call. The caller must make
    // sure that i is inside the string.
    int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    char32_t cp = c & (0x3F >> more);
    while (more-- > 0 && i < s.size() && Continuation(static_cast<unsigned char>(s[i])))
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    return cp;
}

// The character limit counts code points, not bytes: "é" is two bytes but counts once.
int CodePoints(std::string_view s) {
    int n = 0;
    for (std::size_t i = 0; i < s.size();) {
        Next(s, i);
        ++n;
    }
    return n;
}

// Steps back at least one byte, then on to the start of the character: in "aé", 3 bytes long, it
// goes from 3 to 1. At the start it stays at 0.
int PreviousBoundary(const std::string& s, int at) {
    if (at <= 0) return 0;
    --at;
    while (at > 0 && Continuation(static_cast<unsigned char>(s[static_cast<std::size_t>(at)]))) --at;
    return at;
}

// The mirror of PreviousBoundary; at the end of the text it stays there.
int NextBoundary(const std::string& s, int at) {
    const int n = static_cast<int>(s.size());
    if (at >= n) return n;
    ++at;
    while (at < n && Continuation(static_cast<unsigned char>(s[static_cast<std::size_t>(at)]))) ++at;
    return at;
}

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }

}  // namespace

// Here at is the byte offset where the character would land; only the minus sign of an integer
// depends on it.
bool InputField::Accepts(char32_t c, std::size_t at) const {
    if (c < 0x20 || c == 0x7F) return false;  // control characters never go into a one-line box
    switch (contentType_) {
        case ContentType::Standard: return true;
        case ContentType::Digits: return IsDigit(c);
        case ContentType::IntegerNumber: return IsDigit(c) || (c == '-' && at == 0);
        case ContentType::Alphanumeric: return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    }
    return false;
}

std::string InputField::Filter(std::string_view in) const {
    std::string out;
    int count = 0;
    for (std::size_t i = 0; i < in.size();) {
        const std::size_t start = i;
        const char32_t c = Next(in, i);
        // The offset is taken from what has been kept so far, so for an integer "a-5" becomes
        // "-5". Dropped characters do not use up the limit.
        if (!Accepts(c, out.size())) continue;
        if (limit_ > 0 && count >= limit_) break;
        out.append(in.substr(start, i - start));
        ++count;
    }
    return out;
}

void InputField::SetText(std::string_view text) {
    const std::string filtered = Filter(text);
    // Equal text leaves the caret alone and tells no one, which lets OnUpdateSelected pass in the
    // keyboard's text repeatedly without false change events.
    if (filtered == text_) return;
    text_ = filtered;
    caret_ = anchor_ = static_cast<int>(text_.size());
    Changed(true);
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    text_ = Filter(text);
    caret_ = anchor_ = static_cast<int>(text_.size());
    Changed(false);
}

void InputField::SetContentType(ContentType type) {
    contentType_ = type;
    // Runs the present text through the new rule; listeners hear of it only if something was
    // dropped.
    SetText(text_);
}

void InputField::SetCharacterLimit(int limit) {
    // Zero or less means no limit.
    limit_ = std::max(0, limit);
    SetText(text_);
}

void InputField::SetTextComponent(TextLabel* label) {
    label_ = label;
    Show();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    placeholder_ = placeholder;
    Show();
}

void InputField::SetCaret(Image* caret) {
    caretImage_ = caret;
    Show();
}

void InputField::SetSelectionHighlight(Image* highlight) {
    selectionImage_ = highlight;
    Show();
}

void InputField::SetCaretPosition(int position) {
    caret_ = anchor_ = std::clamp(position, 0, static_cast<int>(text_.size()));
    // An offset inside a character moves back to its start, so later edits cannot split it.
    while (caret_ > 0 && caret_ < static_cast<int>(text_.size()) &&
           Continuation(static_cast<unsigned char>(text_[static_cast<std::size_t>(caret_)])))
        --caret_;
    anchor_ = caret_;
    Show();
}

void InputField::SelectAll() {
    anchor_ = 0;
    caret_ = static_cast<int>(text_.size());
    Show();
}

void InputField::ActivateInputField() {
    // Calling this on a field already being edited does nothing, which keeps before_ and the
    // selection intact.
    if (focused_ || !IsInteractable()) return;
    // Set before the selection changes, so an activation set off by that change returns at the
    // test above.
    focused_ = true;
    activatedFrame_ = Time::frameCount();
    // Kept so that Escape can put the text back.
    before_ = text_;
    blink_ = 0.0f;
    Input::StartTextInput();
    if (EventSystem::Get().selected() != &gameObject()) EventSystem::Get().SetSelected(&gameObject());
    SelectAll();
    if (const RectTransform* rt = rectTransform()) {
        const bool digits = contentType_ == ContentType::Digits || contentType_ == ContentType::IntegerNumber;
        // The result decides who supplies the typing: when true, OnUpdateSelected reads the screen
        // keyboard and ignores key presses.
        overlaid_ = ScreenKeyboard::Open(rt->worldRect(), digits, limit_, text_);
    }
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared first, so a nested call, for instance from a listener, returns at once and the end
    // is reported only once.
    focused_ = false;
    Input::StopTextInput();
    if (overlaid_) ScreenKeyboard::Close();
    overlaid_ = false;
    caret_ = anchor_ = static_cast<int>(text_.size());
    Show();
    // Comes last, so listeners find the field already closed and its display up to date.
    onEndEdit_.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }
void InputField::OnSubmit() { ActivateInputField(); }

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

void InputField::OnDisable() {
    // A field that goes away mid-edit hands the keyboard back (and says its last word).
    DeactivateInputField();
    Selectable::OnDisable();
}

// Leaves the caret where the selection began. It neither refreshes the display nor notifies;
// callers do that through Changed.
void InputField::DeleteSelection() {
    const int lo = std::min(caret_, anchor_);
    const int hi = std::max(caret_, anchor_);
    text_.erase(static_cast<std::size_t>(lo), static_cast<std::size_t>(hi - lo));
    caret_ = anchor_ = lo;
}

void InputField::Insert(std::string_view typed) {
    std::string before = text_;
    if (hasSelection()) DeleteSelection();
    int count = CodePoints(text_);
    // Removing a selection counts as a change even if every typed character is then refused.
    bool changed = before != text_;
    for (std::size_t i = 0; i < typed.size();) {
        const std::size_t start = i;
        const char32_t c = Next(typed, i);
        if (!Accepts(c, static_cast<std::size_t>(caret_))) continue;
        // The count was taken after the selection went, so its room can be reused. With limit 3
        // and "b" selected in "abc", typing "xy" gives "axc" and stops before "y".
        if (limit_ > 0 && count >= limit_) break;
        text_.insert(static_cast<std::size_t>(caret_), typed.substr(start, i - start));
        caret_ += static_cast<int>(i - start);
        ++count;
        changed = true;
    }
    anchor_ = caret_;
    // One notification covers the whole batch of typed characters.
    if (changed) Changed(true);
}

void InputField::OnUpdateSelected() {
    if (!focused_) return;
    if (overlaid_) {
        // The page's input is where the typing happens now: it holds the whole text, the keys
        // never reach SDL, and its Enter or lost focus ends the edit.
        if (const std::optional<std::string> typed = ScreenKeyboard::Typed()) SetText(*typed);
        // Checked after the text is taken, so the last typing is in place before the end is
        // reported.
        if (ScreenKeyboard::Ended()) DeactivateInputField();
        return;
    }
    if (Time::frameCount() == activatedFrame_) return;  // the key that opened the edit is not typed
    const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    const bool control = Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
    if (Input::GetKeyDown(KeyCode::Escape)) {
        // Listeners first hear the restored text as a change, then as the end of the edit.
        text_ = before_;
        Changed(true);
        DeactivateInputField();
        return;
    }
    if (Input::GetKeyDown(KeyCode::Return)) {
        DeactivateInputField();
        return;
    }
    if (control && Input::GetKeyDown(KeyCode::A)) {
        SelectAll();
        return;
    }
    const std::string_view typed = Input::inputString();
    if (!typed.empty()) Insert(typed);
    if (Input::GetKeyDown(KeyCode::Backspace)) {
        // With nothing selected, the anchor is moved over one character so that the same deletion
        // serves both cases. At the start of the text nothing gets selected and no change is
        // reported.
        if (!hasSelection()) anchor_ = PreviousBoundary(text_, caret_);
        if (hasSelection()) {
            DeleteSelection();
            Changed(true);
        }
    }
    if (Input::GetKeyDown(KeyCode::Delete)) {
        // Works as Backspace does, but reaches forward.
        if (!hasSelection()) anchor_ = NextBoundary(text_, caret_);
        if (hasSelection()) {
            DeleteSelection();
            Changed(true);
        }
    }
    // Shift leaves the anchor behind, which grows or shrinks the selection. Without it a left or
    // right arrow first drops a selection at its near edge: with bytes 2 to 5 selected, left goes
    // to 2 and right to 5.
    auto moveTo = [&](int to) {
        caret_ = to;
        if (!shift) anchor_ = caret_;
        blink_ = 0.0f;
        Show();
    };
    if (Input::GetKeyDown(KeyCode::LeftArrow))
        moveTo(!shift && hasSelection() ? std::min(caret_, anchor_) : PreviousBoundary(text_, caret_));
    if (Input::GetKeyDown(KeyCode::RightArrow))
        moveTo(!shift && hasSelection() ? std::max(caret_, anchor_) : NextBoundary(text_, caret_));
    if (Input::GetKeyDown(KeyCode::Home)) moveTo(0);
    if (Input::GetKeyDown(KeyCode::End)) moveTo(static_cast<int>(text_.size()));
}

void InputField::Changed(bool notify) {
    // Restarting the blink makes the caret visible straight after a change.
    blink_ = 0.0f;
    Show();
    if (notify) onValueChanged_.Invoke(text_);
}

void InputField::OnUpdate() {
    Selectable::OnUpdate();
    if (!focused_) return;
    blink_ += Time::unscaledDeltaTime();
    // Refreshing each frame is what makes the caret blink and keeps it on a label that moves.
    Show();
}

// Measures the first bytes of the text in the label's own font, size and weight. The count must
// end on a character boundary, as a split character would be measured wrongly. Without a label or
// font the width is 0.
float InputField::PrefixWidth(int bytes) const {
    const TextLabel* label = label_.get();
    if (label == nullptr || bytes <= 0) return 0.0f;
    TTF_Font* font = FontLibrary::Get(label->font(), std::max(1, static_cast<int>(std::lround(label->fontSize()))),
                                      label->bold());
    if (font == nullptr) return 0.0f;
    int w = 0;
    const std::string prefix = text_.substr(0, static_cast<std::size_t>(bytes));
    TTF_SizeUTF8(font, prefix.c_str(), &w, nullptr);
    return static_cast<float>(w);
}

float InputField::TextStart(const Rect& labelRect) const {
    const TextLabel* label = label_.get();
    if (label == nullptr) return labelRect.xMin();
    // A centred or right-aligned line starts where its width leaves it, not at the label's edge.
    const float spare = labelRect.width - PrefixWidth(static_cast<int>(text_.size()));
    switch (label->alignment()) {
        case TextLabel::Alignment::Top:
        case TextLabel::Alignment::Center:
        case TextLabel::Alignment::Bottom: return labelRect.xMin() + spare * 0.5f;
        case TextLabel::Alignment::TopRight:
        case TextLabel::Alignment::Right:
        case TextLabel::Alignment::BottomRight: return labelRect.xMin() + spare;
        default: return labelRect.xMin();
    }
}

// Brings the attached parts into line with the present state; each may be missing. It changes no
// text and calls no listeners, so setters can call it freely.
void InputField::Show() {
    TextLabel* label = label_.get();
    if (label != nullptr) label->SetText(text_);
    if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty() && !focused_);
    RectTransform* labelRect = label != nullptr ? label->rectTransform() : nullptr;
    const Rect lr = labelRect != nullptr ? labelRect->rect() : Rect{};
    if (Image* highlight = selectionImage_.get()) {
        highlight->SetEnabled(focused_ && hasSelection() && labelRect != nullptr);
        RectTransform* hr = highlight->rectTransform();
        if (highlight->enabled() && hr != nullptr) {
            // Spans the selected text, as tall as the label (in the label's units).
            const float from = PrefixWidth(std::min(caret_, anchor_));
            // Widths of 10 and 50 give a highlight 40 wide, placed around 30 from the start of the
            // text.
            const float to = PrefixWidth(std::max(caret_, anchor_));
            hr->SetSizeDelta({to - from, lr.height});
            hr->SetPosition(labelRect->TransformPoint({TextStart(lr) + (from + to) * 0.5f, lr.center().y, 0.0f}));
        }
    }
    Image* caret = caretImage_.get();
    // The caret is handled last, so returning here skips nothing else.
    if (caret == nullptr) return;
    // On for half a second, off for half a second, solid again after every keystroke; hidden
    // while a selection shows where typing goes.
    const bool on = focused_ && !hasSelection() && std::fmod(blink_, 1.0f) < 0.5f;
    caret->SetEnabled(on);
    RectTransform* caretRect = caret->rectTransform();
    if (!on || labelRect == nullptr || caretRect == nullptr) return;
    caretRect->SetPosition(labelRect->TransformPoint({TextStart(lr) + PrefixWidth(caret_), lr.center().y, 0.0f}));
}

}  // namespace bs
