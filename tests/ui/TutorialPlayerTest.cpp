// The tutorial as a new player meets it in the real game scene: over the first run of a launch,
// page by page with the buttons beside the pages, into play with its close button; never again in
// that launch, and never once the options' switch is off.
#include "animation/GraphicAnimators.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "ui/kit/UIScrollRectSnapScroll.h"
#include "ui/run/UITutorial.h"
#include "world/PlayerFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace bs {
namespace {

using T = UIType;

class TutorialPlayerTest : public test::PlayerSceneTest {
protected:
    TutorialPlayerTest() : PlayerSceneTest({.pressPlay = false, .tutorial = true}) {}

    UITutorial& Tutorial() { return test::Need(UI().UITutorial()); }
};

// The first run stops on the tutorial's first page with play frozen; the pages turn by the buttons
// and the close button lets the run start. The next run of the launch goes straight to play.
TEST_F(TutorialPlayerTest, TheFirstRunOpensOnTheFirstPageAndThePlayerLeafsIntoPlay) {
    WaitFor(T::MainMenu);
    Tap("PlayButton");
    WaitFor(T::Tutorial);
    EXPECT_EQ(Tutorial().CurrentTutorialPageIndex(), 0);
    EXPECT_EQ(Tutorial().MaxTutorialPages(), 4);
    const UIScrollRectSnapScroll& pager = test::Need(Tutorial().SnapScroll());
    EXPECT_EQ(pager.CurrentPage(), 0);
    const GameObject& first = test::Need(Tutorial().TutorialPageList().at(0).get());
    EXPECT_NE(test::Need(first.GetComponentInChildren<TextLabel>()).text().find("to steer the hero"), std::string::npos)
        << "the first page: the stick";
    EXPECT_EQ(Time::timeScale(), 0.0f);
    RunFor(2.0, kDt);
    EXPECT_NE(world->GameState(), State::GamePlaying) << "the run waits under the tutorial";

    Press(KeyCode::Escape);
    EXPECT_EQ(UI().ActiveUI(), T::Tutorial) << "the back key does not close it";
    for (int page = 1; page < Tutorial().MaxTutorialPages(); ++page) {
        Tap("NextPage");
        EXPECT_EQ(Tutorial().CurrentTutorialPageIndex(), page);
        EXPECT_EQ(pager.CurrentPage(), page);
    }
    Tap("PreviousPage");
    EXPECT_EQ(Tutorial().CurrentTutorialPageIndex(), 2);

    Tap("BackButton");
    WaitFor(T::Game);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    PlayUntilTheRunStarts();
    EXPECT_EQ(Tutorial().CurrentTutorialPageIndex(), 0) << "back on its first page for next time";

    Die();
    for (int i = 0; i < 600 && UI().ActiveUI() != T::GameOver; ++i) {
        if (UI().ActiveUI() == T::GameContinue && Control("NoButton") != nullptr) Tap("NoButton");
        Frames(1, kDt);
    }
    WaitFor(T::GameOver);
    CloseAnyInterstitial();
    Tap("PlayAgainButton");
    WaitFor(T::Game);
    PlayUntilTheRunStarts();
    EXPECT_EQ(UI().TimesOpened(T::Tutorial), 1);
}

// Each page's pictures move while it is the page shown, on real time although the game's clock
// stands still under the tutorial: the hero steps, the ghost swells, the bat rocks, the bone
// spins, the HUD's coin beats and the worth beside it blinks; a page turned away rests.
TEST_F(TutorialPlayerTest, EachPagesPicturesMoveWhileItShows) {
    WaitFor(T::MainMenu);
    Tap("PlayButton");
    WaitFor(T::Tutorial);
    auto rect = [this](const char* name) -> RectTransform& {
        return static_cast<RectTransform&>(test::Need(OnScreen(name)).transform());
    };
    const auto* step = test::Need(OnScreen("Hero")).GetComponent<UIImageSpriteAnimator>();
    ASSERT_NE(step, nullptr);
    EXPECT_TRUE(step->animating()) << "the first page's hero steps";

    Tap("NextPage");
    RunFor(0.25, kDt);
    EXPECT_FALSE(step->animating()) << "a page turned away rests";
    const float ghost = rect("Ghost").sizeDelta().x;
    const float bat = rect("Bat").localEulerAngles().z;
    const float bone = rect("Bone").localEulerAngles().z;
    RunFor(0.15, kDt);
    EXPECT_NE(rect("Ghost").sizeDelta().x, ghost) << "the ghost swells";
    EXPECT_NE(rect("Bat").localEulerAngles().z, bat) << "the bat rocks";
    EXPECT_NE(rect("Bone").localEulerAngles().z, bone) << "the bone spins";

    Tap("NextPage");
    RunFor(0.1, kDt);
    EXPECT_GT(rect("CoinIcon").localScale().x, 1.0f) << "the coin beats";
    const TextLabel& worth = test::Need(test::Need(OnScreen("Worth")).GetComponent<TextLabel>());
    EXPECT_LT(worth.alpha(), 1.0f) << "the worth blinks";
    EXPECT_EQ(Time::timeScale(), 0.0f) << "all of it with the game's clock stopped";
}

/// Taps on the options' tutorial switch before the first run.
class TutorialSwitchTest : public TutorialPlayerTest, public ::testing::WithParamInterface<int> {};

// The switch, tapped on the options screen, is what the first run honours, and it is kept in the
// save: off after one tap, on again after a second.
TEST_P(TutorialSwitchTest, TheFirstRunHonoursTheOptionsSwitch) {
    const int taps = GetParam();
    const bool on = taps % 2 == 0;
    WaitFor(T::MainMenu);
    Tap("OptionsButton");
    WaitFor(T::Options);
    const Toggle& toggle = test::Need(test::Need(Shown("Tutorial")).GetComponentInChildren<Toggle>());
    ASSERT_TRUE(toggle.isOn());
    const Vector3 at = toggle.transform().position();
    for (int i = 0; i < taps; ++i) TapAt({at.x, at.y});
    EXPECT_EQ(toggle.isOn(), on);
    Tap("BackButton");
    WaitFor(T::MainMenu);
    EXPECT_EQ(save->SaveGameData().TutorialEnabled, on);

    Tap("PlayButton");
    RunFor(1.0, kDt);
    EXPECT_EQ(UI().ActiveUI(), on ? T::Tutorial : T::Game);
    EXPECT_EQ(UI().TimesOpened(T::Tutorial), on ? 1 : 0);
    if (on) Tap("BackButton");
    PlayUntilTheRunStarts();
}

INSTANTIATE_TEST_SUITE_P(Taps, TutorialSwitchTest, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace bs
