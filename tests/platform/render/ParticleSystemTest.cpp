/*
 * Steps particle systems through engine frames and checks when they start, fade, stop and run out
 * of room. Systems made by the fixture's helper stay silent until Play is called, so each test
 * decides the moment of the first particle.
 */
#include "platform/render/ParticleSystem.h"

#include "support/EngineFixture.h"

namespace bs::test {
namespace {

class ParticleSystemTest : public EngineTest {
protected:
    // Play on awake is switched off before any frame has run, so a later particle can only come
    // from an explicit Play, on this system or on a parent that passes it on.
    ParticleSystem* MakeSystem(GameObject* parent = nullptr, ParticleSystemDef def = {}) {
        GameObject* go = scene().CreateObject("Effect");
        if (parent != nullptr) go->transform().SetParent(&parent->transform(), false);
        auto* ps = go->AddComponent<ParticleSystem>(def);
        ps->SetPlayOnAwake(false);
        return ps;
    }
};

TEST_F(ParticleSystemTest, PlayOnAwakeCanBeSwitchedOffRightAfterActivation) {
    GameObject* go = scene().CreateObject("Effect");
    auto* automatic = go->AddComponent<ParticleSystem>();
    GameObject* pooled = scene().CreateObject("Pooled");
    // The component is added while the object is inactive, then the object is activated and the
    // flag cleared, all before the first frame. A start made during activation itself would show
    // up as particles here.
    pooled->SetActive(false);
    auto* quiet = pooled->AddComponent<ParticleSystem>();
    pooled->SetActive(true);
    quiet->SetPlayOnAwake(false);
    Frames(1);
    EXPECT_TRUE(automatic->isPlaying());
    EXPECT_GT(automatic->particleCount(), 0);
    EXPECT_FALSE(quiet->isPlaying());
    EXPECT_EQ(quiet->particleCount(), 0);
}

TEST_F(ParticleSystemTest, BurstFadesAndTheSystemFreesItself) {
    ParticleSystemDef def;
    def.burstCount = 10;
    def.duration = 0.1f;
    // Equal bounds give the whole burst one lifetime, so it dies together: at about 0.32 s all ten
    // are alive and partly faded, and at about 0.62 s all are gone.
    def.minLifetime = def.maxLifetime = 0.5f;
    auto* ps = MakeSystem(nullptr, def);
    ps->transform().SetPosition({3.0f, 4.0f, 0.0f});
    ps->Play();
    Frames(1);
    ASSERT_EQ(ps->particleCount(), 10);
    const auto& p = ps->particles()[0];
    // One frame has passed, so a particle may have moved at most its top speed times 1/60 s from
    // the emitter.
    EXPECT_NEAR(Vector2::Distance(p.position, {3.0f, 4.0f}), 0.0f, def.maxSpeed / 60.0f + 1e-4f);
    RunFor(0.3);
    // The 0.1 s duration is long over, but the system counts as playing while particles live.
    EXPECT_TRUE(ps->isPlaying());
    const float alpha = ps->ColorOf(ps->particles()[0]).a;
    EXPECT_GT(alpha, 0.0f);
    EXPECT_LT(alpha, 1.0f);
    RunFor(0.3);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, StopWithClearReachesChildren) {
    auto* parent = MakeSystem();
    auto* child = MakeSystem(&parent->gameObject());
    parent->Play();
    Frames(1);
    ASSERT_TRUE(child->isPlaying());
    ASSERT_GT(child->particleCount(), 0);

    parent->Stop(true, ParticleSystem::StopBehavior::StopEmitting);
    EXPECT_FALSE(child->isPlaying());
    EXPECT_GT(child->particleCount(), 0) << "stopping alone lets the live particles finish";

    // Only the parent restarts. The child is already stopped but still holds particles, and the
    // clear has to reach it all the same.
    parent->Play(false);
    parent->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(parent->particleCount(), 0);
    EXPECT_EQ(child->particleCount(), 0);
    Frames(2);
    EXPECT_EQ(child->particleCount(), 0);
}

TEST_F(ParticleSystemTest, BurstsNeverExceedTheStorageMadeUpFront) {
    ParticleSystemDef def;
    def.burstCount = 100;
    def.maxParticles = 8;
    auto* ps = MakeSystem(nullptr, def);
    ps->Play();
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 8);
}

}  // namespace
}  // namespace bs::test
