/*
 * Checks how a sequence places tweens, pauses and callbacks on one timeline and plays them. The
 * tests build sequences on scene objects, advance the engine's clock in fixed quarter-second steps
 * and compare positions, scales and colours with values worked out by hand. A sequence has to be
 * put together before the first step, since later additions are refused. The later tests cover how
 * killing, destroyed targets and links end a sequence or a single step inside it, and how
 * sequences nest.
 */
#include "platform/tween/Sequence.h"

#include "TweenFakes.h"
#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bs {
namespace {

// A quarter is exact in binary, so steps add up without rounding and many results can be compared
// with EXPECT_EQ.
constexpr float kStep = 0.25f;

// Makes Linear the default ease, so that half the time means half the way and the expected values
// are simple fractions. The default is static state shared by all tweens, so the destructor sets
// OutQuad again for tests that follow.
class SequenceTest : public test::EngineTest {
protected:
    SequenceTest() { Tween::SetDefaultEase(Ease::Linear); }
    ~SequenceTest() override { Tween::SetDefaultEase(Ease::OutQuad); }
    GameObject* Object(const char* name = "Thing") { return scene().CreateObject(name); }
    void Step(int frames = 1) { Frames(frames, kStep); }
};

TEST_F(SequenceTest, AppendJoinIntervalAndCallbacksFollowTheTimeline) {
    GameObject* g = Object();
    std::vector<std::string> events;
    // 0-1 move x, 0-0.5 scale (joined), 1-1.5 pause, 1.5-2.5 move y, then a callback.
    const Sequence s = Sequence::Create()
                           .Append(Tween::MoveX(g->transform(), 4.0f, 1.0f))
                           .Join(Tween::Scale(g->transform(), 3.0f, 0.5f))
                           .AppendInterval(0.5f)
                           .Append(Tween::MoveY(g->transform(), 2.0f, 1.0f))
                           .AppendCallback([&events] { events.emplace_back("step"); })
                           .OnComplete([&events] { events.emplace_back("done"); });
    // The joined scale runs beside the first move and the callback takes no time: 1 + 0.5 + 1 =
    // 2.5.
    EXPECT_FLOAT_EQ(s.duration(), 2.5f);

    Step(2);  // 0.5 s
    EXPECT_EQ(g->transform().position().x, 2.0f);
    EXPECT_EQ(g->transform().localScale(), Vector3(3.0f, 3.0f, 3.0f));
    Step(3);  // 1.25 s: in the pause
    EXPECT_EQ(g->transform().position(), Vector3(4.0f, 0.0f, 0.0f));
    Step(3);  // 2.0 s
    // The second move began at 1.5 s, so at 2.0 s it has covered half of its 2 units.
    EXPECT_EQ(g->transform().position().y, 1.0f);
    EXPECT_TRUE(events.empty());
    Step(2);  // 2.5 s
    EXPECT_EQ(g->transform().position(), Vector3(4.0f, 2.0f, 0.0f));
    // Both fall on the same frame; a callback at the very end of the timeline still runs before
    // OnComplete.
    EXPECT_EQ(events, (std::vector<std::string>{"step", "done"}));
    EXPECT_FALSE(s.IsActive());
    Step(4);
    EXPECT_EQ(events.size(), 2U);
}

TEST_F(SequenceTest, InsertDelaysAndPrependedIntervalsPlaceSteps) {
    GameObject* a = Object();
    GameObject* b = Object();
    const Sequence s = Sequence::Create()
                           .Insert(0.5f, Tween::MoveX(a->transform(), 1.0f, 0.5f))
                           .Append(Tween::MoveX(b->transform(), 1.0f, 0.5f).SetDelay(0.25f))
                           .PrependInterval(0.25f);
    // a: 0.75-1.25; b: 1.5-2.0 (appended at 1.0, its delay first, all moved by 0.25).
    EXPECT_FLOAT_EQ(s.duration(), 2.0f);
    // At 0.75 s the inserted move only just begins. Without the prepended interval it would have
    // begun at 0.5 s and be half done here.
    Step(3);
    EXPECT_EQ(a->transform().position().x, 0.0f);
    Step(1);
    EXPECT_EQ(a->transform().position().x, 0.5f);
    // At 1.5 s the first move is over and the second has just used up its delay, so b has not
    // moved yet.
    Step(2);
    EXPECT_EQ(a->transform().position().x, 1.0f);
    EXPECT_EQ(b->transform().position().x, 0.0f);
    Step(1);
    EXPECT_EQ(b->transform().position().x, 0.5f);
    Step(1);
    EXPECT_EQ(b->transform().position().x, 1.0f);
}

TEST_F(SequenceTest, EachStepReadsItsStartWhenTheTimelineReachesIt) {
    // The hurt flash: at once to 0.25, then to 0.5, then back to 1.
    auto* sprite = Object()->AddComponent<test::FakeSprite>();
    Sequence::Create()
        .Append(Tween::Fade(*sprite, 0.25f, 0.0f))
        .Append(Tween::Fade(*sprite, 0.75f, 0.5f))
        .Append(Tween::Fade(*sprite, 1.0f, 0.5f));
    // The zero-length fade is finished and the second is half done. Had that one read its start
    // when it was made, it would run from alpha 1 and show 0.875 here.
    Step();
    EXPECT_FLOAT_EQ(sprite->color().a, 0.5f);  // half-way from 0.25 to 0.75
    Step(2);
    EXPECT_FLOAT_EQ(sprite->color().a, 0.875f);  // half-way from 0.75 to 1
    Step();
    EXPECT_EQ(sprite->color().a, 1.0f);
}

TEST_F(SequenceTest, TheSequencesOwnTimeAndEaseGovernItsSteps) {
    GameObject* real = Object();
    GameObject* scaled = Object();
    GameObject* eased = Object();
    // Realtime set on the sequence carries its step through the stopped clock below. The next
    // sequence sets it on the step alone, which has no effect.
    Sequence::Create().Append(Tween::MoveX(real->transform(), 1.0f, 1.0f)).SetRealtime();
    Sequence::Create().Append(Tween::MoveX(scaled->transform(), 1.0f, 1.0f).SetRealtime());  // a step follows its sequence
    Sequence::Create()
        .Append(Tween::MoveX(eased->transform(), 1.0f, 1.0f))
        .Append(Tween::MoveY(eased->transform(), 1.0f, 1.0f))
        .SetEase(Ease::OutQuad);
    Time::SetTimeScale(0.0f);
    Step(4);
    EXPECT_EQ(real->transform().position().x, 1.0f);
    EXPECT_EQ(scaled->transform().position().x, 0.0f);
    EXPECT_EQ(eased->transform().position(), Vector3(0.0f, 0.0f, 0.0f));
    Time::SetTimeScale(1.0f);
    // OutQuad at 0.5 is 0.75, which puts the sequence at 1.5 s of its 2 s. The ease bends the
    // timeline as a whole; the steps keep the linear default within it.
    Step(4);  // half the 2 s timeline, eased to three quarters: the second step is half done
    EXPECT_EQ(eased->transform().position(), Vector3(1.0f, 0.5f, 0.0f));
}

TEST_F(SequenceTest, StepsAddedAfterTheStartOrFromRunningTweensAreRefused) {
    GameObject* g = Object();
    const Tween running = Tween::MoveY(g->transform(), 1.0f, 1.0f);
    const Sequence s = Sequence::Create().Append(Tween::MoveX(g->transform(), 1.0f, 1.0f));
    // One frame is enough to start both the sequence and the lone tween, and from then on neither
    // can be changed or taken in.
    Step();
    s.Append(Tween::Scale(g->transform(), 2.0f, 1.0f));
    Sequence::Create().Append(running);
    ASSERT_EQ(log.size(), 2U);
    EXPECT_EQ(log[0].type, PlatformLog::Type::Warning);
    // Still 1 second: accepting the scale would have made it 2.
    EXPECT_FLOAT_EQ(s.duration(), 1.0f);
    Step(3);
    EXPECT_EQ(g->transform().position(), Vector3(1.0f, 1.0f, 0.0f));
    // A refused step is still a tween: it plays on its own rather than vanish unnoticed.
    EXPECT_EQ(g->transform().localScale(), Vector3(1.75f, 1.75f, 1.75f));
}

TEST_F(SequenceTest, KillingASequenceStopsAllItsStepsAndIdsReachInsideToo) {
    GameObject* g = Object();
    int callbacks = 0;
    const Sequence s = Sequence::Create()
                           .Append(Tween::MoveX(g->transform(), 1.0f, 1.0f))
                           .AppendCallback([&callbacks] { ++callbacks; })
                           .SetId("Heart");
    const Sequence t = Sequence::Create()
                           .Append(Tween::MoveY(g->transform(), 1.0f, 1.0f).SetId("Hit"))
                           .Join(Tween::Scale(g->transform(), 2.0f, 1.0f));
    Step(2);
    // A sequence killed by its own id counts as one, however many steps it holds.
    EXPECT_EQ(Tween::KillById("Heart"), 1);
    EXPECT_EQ(Tween::KillById("Hit"), 1);  // only the step; its neighbour plays on
    Step(4);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(callbacks, 0);
    // Both moves stay where they were at 0.5 s; killing does not carry a tween to its end. The
    // callback at 1 s was never reached.
    EXPECT_EQ(g->transform().position(), Vector3(0.5f, 0.5f, 0.0f));
    EXPECT_EQ(g->transform().localScale(), Vector3(2.0f, 2.0f, 2.0f));
    EXPECT_FALSE(t.IsActive());
}

TEST_F(SequenceTest, AStepWhoseTargetDiesDropsOutAndTheRestPlayOn) {
    GameObject* coin = Object("Coin");
    GameObject* counter = Object("Counter");
    bool returned = false;
    Sequence::Create()
        .Append(Tween::MoveY(coin->transform(), 1.5f, 0.5f))
        .Join(Tween::Scale(counter->transform(), 2.0f, 1.0f))
        .OnComplete([&returned] { returned = true; });
    Step();
    // The coin goes at 0.25 s, halfway through its move. The counter's scale lasts until 1 s, and
    // the sequence still completes then.
    Destroy(coin);
    Step(3);
    EXPECT_TRUE(returned);
    EXPECT_EQ(counter->transform().localScale(), Vector3(2.0f, 2.0f, 2.0f));

    // Linked to an object, the whole sequence goes with it, callbacks and all.
    GameObject* card = Object("Card");
    bool claimed = false;
    // An interval and a callback have no target whose death could end them, so the link is the
    // only tie to the card.
    Sequence::Create().AppendInterval(0.5f).AppendCallback([&claimed] { claimed = true; }).SetLink(*card);
    Destroy(card);
    Step(4);
    EXPECT_FALSE(claimed);
}

TEST_F(SequenceTest, KillTargetReachesStepsInsideSequences) {
    auto* sprite = Object()->AddComponent<test::FakeSprite>();
    GameObject* other = Object();
    bool done = false;
    Sequence::Create()
        .Append(Tween::Fade(*sprite, 0.0f, 1.0f))
        .Join(Tween::MoveX(other->transform(), 1.0f, 1.0f))
        .OnComplete([&done] { done = true; });
    Step(2);
    // One step is killed and its alpha stays at 0.5, while the joined move reaches its end and
    // OnComplete still runs.
    EXPECT_EQ(Tween::KillTarget(*sprite), 1);
    Step(2);
    EXPECT_EQ(sprite->color().a, 0.5f);
    EXPECT_EQ(other->transform().position().x, 1.0f);
    EXPECT_TRUE(done);
}

TEST_F(SequenceTest, SequencesNest) {
    GameObject* g = Object();
    const Sequence inner =
        Sequence::Create().Append(Tween::MoveX(g->transform(), 1.0f, 0.5f)).Append(Tween::MoveX(g->transform(), 0.0f, 0.5f));
    // The inner sequence counts as a single step of 1 s, from 0.5 to 1.5. It can be appended
    // because no frame has passed since it was made.
    const Sequence outer = Sequence::Create().AppendInterval(0.5f).Append(inner).Append(Tween::MoveY(g->transform(), 1.0f, 0.5f));
    EXPECT_FLOAT_EQ(outer.duration(), 2.0f);
    // 0.75 s is 0.25 s into the inner sequence, halfway through its first move.
    Step(3);
    EXPECT_EQ(g->transform().position(), Vector3(0.5f, 0.0f, 0.0f));
    Step(5);
    EXPECT_EQ(g->transform().position(), Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_FALSE(outer.IsActive());
}

}  // namespace
}  // namespace bs
