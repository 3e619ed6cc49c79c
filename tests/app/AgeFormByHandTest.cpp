// The birth-date form of a first start, filled in as a player fills it: every month can be given by
// a finger (tapping, dragging the list), by the mouse (the wheel, a click) and by the keys, and
// only ever by touching what is on the screen; a tapped field shows where typing goes.
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "services/UIPrivacyController.h"
#include "world/PlayerFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace bs {
namespace {

enum class Hand { Finger, Wheel, Keys };

class AgeFormByHandTest : public test::PlayerSceneTest {
protected:
    AgeFormByHandTest()
        : PlayerSceneTest({.pressPlay = false, .build = Application::BuildKind::Publish}) {}

    Dropdown& Month() {
        GameObject* month = Shown("MonthDropdown");
        if (month == nullptr || month->GetComponent<Dropdown>() == nullptr) throw std::logic_error("no month drop-down shown");
        return *month->GetComponent<Dropdown>();
    }
    static Rect OnScreen(const GameObject& g) { return static_cast<const RectTransform&>(g.transform()).worldRect(); }
    static Vector2 Centre(const GameObject& g) { return OnScreen(g).center(); }

    /// The open list itself.
    GameObject& List() {
        GameObject* list = Month().listObject();
        if (list == nullptr) throw std::logic_error("the month list is not open");
        return *list;
    }
    GameObject& RowOf(int month) {
        GameObject* row = Row(month);
        if (row == nullptr) throw std::logic_error("no such row");
        return *row;
    }

    /// The open list's row for `month` (0 for January).
    GameObject* Row(int month) {
        GameObject* list = Month().listObject();
        if (list == nullptr) return nullptr;
        std::vector<Button*> rows;
        list->GetComponentsInChildren(rows);
        return month < static_cast<int>(rows.size()) ? &rows[static_cast<std::size_t>(month)]->gameObject() : nullptr;
    }

