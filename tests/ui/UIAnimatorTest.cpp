#include "app/GameProcess.h"
#include "platform/core/Clock.h"
#include "platform/tween/Tween.h"
#include "support/TempDir.h"
#include "ui/ScreenFixture.h"
#include "ui/kit/UIAction.h"

#include "support/Need.h"
#include "ui/menus/UIMainMenu.h"
#include "ui/menus/UIOptions.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace bs {
namespace {

using test::Need;

using Display = UIAnimator::DisplayAnimationType;
using Hide = UIAnimator::HideAnimationType;

/// The options screen's animator over the real scene, with play frozen as under the pause screen.
class UIAnimatorTest : public test::ScreenTest {
protected:
    UIAnimatorTest() { Time::SetTimeScale(0.0f); }

    UIAnimator& animator = *ui->UIOptions()->Animator();
    RectTransform& panel = *animator.UIRect();
};

const Vector3 kOne{1.0f, 1.0f, 1.0f};
const Vector3 kZero{};

TEST_F(UIAnimatorTest, EveryDisplayTypeStartsOffOrSmallAndEndsCentredAtFullSizeWhilePlayIsFrozen) {
    struct Case {
        Display type;
        Vector3 startPosition;
        Vector3 startScale;
    };
    const float d = animator.offscreenDistance;
    const std::vector<Case> cases = {
        {Display::TopToCenter, {0.0f, d, 0.0f}, kOne},       {Display::RightToCenter, {d, 0.0f, 0.0f}, kOne},
        {Display::BottomToCenter, {0.0f, -d, 0.0f}, kOne},   {Display::LeftToCenter, {-d, 0.0f, 0.0f}, kOne},
        {Display::ScaleSmallToNormalAtCenter, kZero, kZero}, {Display::ScaleBigToNormalAtCenter, kZero, {2.0f, 2.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        panel.SetLocalScale({0.0f, 0.0f, 0.0f});  // as a scale-type hide leaves it
        panel.SetAnchoredPosition({123.0f, 45.0f, 0.0f});
        animator.displayAnimation = c.type;
        animator.DisplayAnimation();
        EXPECT_EQ(panel.anchoredPosition(), c.startPosition);
        EXPECT_EQ(panel.localScale(), c.startScale);
        Frames(4);  // a few frames in: moving on real time although the time scale is 0
        EXPECT_NE(panel.anchoredPosition() == c.startPosition && panel.localScale() == c.startScale, true);
        RunFor(animator.displayDuration + 0.05);
        EXPECT_EQ(panel.anchoredPosition(), kZero);
        EXPECT_EQ(panel.localScale(), kOne);
    }
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(UIAnimatorTest, EveryHideTypeEndsOffOrInvisibleWhilePlayIsFrozen) {
    struct Case {
        Hide type;
        Vector3 endPosition;
        Vector3 endScale;
    };
    const float d = animator.offscreenDistance;
    const std::vector<Case> cases = {
        {Hide::CenterToTop, {0.0f, d, 0.0f}, kOne},
        {Hide::CenterToRight, {d, 0.0f, 0.0f}, kOne},
        {Hide::CenterToBottom, {0.0f, -d, 0.0f}, kOne},
        {Hide::CenterToLeft, {-d, 0.0f, 0.0f}, kOne},
        {Hide::ScaleNormalToSmallAtCenter, kZero, kZero},
        {Hide::ScaleNormalToBigAtCenter, kZero, kZero},  // grows to double, then vanishes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        panel.SetLocalScale(kOne);
        panel.SetAnchoredPosition(kZero);
        animator.hideAnimation = c.type;
        panel.SetUICulled(false);
        animator.HideAnimation();
        EXPECT_EQ(panel.anchoredPosition(), kZero);
        EXPECT_EQ(panel.localScale(), kOne);
        if (c.type == Hide::ScaleNormalToBigAtCenter) {
            RunFor(animator.hideDuration * 0.9);
            EXPECT_GT(panel.localScale().x, 1.5f);
            EXPECT_EQ(panel.localScale().z, 1.0f);
        }
        EXPECT_FALSE(panel.uiCulled());  // seen going
        RunFor(animator.hideDuration + 0.05);
        EXPECT_EQ(panel.anchoredPosition(), c.endPosition);
        EXPECT_EQ(panel.localScale(), c.endScale);
        EXPECT_TRUE(panel.uiCulled());  // gone: the UI walks skip it
    }
}

TEST_F(UIAnimatorTest, TheDefaultsGrowADialogWithAnOvershootAndShrinkItFaster) {
    const UIAnimator defaults;
    EXPECT_EQ(defaults.displayAnimation, Display::ScaleSmallToNormalAtCenter);
    EXPECT_EQ(defaults.hideAnimation, Hide::ScaleNormalToSmallAtCenter);
    EXPECT_FLOAT_EQ(defaults.displayDuration, 0.14f);
    EXPECT_FLOAT_EQ(defaults.hideDuration, 0.09f);
    animator.displayAnimation = Display::ScaleSmallToNormalAtCenter;
    animator.DisplayAnimation();
    float largest = 0.0f;
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        largest = std::max(largest, panel.localScale().x);
    }
    EXPECT_GT(largest, 1.0f);  // OutBack overshoots before it settles
    EXPECT_EQ(panel.localScale(), kOne);
}

/// A hide still running must not undo the display that follows it (its delayed vanish least of all).
TEST_F(UIAnimatorTest, ADisplayRightAfterAHideWins) {
    animator.hideAnimation = Hide::ScaleNormalToBigAtCenter;
    animator.displayAnimation = Display::RightToCenter;
    animator.HideAnimation();
    Frames(1);
    animator.DisplayAnimation();
    RunFor(0.5);
    EXPECT_EQ(panel.anchoredPosition(), kZero);
    EXPECT_EQ(panel.localScale(), kOne);
    EXPECT_FALSE(panel.uiCulled());  // the hide's end never came to put it away
}

/// The instant forms too: a transition still running must not undo them, drawn or put away.
TEST_F(UIAnimatorTest, TheInstantFormsOutlastAnyTransitionStillRunning) {
    for (const Hide hide : {Hide::CenterToLeft, Hide::ScaleNormalToSmallAtCenter, Hide::ScaleNormalToBigAtCenter}) {
        SCOPED_TRACE(static_cast<int>(hide));
        animator.DisplayUI();
        panel.SetLocalScale(kOne);
        animator.hideAnimation = hide;
        animator.HideAnimation();
        Frames(1);
        animator.DisplayUI();
        RunFor(0.5);
        EXPECT_EQ(panel.anchoredPosition(), kZero);
        EXPECT_FALSE(panel.uiCulled());
    }
    animator.displayAnimation = Display::TopToCenter;
    animator.DisplayAnimation();
    Frames(1);
    animator.HideUI();
    EXPECT_TRUE(panel.uiCulled());
    RunFor(0.5);
    EXPECT_EQ(panel.anchoredPosition(), (Vector3{0.0f, -animator.offscreenDistance, 0.0f}));
    EXPECT_TRUE(panel.uiCulled());
}

TEST_F(UIAnimatorTest, TheBackgroundGoesBehindTheScreenAndAwayAtOnce) {
    RectTransform& background = *animator.BackgroundRect();
    animator.DisplayBackgroundAnimation();
    EXPECT_EQ(background.parent(), &animator.transform());
    EXPECT_EQ(animator.transform().GetChild(0), &background);
    EXPECT_EQ(background.anchoredPosition(), kZero);
    EXPECT_TRUE(Need(animator.BackgroundButton()).interactable());
    EXPECT_EQ(animator.UIRect(), &panel);  // the content is still what moves

    animator.HideBackgroundAnimation();
    EXPECT_EQ(background.parent(), &animator.transform());  // stays until another screen takes it
    EXPECT_EQ(background.anchoredPosition(), (Vector3{0.0f, -animator.offscreenDistance, 0.0f}));
    EXPECT_FALSE(Need(animator.BackgroundButton()).interactable());

    // The instant forms still find the content panel, not the background now drawn first.
    animator.DisplayUI();
    EXPECT_EQ(panel.anchoredPosition(), kZero);
    EXPECT_EQ(background.anchoredPosition().y, -animator.offscreenDistance);
    animator.DisplayUIAndHideOthers();
    EXPECT_EQ(panel.anchoredPosition(), kZero);
    EXPECT_LT(ui->UIMainMenu()->Animator()->UIRect()->anchoredPosition().y, -1000.0f);
}

/// The designers' way in: every screen opens from launch by its route, over a run where it needs one.
TEST_F(UIAnimatorTest, TheScreenOpenerReachesEveryScreen) {
    Time::SetTimeScale(1.0f);
    for (int i = 1; i < kUITypeCount; ++i) {
        const auto type = static_cast<UIType>(i);
        SCOPED_TRACE(UITypeName(type));
        BackToLaunch();
        RatePromptDue(type == UIType::RateGame);
        ui->UIPause()->SetPause(true);
        GameObject* g = scene().CreateObject("ScreenOpener");
        auto* opener = g->AddComponent<UIScreenOpener>(type);
        RunFor(1.6);  // pause waits for the run's start animation (1 s) to end
        EXPECT_TRUE(opener->Done());
        EXPECT_EQ(ui->ActiveUI(), type);
        EXPECT_TRUE(Shows(type));
        // Whatever is not on show costs the frame nothing: the UI walks skip it.
        for (int j = 0; j < kUITypeCount; ++j) {
            const auto other = static_cast<UIType>(j);
            if (ui->Screen(other) == nullptr || Shows(other)) continue;
            EXPECT_TRUE(Panel(other).uiCulled()) << UITypeName(other);
        }
        EXPECT_EQ(ScreenNeedsRun(type), RouteToScreen(type).front() == UIType::Game);
        Destroy(g);
        Time::SetTimeScale(1.0f);
    }
    // A step refused for a while (pause during a run's start) is tried again.
    BackToLaunch();
    ui->UIPause()->SetPause(false);
    auto* opener = scene().CreateObject("ScreenOpener")->AddComponent<UIScreenOpener>(UIType::Pause);
    RunFor(0.5);
    EXPECT_EQ(ui->ActiveUI(), UIType::Game);
    ui->UIPause()->SetPause(true);
    RunFor(0.5);
    EXPECT_EQ(ui->ActiveUI(), UIType::Pause);
    EXPECT_TRUE(opener->Done());
}

// The first run of a launch brings the tutorial: a look at another screen of the run closes it and
// goes on, while a look at the tutorial stays on it.
TEST_F(UIAnimatorTest, TheScreenOpenerGoesPastTheFirstRunsTutorial) {
    Time::SetTimeScale(1.0f);
    ui->UIPause()->SetPause(true);
    save->SaveGameData().TutorialEnabled = true;
    for (const UIType type : {UIType::Game, UIType::Pause, UIType::GameOver, UIType::Tutorial}) {
        SCOPED_TRACE(UITypeName(type));
        BackToLaunch();
        game->ResetGameCounters();
        const int tutorials = ui->TimesOpened(UIType::Tutorial);
        GameObject* g = scene().CreateObject("ScreenOpener");
        auto* opener = g->AddComponent<UIScreenOpener>(type);
        RunFor(1.6);
        EXPECT_TRUE(opener->Done());
        EXPECT_EQ(ui->ActiveUI(), type);
        EXPECT_EQ(ui->TimesOpened(UIType::Tutorial), tutorials + 1) << "the first run's tutorial came once";
        Destroy(g);
        Time::SetTimeScale(1.0f);
    }
}

TEST(ScreenOptionTest, TheProgramOpensAKnownScreenAndRefusesUnknownNamesAndPublishBuilds) {
    test::TempDir dir;
    const std::string data = " --data-dir " + dir.file("data");
    const std::string shot = dir.file("pause.png");
    const auto known = test::RunBuiltGame("--headless --screen Pause --frames 120 --screenshot " + shot + data);
    EXPECT_EQ(known.status, 0) << known.output;
    EXPECT_TRUE(std::filesystem::exists(shot));

    const auto unknown = test::RunBuiltGame("--headless --screen Paused --frames 1" + data);
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.output.find("Game, MainMenu, Options"), std::string::npos) << unknown.output;
    EXPECT_NE(unknown.output.find("Confirm, Info"), std::string::npos) << unknown.output;
    EXPECT_EQ(test::RunBuiltGame("--headless --screen Display --frames 1" + data).status, 2);

    const auto publish = test::RunBuiltGame("--headless --build publish --screen Pause --frames 1" + data);
    EXPECT_EQ(publish.status, 2);
    EXPECT_NE(publish.output.find("--screen is not available in publish builds"), std::string::npos) << publish.output;
}

// The continue offer opens from the command line on every platform, phones included, where it
// waits for its video instead of being spent and walking round into new runs.
TEST(ScreenOptionTest, TheContinueOfferOpensOnEveryPlatform) {
    for (const char* platform : {"android", "iphone", "editor"}) {
        SCOPED_TRACE(platform);
        test::TempDir dir;
        const auto run = test::RunBuiltGame(std::string("--headless --screen GameContinue --frames 240 --platform ") + platform +
                                            " --data-dir " + dir.file("data") + " --summary " + dir.file("s.json"));
        ASSERT_EQ(run.status, 0) << run.output;
        std::ifstream in(dir.file("s.json"));
        const auto summary = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(summary.is_discarded()) << run.output;
        EXPECT_EQ(summary["screens"]["GameContinue"], 1) << summary.dump();
        EXPECT_EQ(summary["screens"]["GameOver"], 0) << summary.dump();
        EXPECT_EQ(summary["screens"]["Game"], 1) << "one run: " << summary.dump();
    }
}

}  // namespace
}  // namespace bs
