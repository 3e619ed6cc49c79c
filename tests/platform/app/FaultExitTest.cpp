// The named-step exit that the purchase kill tests rely on: the step and the count it is asked
// for, and never in a publish build.
#include "platform/app/Application.h"
#include "platform/app/FaultExit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <unistd.h>

namespace bs {
namespace {

/// Runs steps a, b, b, b in a fresh process asked to exit at `wanted` in a `build`; ends with
/// status 0 when no step ended it.
void WalkSteps(const char* wanted, Application::BuildKind build) {
    setenv("BLADESPIRE_EXIT_AT", wanted, 1);
    Application::SetBuildKind(build);
    for (const char* step : {"step-a", "step-b", "step-b", "step-b"}) FaultExit::At(step);
    _exit(0);
}

TEST(FaultExitTest, EndsAtTheNamedStepOnlyInDebugAndQABuilds) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process reads the variable afresh
    using B = Application::BuildKind;
    struct Case {
        const char* wanted;
        B build;
        int status;
        const char* said;
    };
    const Case cases[] = {
        {"step-a", B::Debug, FaultExit::kStatus, "exiting at step-a"},
        {"step-b:3", B::QA, FaultExit::kStatus, "exiting at step-b"},
        {"step-b:4", B::Debug, 0, ""},  // reached three times only
        {"step-b:0", B::Debug, 0, ""},  // not a count
        {"step-b:x", B::Debug, 0, ""},
        {"step-c", B::Debug, 0, ""},
        {"step-a", B::Publish, 0, ""},  // a player's build never reads it
    };
    for (const Case& c : cases) {
        EXPECT_EXIT(WalkSteps(c.wanted, c.build), ::testing::ExitedWithCode(c.status), c.said) << c.wanted;
    }
}

}  // namespace
}  // namespace bs
