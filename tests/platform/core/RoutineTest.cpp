/*
 * Starts coroutines on a component, steps the engine frame by frame and checks when they resume,
 * what ends them and what gets logged. The coroutine bodies write into counters and vectors that
 * live in the test, which reads them back after Frames or RunFor. Starting a routine already runs
 * it to its first wait, so an endless counter stands one above the number of frames stepped. The
 * later cases turn to the wait conditions themselves, which may stop, deactivate, destroy or throw
 * while the engine is asking them.
 */
#include "platform/core/Engine.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace bs {
namespace {

using test::EngineTest;

class Host : public Component {};

class RoutineTest : public EngineTest {
protected:
    // Initialised after the EngineTest base is built, so scene() can already be used here.
    Host* host = scene().CreateObject("Host")->AddComponent<Host>();
};

// Endless on purpose: it stops counting when something from outside ends it. The reference stays a
// reference inside the coroutine, so the int must outlive the last resume.
Routine Count(int& counter) {
    for (;;) {
        ++counter;
        co_await NextFrame{};
    }
}

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenOncePerFrame) {
    int counter = 0;
    host->StartRoutine(Count(counter));
    EXPECT_EQ(counter, 1);
    Frames(3);
    EXPECT_EQ(counter, 4);
}

// Waits on scaled time but stamps unscaled time, so the stamp shows how long the wait really took,
// pauses included.
Routine ScaledThenReal(std::vector<double>& stamps) {
    co_await WaitForSeconds{1.0f};
    stamps.push_back(Time::unscaledTime());
}

Routine RealOnly(std::vector<double>& stamps) {
    co_await WaitForSecondsRealtime{1.0f};
    stamps.push_back(Time::unscaledTime());
}

// Both routines start at time 0 with the scale at 0. The real one is due at 1.0; the scaled one
// makes no progress during the first 2 seconds, then needs 1 more, so it stamps 3.0. The tolerance
// of 0.021 allows for one frame of 0.02.
TEST_F(RoutineTest, ScaledWaitsFreezeAtTimeScaleZeroRealWaitsDoNot) {
    std::vector<double> scaled;
    std::vector<double> real;
    engine.clock().SetTimeScale(0.0f);
    host->StartRoutine(ScaledThenReal(scaled));
    host->StartRoutine(RealOnly(real));
    RunFor(2.0, 0.02f);
    EXPECT_TRUE(scaled.empty());
    ASSERT_EQ(real.size(), 1u);
    EXPECT_NEAR(real[0], 1.0, 0.021);
    engine.clock().SetTimeScale(1.0f);
    RunFor(1.1, 0.02f);
    ASSERT_EQ(scaled.size(), 1u);
    EXPECT_NEAR(scaled[0], 3.0, 0.021);
}

TEST_F(RoutineTest, WaitForSecondsResumesOnTheFrameItsTimeIsReached) {
    std::vector<double> stamps;
    host->StartRoutine(ScaledThenReal(stamps));
    // 49 frames of 0.02 make 0.98, just short of the wait; the 50th reaches 1.0 and must resume it
    // in that same frame, not the next.
    Frames(49, 0.02f);
    EXPECT_TRUE(stamps.empty());
    Frames(1, 0.02f);
    ASSERT_EQ(stamps.size(), 1u);
    EXPECT_NEAR(stamps[0], 1.0, 1e-6);
}

Routine WaitFor(bool& flag, bool& reached) {
    co_await WaitUntil{[&flag] { return flag; }};
    reached = true;
}

TEST_F(RoutineTest, WaitUntilChecksEachFrame) {
    bool flag = false;
    bool reached = false;
    host->StartRoutine(WaitFor(flag, reached));
    Frames(5);
    EXPECT_FALSE(reached);
    flag = true;
    Frames(1);
    EXPECT_TRUE(reached);
}

Routine Inner(std::vector<int>& trace) {
    trace.push_back(1);
    co_await NextFrame{};
    trace.push_back(2);
}

// Awaiting another Routine runs it in place: 0 and 1 are pushed during StartRoutine, and in the
// next frame 2 is followed at once by 3, with no extra frame lost on the return to the caller.
Routine Outer(std::vector<int>& trace) {
    trace.push_back(0);
    co_await Inner(trace);
    trace.push_back(3);
}

TEST_F(RoutineTest, NestedRoutineRunsInsideItsCaller) {
    std::vector<int> trace;
    host->StartRoutine(Outer(trace));
    EXPECT_EQ(trace, (std::vector<int>{0, 1}));
    Frames(1);
    EXPECT_EQ(trace, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(RoutineTest, StopByHandleAndStopAll) {
    int a = 0;
    int b = 0;
    RoutineHandle ha = host->StartRoutine(Count(a));
    host->StartRoutine(Count(b));
    host->StopRoutine(ha);
    Frames(2);
    // Each counted 1 on starting; the stopped one stays there while the other adds 2 frames, which
    // shows that a handle stops its own routine and not its neighbours.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
    host->StopAllRoutines();
    Frames(2);
    EXPECT_EQ(b, 3);
}

TEST_F(RoutineTest, RoutineEndsWhenItsObjectIsDeactivatedOrDestroyed) {
    int counter = 0;
    host->StartRoutine(Count(counter));
    host->gameObject().SetActive(false);
    host->gameObject().SetActive(true);
    Frames(2);
    EXPECT_EQ(counter, 1);  // reactivation does not revive it

    GameObject* other = scene().CreateObject("Other");
    auto* h2 = other->AddComponent<Host>();
    int second = 0;
    h2->StartRoutine(Count(second));
    Destroy(other);
    Frames(3);
    EXPECT_EQ(second, 2);  // resumed in the frame of the destroy, then gone
}

TEST_F(RoutineTest, DisablingTheComponentKeepsItsRoutinesRunning) {
    int counter = 0;
    host->StartRoutine(Count(counter));
    host->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(counter, 3);
}

// The stop arrives while the body is still running inside StartRoutine. The body carries on to its
// next co_await and is not resumed from there, so the second increment is not reached.
Routine StopsItself(Component& owner, int& counter) {
    ++counter;
    owner.StopAllRoutines();
    co_await NextFrame{};
    ++counter;
}

TEST_F(RoutineTest, ARoutineMayStopItself) {
    int counter = 0;
    host->StartRoutine(StopsItself(*host, counter));
    Frames(2);
    EXPECT_EQ(counter, 1);
}

Routine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("inside");
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineAndIsReported) {
    host->StartRoutine(Throws());
    // The throw comes in the first frame; the two further frames show that it is logged once and
    // the routine is not run again.
    Frames(3);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].type, PlatformLog::Type::Exception);
    EXPECT_EQ(log[0].message, "std::runtime_error: inside");
}

