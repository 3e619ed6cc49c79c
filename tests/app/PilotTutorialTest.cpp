// The pilot meets a first run's tutorial as a new player does: it turns every page with the button
// beside them, then taps into play.
#include "AutoPilot.h"
#include "ui/run/UITutorial.h"
#include "world/RealSceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace bs {
namespace {

class PilotTutorialTest : public test::RealSceneTest {
protected:
    PilotTutorialTest() : RealSceneTest(test::RealSceneOptions{.autoplay = true, .tutorial = true}) {}
    // Input outlives the engine: the pilot's finger must not stay down for the next test.
    ~PilotTutorialTest() override { Input::InjectTouchUp(app::AutoPilot::kFinger, {}); }
};

TEST_F(PilotTutorialTest, LeafsThroughEveryPageIntoTheFirstRun) {
    const UITutorial& tutorial = test::Need(UIController::Get().UITutorial());
    int furthest = -1;
    for (int i = 0; i < 3000 && world->GameState() != State::GamePlaying; ++i) {
        if (UIController::Get().ActiveUI() == UIType::Tutorial)
            furthest = std::max(furthest, tutorial.CurrentTutorialPageIndex());
        Frames(1, kDt);
    }
    ASSERT_EQ(world->GameState(), State::GamePlaying) << "the pilot never got past the tutorial";
    EXPECT_EQ(UIController::Get().TimesOpened(UIType::Tutorial), 1);
    EXPECT_EQ(furthest, tutorial.MaxTutorialPages() - 1) << "it closed the tutorial before its last page";
}

}  // namespace
}  // namespace bs