    /// The row shows in full, on the screen and inside the open list: a player can see it.
    ::testing::AssertionResult Visible(int month) {
        GameObject* row = Row(month);
        if (row == nullptr) return ::testing::AssertionFailure() << "no row " << month;
        const Rect r = OnScreen(*row);
        const Rect list = OnScreen(List());
        const Rect screen{0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
        auto inside = [&r](const Rect& outer) {
            return r.yMin() >= outer.yMin() - 0.5f && r.yMax() <= outer.yMax() + 0.5f;
        };
        if (inside(screen) && inside(list)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << Month().options()[static_cast<std::size_t>(month)] << " at y " << r.yMin()
                                             << ".." << r.yMax() << ", the list " << list.yMin() << ".." << list.yMax()
                                             << ", the screen 0.." << screen.yMax();
    }

    /// A finger drags the open list by `dy` screen pixels, in small steps.
    void DragList(float dy) {
        const Vector2 from = Centre(List());
        Input::InjectTouchDown(kTapFinger, from);
        Frames(1, kDt);
        for (int step = 1; step <= 10; ++step) {
            Input::InjectTouchMove(kTapFinger, {from.x, from.y + dy * static_cast<float>(step) / 10.0f});
            Frames(1, kDt);
        }
        Input::InjectTouchUp(kTapFinger, {from.x, from.y + dy});
        Frames(2, kDt);
    }

    void Click(Vector2 at) {
        Input::InjectMouseMove(at);
        Frames(1, kDt);
        Input::InjectMouseButton(0, true, at);
        Frames(1, kDt);
        Input::InjectMouseButton(0, false, at);
        Frames(1, kDt);
    }

    /// Opens the list and picks `month` the way `hand` does it, touching only what shows.
    void Pick(int month, Hand hand) {
        const int rowStep = static_cast<int>(OnScreen(Month().gameObject()).height);
        if (hand == Hand::Keys) {
            // Tab to the drop-down, Enter opens it, the arrows walk the rows, Enter picks.
            for (int i = 0; i < 8 && EventSystem::Get().selected() != &Month().gameObject(); ++i) Press(KeyCode::Tab);
            ASSERT_EQ(EventSystem::Get().selected(), &Month().gameObject()) << "Tab never reaches the month";
            Press(KeyCode::Return);
            ASSERT_TRUE(Month().isExpanded());
            const int from = Month().value();
            for (int i = from; i < month; ++i) Press(KeyCode::DownArrow);
            for (int i = from; i > month; --i) Press(KeyCode::UpArrow);
            ASSERT_EQ(EventSystem::Get().selected(), Row(month));
            ASSERT_TRUE(Visible(month)) << "focus on a row out of sight";
            Press(KeyCode::Return);
            return;
        }
        if (hand == Hand::Finger) {
            TapAt(Centre(Month().gameObject()));
        } else {
            Click(Centre(Month().gameObject()));
        }
        ASSERT_TRUE(Month().isExpanded());
        for (int tries = 0; tries < 40 && !Visible(month); ++tries) {
            const bool later = OnScreen(RowOf(month)).yMin() < OnScreen(List()).yMin();
            if (hand == Hand::Finger) {
                DragList(later ? static_cast<float>(rowStep) : -static_cast<float>(rowStep));  // up shows the later rows
            } else {
                Input::InjectMouseMove(Centre(List()));
                Input::InjectMouseWheel({0.0f, later ? -1.0f : 1.0f});  // towards the player shows the later rows
                Frames(2, kDt);
            }
        }
        ASSERT_TRUE(Visible(month));
        if (hand == Hand::Finger) {
            TapAt(Centre(RowOf(month)));
        } else {
            Click(Centre(RowOf(month)));
        }
    }
};

TEST_F(AgeFormByHandTest, EveryMonthCanBeGivenByFingerWheelAndKeys) {
    ASSERT_NE(Shown("MonthDropdown"), nullptr) << "a first start opens on the birth-date form";
    for (const Hand hand : {Hand::Finger, Hand::Wheel, Hand::Keys}) {
        // Through the year and back, so the list opens on a far month each time.
        for (const int month : {0, 11, 5, 6, 2, 9, 1, 10, 3, 8, 4, 7}) {
            SCOPED_TRACE("hand " + std::to_string(static_cast<int>(hand)) + ", month " + std::to_string(month + 1));
            Pick(month, hand);
            EXPECT_FALSE(Month().isExpanded());
            EXPECT_EQ(Month().value(), month);
            GameObject* caption = Shown("Caption");
            const TextLabel* captionText = caption != nullptr ? caption->GetComponent<TextLabel>() : nullptr;
            ASSERT_NE(captionText, nullptr);
            EXPECT_EQ(captionText->text(), Month().options()[static_cast<std::size_t>(month)]);
        }
    }
}

TEST_F(AgeFormByHandTest, ATappedFieldShowsItsCaretWhereTypingGoes) {
    GameObject* day = Shown("DayInputField");
    ASSERT_NE(day, nullptr);
    TapAt(Centre(*day));
    GameObject* caret = nullptr;
    std::vector<Image*> images;
    day->GetComponentsInChildren(images, true);
    for (Image* image : images) {
        if (image->gameObject().name() == "Caret") caret = &image->gameObject();
    }
    ASSERT_NE(caret, nullptr);
    Input::InjectText("2");
    Frames(2, kDt);
    auto* image = caret->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(image->enabled() && caret->activeInHierarchy()) << "typing leaves the caret solid";
    const Rect field = OnScreen(*day);
    const Vector2 at = Centre(*caret);
    EXPECT_TRUE(field.Contains(at)) << "the caret sits in its field";
    // After the typed digit, which the field centres: right of the middle, not at the left edge.
    EXPECT_GT(at.x, field.center().x);
    EXPECT_LT(at.x, field.center().x + field.width * 0.25f);
}

}  // namespace
}  // namespace bs
