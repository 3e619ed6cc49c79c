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

using test::Hand;

class AgeFormByHandTest : public test::PlayerSceneTest {
protected:
    AgeFormByHandTest() : PlayerSceneTest({.pressPlay = false, .build = Application::BuildKind::Publish}) {}
};

TEST_F(AgeFormByHandTest, EveryMonthCanBeGivenByFingerWheelAndKeys) {
    ASSERT_NE(Shown("MonthDropdown"), nullptr) << "a first start opens on the birth-date form";
    for (const Hand hand : {Hand::Finger, Hand::Wheel, Hand::Keys}) {
        // Through the year and back, so the list opens on a far month each time.
        for (const int month : {0, 11, 5, 6, 2, 9, 1, 10, 3, 8, 4, 7}) {
            SCOPED_TRACE("hand " + std::to_string(static_cast<int>(hand)) + ", month " + std::to_string(month + 1));
            PickMonth(month, hand);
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
    const Rect field = OnScreenRect(*day);
    const Vector2 at = Centre(*caret);
    EXPECT_TRUE(field.Contains(at)) << "the caret sits in its field";
    // After the typed digit, which the field centres: right of the middle, not at the left edge.
    EXPECT_GT(at.x, field.center().x);
    EXPECT_LT(at.x, field.center().x + field.width * 0.25f);
}

}  // namespace
}  // namespace bs