// A wait condition is a callback like any other: it may end the very routine that waits on it.
RoutineHandle gWaiting;

struct ConditionCase {
    const char* name;
    bool until;  // WaitUntil, else WaitWhile
    void (*act)(Host& host);
    // 0 where the condition ends the routine at once, 1 where destruction is deferred to the end
    // of the frame.
    int resumes;  // how often the routine goes on past its wait
};

void PrintTo(const ConditionCase& c, std::ostream* os) { *os << c.name; }

Routine WaitsOn(bool until, void (*act)(Host&), Host& host, int& resumes) {
    // The condition answers "go on" every time, after doing its harm.
    if (until) {
        co_await WaitUntil{[act, &host] {
            act(host);
            return true;
        }};
    } else {
        co_await WaitWhile{[act, &host] {
            act(host);
            return false;
        }};
    }
    ++resumes;
}

class ConditionTest : public RoutineTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(ConditionTest, AConditionThatEndsItsOwnRoutineIsNeverResumedAfterwards) {
    const ConditionCase& c = GetParam();
    int resumes = 0;
    // The condition that stops by handle reads gWaiting, so this assignment has to come before the
    // first check, which happens in a later frame.
    gWaiting = host->StartRoutine(WaitsOn(c.until, c.act, *host, resumes));
    Handle<Host> alive = host;
    Frames(3);
    EXPECT_EQ(resumes, c.resumes);
    // Empty in the cases that destroy the component or its object. For the others, reactivating
    // must not bring the ended routine back.
    if (alive) {
        alive->gameObject().SetActive(true);
        Frames(2);
        EXPECT_EQ(resumes, c.resumes);
    }
    EXPECT_TRUE(log.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConditionTest,
    ::testing::Values(ConditionCase{"UntilDeactivatesItsObject", true, [](Host& h) { h.gameObject().SetActive(false); }, 0},
                      ConditionCase{"WhileDeactivatesItsObject", false, [](Host& h) { h.gameObject().SetActive(false); }, 0},
                      ConditionCase{"UntilStopsAllItsRoutines", true, [](Host& h) { h.StopAllRoutines(); }, 0},
                      ConditionCase{"WhileStopsItselfByHandle", false, [](Host& h) { h.StopRoutine(gWaiting); }, 0},
                      // Destruction waits for the end of the frame: the routine goes on once in this one.
                      ConditionCase{"UntilDestroysItsComponent", true, [](Host& h) { Destroy(&h); }, 1},
                      ConditionCase{"WhileDestroysItsObject", false, [](Host& h) { Destroy(&h.gameObject()); }, 1}),
    [](const auto& param) { return std::string(param.param.name); });

Routine WaitsOnAThrow(bool until) {
    if (until) {
        // The explicit bool is needed: a body that just throws would be deduced as returning void,
        // which is no condition.
        co_await WaitUntil{[]() -> bool { throw std::runtime_error("bad until"); }};
    } else {
        co_await WaitWhile{[]() -> bool { throw std::runtime_error("bad while"); }};
    }
}

TEST_F(RoutineTest, AConditionThatThrowsIsReportedEndsItsRoutineAndTheFramesGoOn) {
    int counter = 0;
    host->StartRoutine(WaitsOnAThrow(true));
    host->StartRoutine(WaitsOnAThrow(false));
    host->StartRoutine(Count(counter));
    EXPECT_NO_THROW(Frames(3));
    // 1 at the start plus 3 frames: this routine was started after the two that throw, so their
    // exceptions did not cut the frame short for it.
    EXPECT_EQ(counter, 4);
    ASSERT_EQ(log.size(), 2U);  // once each: a routine whose wait threw is over
    EXPECT_EQ(log[0].type, PlatformLog::Type::Exception);
    EXPECT_EQ(log[0].message, "std::runtime_error: bad until");
    // rfind with position 0 is a prefix test: the trace must begin with the component type, the
    // kind of wait and the object's name.
    EXPECT_EQ(log[0].trace.rfind("Host.WaitUntil () (at object 'Host')", 0), 0U) << log[0].trace;
    EXPECT_EQ(log[1].message, "std::runtime_error: bad while");
    EXPECT_EQ(log[1].trace.rfind("Host.WaitWhile ()", 0), 0U) << log[1].trace;
}

TEST_F(RoutineTest, CannotStartOnAnInactiveObject) {
    host->gameObject().SetActive(false);
    int counter = 0;
    // Refused before the body runs at all, so even the part ahead of the first wait has no effect
    // and the returned handle tests false.
    EXPECT_FALSE(host->StartRoutine(Count(counter)));
    EXPECT_EQ(counter, 0);
}

}  // namespace
}  // namespace bs
