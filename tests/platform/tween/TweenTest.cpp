/*
 * Runs tweens in a live engine, frame by frame, and checks what they leave behind: the target's
 * position, scale or colour, the callbacks run, the log and the number of active tweens. The usual
 * path is to create a tween through a static factory, chain its settings, advance a known number
 * of frames and compare with a value worked out by hand. Easing is pinned to linear for each test,
 * so half the time means half the way. The default ease and the active tweens are reached through
 * statics and not through an object the test owns, so tests must leave the former as they found
 * it. Later tests cover targets and callbacks that throw, sequences, and a second engine.
 */
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

#include "TweenFakes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace bs {
namespace {

// Quarter-second frames add up exactly, so "done at 1 s" means exactly four frames.
constexpr float kStep = 0.25f;

class TweenTest : public test::EngineTest {
protected:
    // Set before the test body runs, because a tween takes the default ease at creation. With
    // linear easing the expected values below are plain fractions of the distance.
    TweenTest() { Tween::SetDefaultEase(Ease::Linear); }
    // The default ease is static and would outlast this test, so a fixed value is put back even if
    // the body changed it in between.
    ~TweenTest() override { Tween::SetDefaultEase(Ease::OutQuad); }

    GameObject* Object(const char* name = "Thing") { return scene().CreateObject(name); }
    // Four steps make one second, two make half a second. Since 0.25 has an exact binary form,
    // many checks can use exact equality.
    void Step(int frames = 1) { Frames(frames, kStep); }
};

TEST_F(TweenTest, MovesFromWhereItStandsToTheEndAndCompletesOnce) {
    GameObject* g = Object();
    g->transform().SetPosition({1.0f, 2.0f, 3.0f});
    int completed = 0;
    const Tween t = Tween::Move(g->transform(), {5.0f, 2.0f, -1.0f}, 1.0f).OnComplete([&completed] { ++completed; });
    EXPECT_TRUE(t.IsActive());
    Step(2);
    // Two of four frames is half way: x is 1 + 4 * 0.5 = 3 and z is 3 - 4 * 0.5 = 1.
    EXPECT_EQ(g->transform().position(), Vector3(3.0f, 2.0f, 1.0f));
    Step(2);
    EXPECT_EQ(g->transform().position(), Vector3(5.0f, 2.0f, -1.0f));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
    // Another full second passes to show that a finished tween neither runs its callback again nor
    // stays in the active count.
    Step(4);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, SingleAxisMovesLeaveTheOtherAxesToWhoeverMovesThem) {
    GameObject* g = Object();
    Tween::MoveY(g->transform(), 3.0f, 1.0f);
    Step(2);
    // The y written back is the tween's own half-way 1.5, so only x changes. A single-axis tween
    // that stored the whole position at its start would pull x back to 0 in the next frame.
    g->transform().SetPosition({7.0f, g->transform().position().y, 0.0f});  // the body moves it sideways
    Step(2);
    EXPECT_EQ(g->transform().position(), Vector3(7.0f, 3.0f, 0.0f));
}

TEST_F(TweenTest, ZeroLengthAppliesItsEndAtTheFirstUpdateAndADelayStillHolds) {
    GameObject* a = Object();
    GameObject* b = Object();
    bool done = false;
    // With no length there is no fraction to interpolate. The end value and the callback both come
    // in the first frame, not inside the call that makes the tween.
    Tween::Scale(a->transform(), Vector3{0.0f, 0.0f, 0.0f}, 0.0f).OnComplete([&done] { done = true; });
    // Half a second of delay takes two frames, so after the first one this scale must still be 1.
    Tween::Scale(b->transform(), Vector3{0.0f, 0.0f, 0.0f}, 0.0f).SetDelay(0.5f);
    Step();
    EXPECT_EQ(a->transform().localScale(), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(done);
    EXPECT_EQ(b->transform().localScale(), Vector3(1.0f, 1.0f, 1.0f));
    Step();
    EXPECT_EQ(b->transform().localScale(), Vector3(0.0f, 0.0f, 0.0f));
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
    GameObject* g = Object();
    Tween::MoveX(g->transform(), 10.0f, 1.0f).SetDelay(0.5f);
    Step(1);
    g->transform().SetPosition({6.0f, 0.0f, 0.0f});  // moved while the tween waits
    Step(1);
    EXPECT_EQ(g->transform().position().x, 6.0f);  // the delay is over: starts from here
    Step(1);
    EXPECT_FLOAT_EQ(g->transform().position().x, 7.0f);  // a quarter of the way from 6 to 10
    // Six frames in all: two for the delay and four for the one-second move.
    Step(3);
    EXPECT_EQ(g->transform().position().x, 10.0f);
}

TEST_F(TweenTest, RealtimeTweensRunAtTimeScaleZeroWhileScaledOnesStandStill) {
    GameObject* scaled = Object();
    GameObject* real = Object();
    Tween::MoveX(scaled->transform(), 1.0f, 1.0f);
    Tween::MoveX(real->transform(), 1.0f, 1.0f).SetRealtime();
    // The factor applies to frame time, so four frames are a full second for the realtime tween
    // and no time at all for the other.
    Time::SetTimeScale(0.0f);
    Step(4);
    EXPECT_EQ(scaled->transform().position().x, 0.0f);
    EXPECT_EQ(real->transform().position().x, 1.0f);
    Time::SetTimeScale(0.5f);
    Step(2);
    // Two quarter-second frames at half speed give 0.25 s of scaled time, a quarter of the way.
    // The frames spent at scale zero added nothing.
    EXPECT_FLOAT_EQ(scaled->transform().position().x, 0.25f);
}

TEST_F(TweenTest, KillByIdStopsThoseTweensWhereTheyAreWithoutCallbacks) {
    GameObject* a = Object();
    GameObject* b = Object();
    GameObject* c = Object();
    int callbacks = 0;
    // The counter is captured by reference, so the three tweens below add to the same number.
    auto count = [&callbacks] { ++callbacks; };
    Tween::MoveX(a->transform(), 1.0f, 1.0f).SetId("Hit").OnComplete(count);
    Tween::MoveX(b->transform(), 1.0f, 1.0f).SetId("Hit").OnComplete(count);
    Tween::MoveX(c->transform(), 1.0f, 1.0f).SetId("Heart").OnComplete(count);
    Step(2);
    // The return value is the number of tweens stopped, here the two that share the id.
    EXPECT_EQ(Tween::KillById("Hit"), 2);
    Step(4);
    EXPECT_EQ(a->transform().position().x, 0.5f);
    EXPECT_EQ(b->transform().position().x, 0.5f);
    EXPECT_EQ(c->transform().position().x, 1.0f);
    // The single call is from the "Heart" tween, which was left to finish. The killed pair stay at
    // 0.5 and stay silent.
    EXPECT_EQ(callbacks, 1);
    // An id whose tweens are already gone and an id that was never used both give 0.
    EXPECT_EQ(Tween::KillById("Hit"), 0);
    EXPECT_EQ(Tween::KillById("Nothing"), 0);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndRunsTheCallback) {
    GameObject* g = Object();
    int callbacks = 0;
    const Tween t = Tween::Scale(g->transform(), 3.0f, 1.0f).SetId("Heart").OnComplete([&callbacks] { ++callbacks; });
    Step();
    Tween::KillById("Heart", /*complete=*/true);
    // One number scales the three axes alike. The jump happens inside the kill call, with no frame
    // run in between.
    EXPECT_EQ(g->transform().localScale(), Vector3(3.0f, 3.0f, 3.0f));
    EXPECT_EQ(callbacks, 1);
    t.Kill(true);  // already gone: nothing happens twice
    EXPECT_EQ(callbacks, 1);
}

TEST_F(TweenTest, KillTargetStopsOnlyThatTargetsTweens) {
    GameObject* hero = Object("Hero");
    GameObject* other = Object("Other");
    // The sprite and the transform belong to one object but are separate targets, so stopping the
    // sprite's fade must leave the two transform tweens running.
    auto* sprite = hero->AddComponent<test::FakeSprite>();
    Tween::MoveX(hero->transform(), 1.0f, 1.0f);
    Tween::Scale(hero->transform(), 2.0f, 1.0f);
    Tween::Fade(*sprite, 0.0f, 1.0f);
    Tween::MoveX(other->transform(), 1.0f, 1.0f);
    Step();
    EXPECT_EQ(Tween::KillTarget(*sprite), 1);
    EXPECT_EQ(Tween::KillTarget(hero->transform()), 2);
    Step(3);
    // One frame had run before the kill: x stopped at 0.25, and alpha at 0.75, a quarter of the
    // way from 1 to 0.
    EXPECT_EQ(hero->transform().position().x, 0.25f);
    EXPECT_EQ(sprite->color().a, 0.75f);
    EXPECT_EQ(other->transform().position().x, 1.0f);

    Tween::Scale(other->transform(), 2.0f, 1.0f);
    // The earlier MoveX on this object finished with its fourth frame, so only the new scale tween
    // is counted.
    EXPECT_EQ(Tween::KillTarget(*other), 1);  // an object stands for its transform too
}

TEST_F(TweenTest, ADestroyedTargetStopsItsTweenQuietly) {
    GameObject* g = Object();
    int callbacks = 0;
    const Tween t = Tween::Move(g->transform(), {1.0f, 1.0f, 0.0f}, 1.0f).OnComplete([&callbacks] { ++callbacks; });
    Step();
    // From here on the pointer must not be used, as the object goes away during the frames below.
    // The checks therefore look only at the handle, the counters and the log.
    Destroy(g);
    Step(8);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(Tween::ActiveCount(), 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(TweenTest, FloatTweensCallTheirSetterAndMayBeTiedToAnOwner) {
    std::vector<float> seen;
    // This form has no target object. The setter gets the value after each frame's advance, so the
    // first one seen is 1 and not the start value 0, and the last is exactly the end.
    Tween::To(0.0f, 4.0f, 1.0f, [&seen](float v) { seen.push_back(v); });
    Step(4);
    EXPECT_EQ(seen, (std::vector<float>{1.0f, 2.0f, 3.0f, 4.0f}));

    GameObject* camera = Object("Camera");
    auto* owner = camera->AddComponent<test::FakeSprite>();
    float offset = 0.0f;
    // The first argument ties the tween's life to a component. The setter itself never touches it,
    // so only the owner's destruction can end this tween early.
    Tween::To(*owner, 0.0f, 1.0f, 1.0f, [&offset](float v) { offset = v; });
    Step();
    Destroy(camera);  // gone at the end of the next frame, which still moves it once
    Step(4);
    // 0.25 after the first frame and 0.5 in the frame that removes the camera. Without the tie it
    // would have run on to 1.
    EXPECT_EQ(offset, 0.5f);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, RelativeEndsAreOffsetsFromTheStart) {
    GameObject* g = Object();
    g->transform().SetPosition({0.0f, 4.0f, 0.0f});
    // The 3 is added to the start height: 4 + 3 = 7. As an absolute end it would have moved the
    // object down to 3.
    Tween::MoveY(g->transform(), 3.0f, 1.0f).SetRelative();
    Step(4);
    EXPECT_EQ(g->transform().position().y, 7.0f);
}

TEST_F(TweenTest, ShortestRotationGoesTheShortWayRound) {
    GameObject* g = Object();
    g->transform().SetEulerAngles({0.0f, 0.0f, 350.0f});
    Tween::Rotate(g->transform(), {0.0f, 0.0f, 10.0f}, 1.0f);
    Step(2);
    const float half = g->transform().eulerAngles().z;
    // From 350 to 10 the short way is 20 degrees forward, so half way is the zero angle. Rounding
    // may leave it just above 0 or just below 360, and both are accepted.
    EXPECT_TRUE(std::fabs(half) < 1e-3f || std::fabs(half - 360.0f) < 1e-3f) << half;  // through 0, not 180
    Step(2);
    EXPECT_NEAR(g->transform().eulerAngles().z, 10.0f, 1e-3f);
}

// Sums the turn between frames, each step taken the short way (frames are well under half a turn).
float TurnedDegrees(const std::vector<float>& angles) {
    float total = 0.0f;
    for (std::size_t i = 1; i < angles.size(); ++i) {
        // Brings a difference into -180 to 180. From 350 to 10: -340 + 540 = 200, less 180 is 20.
        // From 10 to 350: 340 + 540 = 880, the remainder by 360 is 160, less 180 is -20. Adding
        // 540 keeps the value positive for angles between 0 and 360, which matters because fmod
        // keeps the sign of its input.
        float d = std::fmod(angles[i] - angles[i - 1] + 540.0f, 360.0f) - 180.0f;
        total += d;
    }
    return total;
}

TEST_F(TweenTest, NonWrappingRotationTurnsAsFarAsWritten) {
    struct Case {
        float to;
        bool relative;
        float turned;
    };
    // Each of these turns ends in the orientation it started from, so the final angle proves
    // nothing. Only the sum of the small turns shows the distance and the direction.
    const Case cases[] = {{-360.0f, false, -360.0f}, {360.0f, false, 360.0f}, {720.0f, true, 720.0f}};
    for (const Case& c : cases) {
        GameObject* g = Object();
        const Tween t = Tween::Rotate(g->transform(), {0.0f, 0.0f, c.to}, 1.0f, Tween::RotateMode::NonWrapping)
                            .SetRelative(c.relative);
        // The starting angle goes in first, otherwise the turn made in the first frame would be
        // missing from the sum.
        std::vector<float> angles{g->transform().eulerAngles().z};
        for (int i = 0; i < 16; ++i) {
            // Sixteen frames keep the largest case, 720 degrees, at 45 degrees a frame. With too
            // few frames the short-way sum would misread the direction.
            Frames(1, 1.0f / 16.0f);
            angles.push_back(g->transform().eulerAngles().z);
        }
        EXPECT_FALSE(t.IsActive());
        EXPECT_NEAR(TurnedDegrees(angles), c.turned, 1e-2f) << c.to;
    }
}

TEST_F(TweenTest, PunchScaleSwingsAndReturnsExactlyToItsStart) {
    struct Case {
        float elasticity;
        bool dipsBelowStart;
    };
    // Full elasticity must swing past the start to the other side, while zero elasticity must not
    // go below it by more than the 0.05 tolerance.
    for (const Case c : {Case{1.0f, true}, Case{0.0f, false}}) {
        GameObject* g = Object();
        g->transform().SetLocalScale({2.0f, 2.0f, 1.0f});
        Tween::PunchScale(g->transform(), {0.5f, 0.5f, 0.0f}, 1.0f, 4, c.elasticity);
        float highest = 2.0f;
        float lowest = 2.0f;
        for (int i = 0; i < 100; ++i) {
            Frames(1, 0.01f);
            highest = std::fmax(highest, g->transform().localScale().x);
            lowest = std::fmin(lowest, g->transform().localScale().x);
            // The punch has no z part, so that axis must hold still in each frame, not just at the
            // end.
            ASSERT_EQ(g->transform().localScale().z, 1.0f);
        }
        // A hundred steps of 0.01 need not add up to exactly one second in floating point. One
        // more frame makes sure the tween is over before the exact comparison.
        Frames(1, 0.01f);
        EXPECT_EQ(g->transform().localScale(), Vector3(2.0f, 2.0f, 1.0f));
        EXPECT_GT(highest, 2.3f);
        // The punch of 0.5 bounds the swing on both sides of the start value 2: at most 2.5 and at
        // least 1.5.
        EXPECT_LE(highest, 2.5f);
        EXPECT_EQ(lowest < 2.0f - 0.05f, c.dipsBelowStart) << "elasticity " << c.elasticity << ", lowest " << lowest;
        EXPECT_GE(lowest, 1.5f);
    }
}

// Shakes a new object for a second and returns its position after each frame. Seeding is done
// first, before the tween exists, so two calls with the same seed begin from the same random state
// whatever ran earlier.
std::vector<Vector3> ShakePath(Engine& engine, Scene& scene, std::uint64_t seed, bool fadeOut) {
    Random::SetSeed(seed);
    GameObject* camera = scene.CreateObject("Camera");
    camera->transform().SetPosition({0.0f, 1.0f, -10.0f});
    Tween::ShakePosition(camera->transform(), 1.0f, 0.5f, 10, 90.0f, fadeOut);
    std::vector<Vector3> path;
    // One frame more than the second needs, so the last entry is the position after the shake has
    // ended.
    for (int i = 0; i < 101; ++i) {
        engine.Frame(0.01f);
        path.push_back(camera->transform().position());
    }
    Destroy(camera);
    return path;
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthFadesAndReturnsToItsStart) {
    const auto path = ShakePath(engine, scene(), 5, true);
    float early = 0.0f;
    float late = 0.0f;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const Vector3 offset = path[i] - Vector3{0.0f, 1.0f, -10.0f};
        ASSERT_EQ(offset.z, 0.0f);
        const float reach = offset.magnitude();
        ASSERT_LE(reach, 0.5f + 1e-4f);
        // Compares the largest offset in the first 25 frames with that of the frames from 75 on. A
        // single frame would be a poor measure, since a shake also passes close to its centre.
        if (i < 25) early = std::fmax(early, reach);
        if (i >= 75) late = std::fmax(late, reach);
    }
    EXPECT_GT(early, 0.3f);
    EXPECT_LT(late, early * 0.5f);
    EXPECT_EQ(path.back(), Vector3(0.0f, 1.0f, -10.0f));
}

TEST_F(TweenTest, ShakeFollowsTheGameSeed) {
    const auto a = ShakePath(engine, scene(), 11, false);
    const auto b = ShakePath(engine, scene(), 11, false);
    const auto c = ShakePath(engine, scene(), 12, false);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(TweenTest, TheDefaultEaseIsASettingReadWhenATweenIsMade) {
    GameObject* a = Object();
    GameObject* b = Object();
    Tween::SetDefaultEase(Ease::OutQuad);
    Tween::MoveX(a->transform(), 1.0f, 1.0f);
    // Changing the setting after the first tween was made must not affect that tween.
    Tween::SetDefaultEase(Ease::Linear);
    Tween::MoveX(b->transform(), 1.0f, 1.0f);
    Step(2);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, against 0.5 for linear.
    EXPECT_FLOAT_EQ(a->transform().position().x, 0.75f);
    EXPECT_FLOAT_EQ(b->transform().position().x, 0.5f);
    EXPECT_EQ(Tween::defaultEase(), Ease::Linear);
}

TEST_F(TweenTest, ACallbackThatThrowsIsReportedAndTheOthersStillRun) {
    GameObject* g = Object();
    bool second = false;
    // Both tweens last a single frame, so the two callbacks fall in the same update and the
    // throwing one could cut off the other.
    Tween::MoveX(g->transform(), 1.0f, 0.25f).OnComplete([] { throw std::runtime_error("boom"); });
    Tween::MoveY(g->transform(), 1.0f, 0.25f).OnComplete([&second] { second = true; });
    Step();
    EXPECT_TRUE(second);
    ASSERT_EQ(log.size(), 1U);
    EXPECT_NE(log[0].message.find("boom"), std::string::npos);
}

/// A sprite whose colour cannot be read or written: a target that breaks in the middle of a tween.
class BrokenSprite : public Component {
public:
    // Both switches start off, so the component can be added normally and a test then picks which
    // access fails.
    bool readThrows = false;
    bool writeThrows = false;
    Color color() const {
        if (readThrows) throw std::runtime_error("unreadable");
        return color_;
    }
    void SetColor(Color c) {
        // Throws before the assignment, so a failed write leaves the stored colour as it was.
        if (writeThrows) throw std::runtime_error("unwritable");
        color_ = c;
    }

private:
    Color color_ = Color::white();
};

// One way for a tween to fail: start makes the tween on the given object and returns it so that
// the test can add a callback, and message is the text that must turn up in the log. A plain
// function pointer is enough because the lambdas below capture nothing.
struct BreakCase {
    const char* name;
    Tween (*start)(GameObject& g);
    const char* message;
};

// GoogleTest finds this by argument type and prints the case's name in its output instead of the
// raw bytes of the struct.
void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }

class TweenBreakTest : public TweenTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(TweenBreakTest, AThrowInsideATweenIsReportedOnceStopsItAndTheFramesGoOn) {
    GameObject* broken = Object("Broken");
    GameObject* healthy = Object("Healthy");
    bool brokenCompleted = false;
    GetParam().start(*broken).OnComplete([&brokenCompleted] { brokenCompleted = true; });
    Tween::MoveX(healthy->transform(), 1.0f, 1.0f);
    // Six frames are more than the second both tweens need, so a broken tween that was kept alive
    // would throw, and log, again and again.
    EXPECT_NO_THROW(Step(6));
    EXPECT_EQ(healthy->transform().position().x, 1.0f);
    EXPECT_FALSE(brokenCompleted);
    EXPECT_EQ(Tween::ActiveCount(), 0);
    // Exactly one entry: the failing tween must be dropped at its first throw.
    ASSERT_EQ(log.size(), 1U);
    EXPECT_EQ(log[0].type, PlatformLog::Type::Exception);
    EXPECT_NE(log[0].message.find(GetParam().message), std::string::npos) << log[0].message;
}

INSTANTIATE_TEST_SUITE_P(Cases, TweenBreakTest,
                         ::testing::Values(BreakCase{"FloatSetter",
                                                     [](GameObject&) {
                                                         return Tween::To(0.0f, 1.0f, 1.0f,
                                                                          [](float) { throw std::runtime_error("setter"); });
                                                     },
                                                     "setter"},
                                           BreakCase{"OwnedFloatSetterHalfWay",
                                                     [](GameObject& g) {
                                                         return Tween::To(g, 0.0f, 1.0f, 1.0f, [](float v) {
                                                             // The values are 0.25 and then 0.5, so the first
                                                             // frame succeeds and the second one throws.
                                                             if (v > 0.4f) throw std::runtime_error("half way");
                                                         });
                                                     },
                                                     "half way"},
                                           BreakCase{"TargetWrite",
                                                     [](GameObject& g) {
                                                         auto* sprite = g.AddComponent<BrokenSprite>();
                                                         sprite->writeThrows = true;
                                                         return Tween::ToColor(*sprite, Color::black(), 1.0f);
                                                     },
                                                     "unwritable"},
                                           BreakCase{"TargetRead",
                                                     [](GameObject& g) {
                                                         auto* sprite = g.AddComponent<BrokenSprite>();
                                                         sprite->readThrows = true;
                                                         return Tween::Fade(*sprite, 0.0f, 1.0f);
                                                     },
                                                     "unreadable"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(TweenTest, AStepThatThrowsDropsOutOfItsSequenceAndTheRestPlaysOn) {
    GameObject* g = Object();
    bool completed = false;
    Sequence::Create()
        .Append(Tween::To(0.0f, 1.0f, 0.5f, [](float) { throw std::runtime_error("step"); }))
        .Append(Tween::MoveX(g->transform(), 2.0f, 0.5f))
        .OnComplete([&completed] { completed = true; });
    // Four frames cover both half-second steps. The first step fails as soon as its setter is
    // called, and the sequence still has to reach the move and its own completion.
    EXPECT_NO_THROW(Step(4));
    EXPECT_EQ(g->transform().position().x, 2.0f);
    EXPECT_TRUE(completed);
    EXPECT_EQ(log.size(), 1U);
}

TEST_F(TweenTest, KillingWithCompleteIntoATargetThatThrowsReportsAndStopsIt) {
    GameObject* g = Object();
    auto* sprite = g->AddComponent<BrokenSprite>();
    sprite->writeThrows = true;
    bool completed = false;
    Tween t = Tween::ToColor(*sprite, Color::black(), 1.0f).OnComplete([&completed] { completed = true; });
    // Completing writes the end colour at once, so the exception arises inside this call and not
    // in a frame. It must be caught here too, and the callback is skipped because the end was
    // never reached.
    EXPECT_NO_THROW(t.Kill(/*complete=*/true));
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_NO_THROW(Step(2));
    EXPECT_EQ(log.size(), 1U);
}

TEST_F(TweenTest, CallbacksMayStartTweensAndTheirRecordsAreReused) {
    GameObject* g = Object();
    // The hero's walk: the second leg starts from the first one's completion.
    Tween::MoveY(g->transform(), 3.0f, 0.5f).OnComplete([g] { Tween::MoveY(g->transform(), 6.0f, 0.5f); });
    // The first leg ends with the second frame and its callback makes the next tween during that
    // same update. Two more frames take it from 3 to 6.
    Step(2);
    EXPECT_EQ(g->transform().position().y, 3.0f);
    Step(2);
    EXPECT_EQ(g->transform().position().y, 6.0f);

    // Read before the rounds, so the records already present must be enough for a hundred tweens
    // at once. Each round finishes within its single frame, and 5000 tweens in total must not make
    // the store grow.
    const std::size_t capacity = TweenManager::Get().capacity();
    for (int round = 0; round < 50; ++round) {
        for (int i = 0; i < 100; ++i) Tween::MoveX(g->transform(), 1.0f, 0.25f);
        Step();
    }
    EXPECT_EQ(TweenManager::Get().capacity(), capacity);
}

TEST_F(TweenTest, ANewEngineStartsWithNoTweens) {
    GameObject* g = Object();
    const Tween t = Tween::MoveX(g->transform(), 1.0f, 1.0f);
    {
        // Constructing a second engine clears the tweens made under the first one, and the handle
        // from outside this block goes inactive with them.
        Engine other;
        EXPECT_EQ(Tween::ActiveCount(), 0);
        EXPECT_FALSE(t.IsActive());
        other.Frame(kStep);
    }
    Step(4);
    EXPECT_EQ(g->transform().position().x, 0.0f);  // dropped with the switch, not resumed
}

}  // namespace
}  // namespace bs
