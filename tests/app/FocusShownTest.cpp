// Keyboard and pad focus, seen as a player sees it: the focused control wears a ring round its
// edge, the ring follows Tab and the arrows, and a tap leaves no ring behind.
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "world/PlayerFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace bs {
namespace {

// Each test moves the focus by key or tap, then checks the control EventSystem holds as selected
// against the rings the Selectables hold. RingDrawn judges the focused control's ring by its edge
// images and its rectangle, while RingsShown counts rings over all Selectables. Used together they
// catch both a ring in the wrong place and one left behind on a control that lost the focus.
class FocusShownTest : public test::PlayerSceneTest {
protected:
    explicit FocusShownTest(test::RealSceneOptions options = {.pressPlay = false}) : PlayerSceneTest(options) {}
    static Rect OnScreen(const GameObject& g) { return static_cast<const RectTransform&>(g.transform()).worldRect(); }

    /// The focused control's ring is drawn: on, its four edges on, and round the control.
    ::testing::AssertionResult RingDrawn() {
        GameObject* focused = EventSystem::Get().selected();
        if (focused == nullptr) return ::testing::AssertionFailure() << "nothing focused";
        const Selectable* control = focused->GetComponent<Selectable>();
        // A focused object without a Selectable gets a null ring here, so it fails below with a
        // message instead of a crash.
        GameObject* ring = control != nullptr ? control->focusRing() : nullptr;
        if (ring == nullptr || !ring->activeInHierarchy())
            return ::testing::AssertionFailure() << focused->name() << " has no ring";
        std::vector<Image*> edges;
        ring->GetComponentsInChildren(edges);
        int drawn = 0;
        // An edge counts only while its image is enabled and more than half opaque, so a faded
        // ring fails the test for four.
        for (const Image* edge : edges) drawn += edge->enabled() && edge->color().a > 0.5f ? 1 : 0;
        const Rect inner = OnScreen(*focused);
        const Rect outer = OnScreen(*ring);
        // The comparisons are strict on all four sides: a control from x 100 to 200 needs a ring
        // that starts below 100 and ends above 200.
        if (drawn != 4 || outer.xMin() >= inner.xMin() || outer.xMax() <= inner.xMax() || outer.yMin() >= inner.yMin() ||
            outer.yMax() <= inner.yMax()) {
            return ::testing::AssertionFailure() << focused->name() << ": " << drawn << " edges drawn, not round it";
        }
        return ::testing::AssertionSuccess();
    }
    static int RingsShown() {
        int shown = 0;
        for (const Selectable* s : Selectable::all()) shown += s->focusRing() != nullptr ? 1 : 0;
        return shown;
    }
};

TEST_F(FocusShownTest, TheFocusedControlOfTheMenuWearsTheRing) {
    WaitFor(UIType::MainMenu);
    EXPECT_EQ(RingsShown(), 0) << "no ring before the keys are used";
    Press(KeyCode::Tab);
    EXPECT_TRUE(RingDrawn());
    GameObject* first = EventSystem::Get().selected();
    Press(KeyCode::DownArrow);
    // If the focus had not moved, the next check would pass on the first control again and prove
    // nothing.
    ASSERT_NE(EventSystem::Get().selected(), first);
    EXPECT_TRUE(RingDrawn()) << "the ring follows the focus";
    EXPECT_EQ(RingsShown(), 1) << "one ring on the screen";
}

class FocusShownOnTheFormTest : public FocusShownTest {
protected:
    FocusShownOnTheFormTest() : FocusShownTest({.pressPlay = false, .build = Application::BuildKind::Publish}) {}
};

TEST_F(FocusShownOnTheFormTest, ATapShowsNoRingAndTabBringsItBack) {
    GameObject* day = Shown("DayInputField");
    ASSERT_NE(day, nullptr) << "a first start opens on the birth-date form";
    TapAt(OnScreen(*day).center());
    // The tap did focus the field, so the zero below means focus without a ring, not a missed tap.
    EXPECT_EQ(EventSystem::Get().selected(), day);
    EXPECT_EQ(RingsShown(), 0) << "the player sees what they touched";
    Press(KeyCode::Return);  // ends the edit
    Press(KeyCode::Tab);
    EXPECT_NE(EventSystem::Get().selected(), day);
    EXPECT_TRUE(RingDrawn());
    EXPECT_EQ(RingsShown(), 1);
}

}  // namespace
}  // namespace bs
