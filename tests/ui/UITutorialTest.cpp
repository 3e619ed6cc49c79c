/*
 * Tests the tutorial shown over a run: its page markers, the rules for opening it, and what
 * happens on a change of page. DisplayTutorial decides from the option in the record, the display
 * type and the run counter, and an opened tutorial stops game time until it is hidden. Changing
 * the page moves the index, the pager, the enlarged marker and the running animator together.
 * Tests that open it first call InPlay, so that hiding it leads back to the in-game screen.
 */
#include "animation/LoopAnimator.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "ui/kit/UIScrollRectSnapScroll.h"
#include "ui/run/UITutorial.h"

#include "ProgressScreenFixture.h"

#include <stdexcept>

namespace bs::test {
namespace {

// The real tutorial over a run's in-game screen: four pages (stick, doors, coins, shop).
class UITutorialTest : public ProgressScreenTest {
protected:
    UITutorial& tutorial = *ui->UITutorial();
    void InPlay() {
        ui->DisplayUIGame();
        Settle();
    }
    /// The one animator on the page (each page of the game's tutorial carries one).
    LoopAnimator& PageAnimator(int page) {
        // at() throws for a page index outside the list, and the two null checks below end in the
        // same exception for an empty entry or a page without an animator.
        GameObject* p = tutorial.TutorialPageList().at(static_cast<std::size_t>(page)).get();
        LoopAnimator* a = p != nullptr ? p->GetComponentInChildren<LoopAnimator>(true) : nullptr;
        if (a == nullptr) throw std::logic_error("no animator on page " + std::to_string(page));
        return *a;
    }
    UIScrollRectSnapScroll& Pager() {
        UIScrollRectSnapScroll* p = tutorial.SnapScroll();
        if (p == nullptr) throw std::logic_error("no pager");
        return *p;
    }
    Vector3 MarkerScale(int i) const {
        const Image* m = tutorial.TutorialPageIndexArray().at(static_cast<std::size_t>(i)).get();
        return m != nullptr ? m->transform().localScale() : Vector3{};
    }
};

TEST_F(UITutorialTest, FourPagesGetFourMarkersTheCopiesNamedByTheirPage) {
    ASSERT_EQ(tutorial.MaxTutorialPages(), 4);
    // An ASSERT, because the loop below indexes the array without a range check.
    ASSERT_EQ(tutorial.TutorialPageIndexArray().size(), 4u);
    const char* names[] = {"Tutorial Page Selected (2)", "Tutorial Page Selected (3)", "Tutorial Page Selected (4)"};
    // Starts at 1, as the first marker is not a copy. Names count pages from one, so index 1 is
    // "(2)" and index 3 is "(4)".
    for (int i = 1; i < 4; ++i) {
        const Image* m = tutorial.TutorialPageIndexArray()[static_cast<std::size_t>(i)].get();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->gameObject().name(), names[i - 1]);
    }
    EXPECT_EQ(MarkerScale(0), (Vector3{1.4f, 1.4f, 0.0f}));  // the first page's marker is the current one
    EXPECT_EQ(MarkerScale(1), (Vector3{1.0f, 1.0f, 0.0f}));
}

TEST_F(UITutorialTest, WithFirstLaunchItOpensForTheFirstRunOfALaunchOnlyAndNeverWithTheOptionOff) {
    InPlay();
    // FirstLaunch needs a run counter of exactly 1, Always opens even at 10, and the switched-off
    // option overrules both.
    const struct {
        const char* what;
        int runs;
        bool option;
        UITutorial::DisplayType type;
        bool opens;
    } cases[] = {
        {"the first run of the launch", 1, true, UITutorial::DisplayType::FirstLaunch, true},
        {"the second run", 2, true, UITutorial::DisplayType::FirstLaunch, false},
        {"the option off", 1, false, UITutorial::DisplayType::FirstLaunch, false},
        {"always, at the tenth run", 10, true, UITutorial::DisplayType::Always, true},
        {"always, but the option off", 10, false, UITutorial::DisplayType::Always, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The counter is set afresh for each case; without the reset the runs of earlier cases
        // would add up and the third case would not be at run 1.
        game->ResetGameCounters();
        for (int i = 0; i < c.runs; ++i) game->IncrementGamePlayCounter();
        record().TutorialEnabled = c.option;
        tutorial.displayType = c.type;
        tutorial.DisplayTutorial();
        EXPECT_EQ(ui->ActiveUI() == T::Tutorial, c.opens);
        if (c.opens) {
            EXPECT_EQ(Time::timeScale(), 0.0f);  // play stands still under it
            ui->UIHide();
            Settle();
            // Hiding has to start time again, or the run underneath would stay frozen.
            EXPECT_EQ(Time::timeScale(), 1.0f);
        }
        // Holds whether or not the tutorial opened, and gives the next case the same starting
        // screen.
        EXPECT_EQ(ui->ActiveUI(), T::Game);
    }
    // Two of the five cases open the tutorial, and the three refused ones must not be reported.
    EXPECT_EQ(analytics.Count("UITutorial"), 2);
}

TEST_F(UITutorialTest, OnlyTheCurrentPagesAnimatorsRunAndTheMarkersFollowThePage) {
    InPlay();
    game->ResetGameCounters();
    // One run after the reset is the count at which FirstLaunch opens.
    game->IncrementGamePlayCounter();
    tutorial.DisplayTutorial();
    ASSERT_EQ(ui->ActiveUI(), T::Tutorial);
    EXPECT_TRUE(PageAnimator(0).animating());
    EXPECT_FALSE(PageAnimator(1).animating());
    tutorial.NextTutorialPage();
    RunFor(0.1);
    // The tutorial's own index and the pager's page are separate values and have to agree after
    // the move.
    EXPECT_EQ(tutorial.CurrentTutorialPageIndex(), 1);
    EXPECT_EQ(Pager().CurrentPage(), 1);
    EXPECT_FALSE(PageAnimator(0).animating());
    EXPECT_TRUE(PageAnimator(1).animating());
    EXPECT_EQ(MarkerScale(1), (Vector3{1.4f, 1.4f, 0.0f}));
    EXPECT_EQ(MarkerScale(0), (Vector3{1.0f, 1.0f, 0.0f}));
    tutorial.PreviousTutorialPage();
    // Checked with no frame run since the call, so the animators must be switched within
    // PreviousTutorialPage itself.
    EXPECT_TRUE(PageAnimator(0).animating());
    EXPECT_FALSE(PageAnimator(1).animating());

    // The back key leaves it up; closing it comes back to the first page next time.
    tutorial.NextTutorialPage();
    Input::InjectKeyPress(KeyCode::Escape);
    // The injected key needs frames to be handled, or the tutorial would still be up merely
    // because nothing had read the key.
    Frames(2);
    EXPECT_EQ(ui->ActiveUI(), T::Tutorial);
    ui->UIHide();
    Settle();
    // Closed while on page 1, the tutorial is already back at index 0 before it is opened again,
    // with page 1's animator stopped.
    EXPECT_EQ(tutorial.CurrentTutorialPageIndex(), 0);
    EXPECT_FALSE(PageAnimator(1).animating());
}

}  // namespace
}  // namespace bs::test
