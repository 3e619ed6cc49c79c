#include "world/LoadSceneController.h"

#include "platform/ui/Image.h"

#include "support/EngineFixture.h"

#include <optional>

namespace bs::test {
namespace {

class LoadSceneControllerTest : public EngineTest {
protected:
    /// "Game" takes `loadSeconds` of preparation; its builder notes when the switch happened.
    void StartWithGameLoadingFor(double loadSeconds) {
        engine.RegisterScene(
            LoadSceneController::kGameSceneName, [this](Scene&) { switchedAt = engine.clock().unscaledTime(); },
            [this, loadSeconds] {
                // The load counts from the first time its progress is asked for, not from
                // registration.
                if (!loadStartedAt) loadStartedAt = engine.clock().unscaledTime();
                // With a load of 6 seconds, 1.5 seconds in gives 0.25; the result is capped at 1.
                // `loadSeconds` must not be zero.
                const double done = (engine.clock().unscaledTime() - *loadStartedAt) / loadSeconds;
                return static_cast<float>(done < 1.0 ? done : 1.0);
            });
        LoadSceneController::RegisterStartupScene(engine);
        engine.LoadScene(LoadSceneController::kStartupSceneName);
        Frames(1);  // the switch to the start-up scene happens at the end of this frame
        startedAt = engine.clock().unscaledTime();
    }

    // Empty means "not yet", which lets a test tell a switch that never came from one at time
    // zero.
    std::optional<double> loadStartedAt;
    std::optional<double> switchedAt;
    double startedAt = 0.0;
};

TEST_F(LoadSceneControllerTest, SwitchesAtTheLaterOfLoadedAndTheMinimumDisplayTime) {
    struct Case {
        double loadSeconds;
        double earliest, latest;  // seconds after the start-up scene came up
    };
    const Case cases[] = {
        {1.0, 4.1, 4.1 + 3.0 / 60.0},  // a quick load still shows the logo for 4.1 s
        {6.0, 6.0, 6.0 + 3.0 / 60.0},  // a slow one switches as soon as it is prepared
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loadSeconds);
        LoadSceneController::Instance = nullptr;
        // Both cases run on one engine. A start time left from the first would make the second
        // load look finished at once.
        loadStartedAt.reset();
        switchedAt.reset();
        StartWithGameLoadingFor(c.loadSeconds);
        // Stops two frames short of the earliest moment, leaving room for frame rounding.
        RunFor(c.earliest - 2.0 / 60.0);
        EXPECT_FALSE(switchedAt) << "switched too early";
        RunFor(0.25);
        ASSERT_TRUE(switchedAt);
        EXPECT_GE(*switchedAt - startedAt, c.earliest - 1.0 / 60.0);
        EXPECT_LE(*switchedAt - startedAt, c.latest);
        Frames(2);
        EXPECT_EQ(engine.Find("LoadSceneController"), nullptr) << "the loader removes itself after the switch";
        EXPECT_EQ(LoadSceneController::Instance, nullptr);
    }
}

TEST_F(LoadSceneControllerTest, TheLogoFadesInOverTheFirstSecondAndAHalf) {
    StartWithGameLoadingFor(1.0);
    Image* logo = LoadSceneController::Instance->makerLogoImage();
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->alpha(), 0.0f) << "hidden at creation";
    // Half of the 1.1 seconds after which the logo must be fully visible.
    RunFor(0.55);
    EXPECT_GT(logo->alpha(), 0.0f);
    EXPECT_LT(logo->alpha(), 1.0f);
    RunFor(0.55 + 1.0 / 60.0);
    EXPECT_FLOAT_EQ(logo->alpha(), 1.0f) << "fully visible 1.1 s after start";
    EXPECT_TRUE(LoadSceneController::Instance->async());
    EXPECT_FALSE(LoadSceneController::Instance->async()->allowSceneActivation()) << "held back until the time is up";
}

TEST_F(LoadSceneControllerTest, FrozenTimeHoldsTheLogoUp) {
    StartWithGameLoadingFor(0.5);
    engine.clock().SetTimeScale(0.0f);
    // Six real seconds outlast both the half-second load, which runs on unscaled time, and the 4.1
    // second minimum, so only the frozen clock can be holding the switch back.
    RunFor(6.0);
    EXPECT_FALSE(switchedAt) << "the minimum display time is scaled time";
    engine.clock().SetTimeScale(1.0f);
    // The frozen seconds did not count, so almost the whole 4.1 seconds must still pass.
    RunFor(4.2);
    EXPECT_TRUE(switchedAt);
}

}  // namespace
}  // namespace bs::test
