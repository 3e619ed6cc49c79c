/*
 * Checks text editing in an input field and choosing from a dropdown, both driven by injected
 * clicks, keys and text. The fixture builds a field with a child label that shows its text, and
 * records what the field reports while it changes and when an edit ends. A test clicks the field
 * to focus it, types, then compares the text, caret and recorded events. The dropdown tests also
 * check that an open list holds presses and focus until it closes, and that it goes away with its
 * owner.
 */
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/TextLabel.h"

#include "UiFixture.h"

#include <string>
#include <vector>

namespace bs::test {
namespace {

class InputFieldTest : public UiTest {
protected:
    InputFieldTest() {
        GameObject* g = Box("age", {100, 400, 200, 40});
        field = g->AddComponent<InputField>();
        GameObject* text = Box("text", {100, 400, 200, 40}, &g->transform(), false);
        label = text->AddComponent<TextLabel>("", 24.0f);
        // The label covers the same rectangle as the field, so it must not take hits meant for the
        // box under it.
        label->SetRaycastTarget(false);
        field->SetTextComponent(label);
        field->onValueChanged().AddListener([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit().AddListener([this](const std::string& t) { ends.push_back(t); });
        Frames(1);
    }
    void Type(const char* utf8) {
        Input::InjectText(utf8);
        Frames(1);
    }
    InputField* field = nullptr;
    TextLabel* label = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ends;
};

TEST_F(InputFieldTest, DigitsOnlyAndTheLimitHoldForTypedAndSetText) {
    struct Case {
        const char* name;
        InputField::ContentType type;
        // 0 means no limit: the first case lets all four digits through.
        int limit;
        const char* typed;
        const char* expected;
    };
    // The last input is split after \x7F because a hex escape takes every hex digit that follows,
    // so a "c" in the same literal would become part of it. In the third case "\xC3\xA9" is one
    // character in two bytes: three characters pass, which are five bytes.
    const Case cases[] = {
        {"digits drop everything else", InputField::ContentType::Digits, 0, "1a9-8 4.", "1984"},
        {"the limit stops typing", InputField::ContentType::Digits, 2, "1984", "19"},
        {"the limit counts characters, not bytes", InputField::ContentType::Standard, 3, "\xC3\xA9t\xC3\xA9s",
         "\xC3\xA9t\xC3\xA9"},
        {"integers take a minus in front only", InputField::ContentType::IntegerNumber, 0, "-1-2", "-12"},
        {"control characters never go in", InputField::ContentType::Standard, 0,
         "a\tb\x7F"
         "c",
         "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts empty, since the one before leaves its expected text in the field, and
        // that could use up the limit.
        field->SetTextWithoutNotify("");
        field->SetContentType(c.type);
        field->SetCharacterLimit(c.limit);
        Click({150, 420});
        ASSERT_TRUE(field->isFocused());
        Type(c.typed);
        EXPECT_EQ(field->text(), c.expected);
        EXPECT_EQ(label->text(), c.expected);
        field->SetText(c.typed);  // set from code: the same rules
        EXPECT_EQ(field->text(), c.expected);
        // Ends the edit so that the click of the next case focuses the field afresh.
        field->DeactivateInputField();
    }
}

TEST_F(InputFieldTest, EditingWithTheCaretAndTheSelection) {
    field->SetContentType(InputField::ContentType::Digits);
    field->SetTextWithoutNotify("1234");
    Click({150, 420});
    EXPECT_TRUE(Input::textInputActive());
    EXPECT_EQ(field->selectionAnchor(), 0);  // everything selected: typing replaces it
    EXPECT_EQ(field->caretPosition(), 4);
    Type("9");
    EXPECT_EQ(field->text(), "9");
    // The text is now "987" with the caret at 3. Left puts it at 2, so Backspace takes the 8 and
    // leaves the caret at 1.
    Type("87");
    Key(KeyCode::LeftArrow);
    Key(KeyCode::Backspace);  // removes the 8
    EXPECT_EQ(field->text(), "97");
    EXPECT_EQ(field->caretPosition(), 1);
    // Home puts the caret before the 9, and Delete removes the character after the caret, leaving
    // "7".
    Key(KeyCode::Home);
    Key(KeyCode::Delete);
    EXPECT_EQ(field->text(), "7");
    Input::InjectKey(KeyCode::LeftShift, true);
    Key(KeyCode::RightArrow);  // select the 7
    Input::InjectKey(KeyCode::LeftShift, false);
    Frames(1);
    Type("5");
    EXPECT_EQ(field->text(), "5");
    Key(KeyCode::Space);  // typed space goes nowhere in a digits box and presses nothing
    Key(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(Input::textInputActive());
    // One edit gives one end event, however many changes were made during it.
    EXPECT_EQ(ends, (std::vector<std::string>{"5"}));
    EXPECT_EQ(changes.back(), "5");
}

TEST_F(InputFieldTest, EscapeRestoresAndAPressElsewhereEnds) {
    field->SetTextWithoutNotify("12");
    Click({150, 420});
    Type("3");
    // The click had selected "12", so the 3 replaced it. Escape brings back the text from before
    // the edit and still reports an end, with the restored text.
    Key(KeyCode::Escape);
    EXPECT_EQ(field->text(), "12");
    EXPECT_EQ(ends, (std::vector<std::string>{"12"}));
    Click({150, 420});
    // Drops the selection made by the click. Without this the 5 would replace "12" instead of
    // making "125".
    Key(KeyCode::End);
    Type("5");
    Click({10, 10});  // elsewhere
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends.back(), "125");
    // A field destroyed mid-edit gives the keyboard back.
    Click({150, 420});
    EXPECT_TRUE(Input::textInputActive());
    Destroy(&field->gameObject());
    Frames(1);
    EXPECT_FALSE(Input::textInputActive());
}

TEST_F(InputFieldTest, ADropdownOpensAListAndAChoiceClosesIt) {
    GameObject* g = Box("quality", {100, 600, 200, 40});
    auto* dropdown = g->AddComponent<Dropdown>();
    GameObject* captionObject = Box("caption", {100, 600, 200, 40}, &g->transform(), false);
    auto* caption = captionObject->AddComponent<TextLabel>("", 24.0f);
    caption->SetRaycastTarget(false);
    dropdown->SetCaptionText(caption);
    std::vector<int> told;
    dropdown->onValueChanged().AddListener([&told](int v) { told.push_back(v); });
    dropdown->SetOptions({"Low", "Medium", "High"});
    EXPECT_EQ(caption->text(), "Low");
    Click({150, 620});
    ASSERT_TRUE(dropdown->isExpanded());
    Frames(1);
    // The list hangs from the box's lower edge at y 600 in rows 40 high, so the second row spans
    // 520 to 560 and its middle is 540.
    Click({150, 600 - 40 - 20});  // the second row, below the drop-down
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_EQ(dropdown->value(), 1);
    EXPECT_EQ(caption->text(), "Medium");
    Frames(1);
    Click({150, 620});
    Frames(1);
    Click({150, 420});  // on the input field, outside the list: closes it and nothing else
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(dropdown->value(), 1);
    Frames(1);
    Click({150, 620});  // keyboard: the list has the focus
    // Focus starts on the current choice, row 1, so one Tab reaches row 2, "High".
    Key(KeyCode::Tab);
    Key(KeyCode::Return);
    EXPECT_EQ(dropdown->value(), 2);
    // The 0 comes from SetOptions, as the listener was added before it; opening the list reports
    // nothing.
    EXPECT_EQ(told, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(EventSystem::Get().navigationRoot(), nullptr);
}

}  // namespace
}  // namespace bs::test

namespace bs::test {
namespace {

TEST_F(InputFieldTest, ADropdownDestroyedWhileOpenTakesItsListAlong) {
    GameObject* screen = Box("screen", {0, 0, 400, 800}, nullptr, false);
    EventSystem::Get().SetNavigationRoot(&screen->transform());
    GameObject* g = Box("quality", {100, 600, 200, 40}, &screen->transform());
    auto* dropdown = g->AddComponent<Dropdown>();
    dropdown->SetOptions({"Low", "High"});
    int told = 0;
    // Added after SetOptions, so the count covers only later choices and must stay 0.
    dropdown->onValueChanged().AddListener([&told](int) { ++told; });
    Click({150, 620});
    ASSERT_TRUE(dropdown->isExpanded());
    // A handle can still be tested once its object is gone, which a plain pointer could not.
    Handle<GameObject> list = dropdown->listObject();
    Destroy(screen);
    Frames(2);
    EXPECT_FALSE(list);
    EXPECT_EQ(EventSystem::Get().selected(), nullptr);
    Click({150, 560});  // where the list was: nothing there now
    Key(KeyCode::Tab);
    Key(KeyCode::Return);
    EXPECT_EQ(told, 0);
    EXPECT_EQ(EventSystem::Get().selected(), nullptr);  // the closed screen's root holds nothing
}

}  // namespace
}  // namespace bs::test
