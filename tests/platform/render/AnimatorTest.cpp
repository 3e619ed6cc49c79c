/*
 * Plays clips through an Animator onto a SpriteRenderer and checks that time and parameters pick
 * the right state and frame. Every clip in the small controller has frame numbers of its own, so
 * the left edge of the sprite's rectangle tells which frame shows. The fixture puts the renderer
 * and the animator on one object; the tests set parameters, call Advance with chosen times, then
 * read the state name or that edge.
 */
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"

#include "support/EngineFixture.h"

namespace bs::test {
namespace {

// Frame i starts at x = 16 * i, so frames 0 to 3 fill the 64 pixel width.
Sprite Frame(int i) {
    Sprite s;
    s.texture = std::make_shared<Texture>(nullptr, 64, 16, "frames");
    s.rect = Rect{static_cast<float>(i) * 16.0f, 0.0f, 16.0f, 16.0f};
    return s;
}

AnimationClip Clip(const char* name, int first, int count, bool loop = true) {
    AnimationClip c{name, {}, 10.0f, loop};
    for (int i = 0; i < count; ++i) c.frames.push_back(Frame(first + i));
    return c;
}

/// An enemy's states: idle, winding up while "AttackPrep" holds, striking on "Attack", back to idle.
std::shared_ptr<AnimatorController> EnemyController() {
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {{"AttackPrep", AnimatorController::ParameterType::Bool},
                     {"Attack", AnimatorController::ParameterType::Trigger}};
    c->states = {{"Idle", Clip("idle", 0, 2)}, {"Prep", Clip("prep", 2, 1)}, {"Strike", Clip("strike", 3, 1, false)}};
    // An empty source name stands for any state. Strike has no condition and leaves on its exit
    // time alone, after one full pass of its clip.
    c->transitions = {
        {"Idle", "Prep", {{"AttackPrep", true}}},
        {"Prep", "Idle", {{"AttackPrep", false}}},
        {"", "Strike", {{"Attack"}}},
        {"Strike", "Idle", {}, true, 1.0f},
    };
    return c;
}

class AnimatorTest : public EngineTest {
protected:
    AnimatorTest() {
        GameObject* go = scene().CreateObject("Enemy");
        sprite = go->AddComponent<SpriteRenderer>();
        animator = go->AddComponent<Animator>(EnemyController());
    }
    float FrameX() const { return sprite->sprite().rect.x; }
    SpriteRenderer* sprite = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, FramesAdvanceAtTheClipsRateAndLoop) {
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_EQ(FrameX(), 0.0f);
    animator->Advance(0.15f);
    EXPECT_EQ(FrameX(), 16.0f);
    // 0.25 s in all is two and a half frames, so the two-frame clip has wrapped to frame 0.
    animator->Advance(0.1f);
    EXPECT_EQ(FrameX(), 0.0f) << "two frames at 10 per second loop after 0.2 s";
}

TEST_F(AnimatorTest, BoolsAndTriggersDriveTheTransitions) {
    animator->SetBool("AttackPrep", true);
    animator->Advance(0.016f);
    EXPECT_EQ(animator->currentStateName(), "Prep");
    EXPECT_EQ(FrameX(), 32.0f);

    // From Prep, both the way to Idle and the one to Strike are now open.
    animator->SetBool("AttackPrep", false);
    animator->SetTrigger("Attack");
    animator->Advance(0.016f);
    EXPECT_EQ(animator->currentStateName(), "Strike") << "transitions from any state come before the current state's own";
    animator->Advance(0.016f);
    EXPECT_EQ(animator->currentStateName(), "Strike") << "the trigger was consumed, so no re-entry";
    animator->Advance(0.1f);
    animator->Advance(0.016f);
    EXPECT_EQ(animator->currentStateName(), "Idle") << "leaves once the one-frame strike has played";
}

TEST_F(AnimatorTest, UnknownParametersAreReportedOnceAndIgnored) {
    animator->SetBool("isWalking", true);
    animator->SetBool("isWalking", true);
    // This read comes before the count, so it must not log a second warning either.
    EXPECT_FALSE(animator->GetBool("isWalking"));
    int warnings = 0;
    for (const auto& e : log) warnings += e.message.find("isWalking") != std::string::npos ? 1 : 0;
    EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace bs::test
