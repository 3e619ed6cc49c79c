/*
 * Exercises the object and particle pools of PoolController: what activation builds, the order in
 * which objects are lent, growth, refusal and mass return. Make registers the pools on an inactive
 * object and only then activates it, so building starts with the full configuration. Take acts as
 * a borrower, moving the object out of the pool's container and switching it on. Tests that call
 * GetPooledObject directly leave the object where it is, which keeps it available for the next
 * request. Particle pools hand nothing out: a test asks for an effect at a place and then inspects
 * the pool's own lists.
 */
#include "animation/UITextMiscAnimateAndPool.h"
#include "platform/render/ParticleSystem.h"
#include "support/EngineFixture.h"
#include "world/PoolController.h"

#include <gmock/gmock.h>

namespace bs {
namespace {

using Type = PoolController::PoolType;
using Particle = PoolController::PoolParticleType;

class PoolControllerTest : public test::EngineTest {
protected:
    /// A controller with one object pool (and optionally a particle pool), built on activation.
    PoolController* Make(Type type, int amount, bool canGrow, int particles = -1) {
        GameObject* g = scene().CreateObject("PoolController");
        // Switched off before the component is added, because activation builds the pools; on an
        // active object that could happen before AddPool has registered anything.
        g->SetActive(false);
        auto* pc = g->AddComponent<PoolController>();
        PoolData data;
        data.ObjectTemplate = [](Scene& s) { return s.CreateObject("Template"); };
        data.Amount = amount;
        data.CanGrow = canGrow;
        pc->AddPool(type, std::move(data));
        // The default of -1 means no particle pool at all, while 0 would register an empty one.
        if (particles >= 0) {
            PoolParticleData p;
            p.ObjectTemplate = [](Scene& s) {
                GameObject* o = s.CreateObject("Effect");
                ParticleSystemDef def;
                def.duration = 1.0f;
                o->AddComponent<ParticleSystem>(def);
                return o;
            };
            p.Amount = particles;
            pc->AddParticlePool(Particle::GhostDeath, std::move(p));
        }
        g->SetActive(true);
        return pc;
    }
    GameObject* Take(PoolController* pc, Type type) {
        GameObject* o = pc->GetPooledObject(type);
        if (o != nullptr) {
            // Leaving the container is what marks an object as taken. Without the new parent, the
            // next request would return the same object.
            o->transform().SetParent(&user->transform());
            o->SetActive(true);
        }
        return o;
    }
    GameObject* user = scene().CreateObject("User");
};

TEST_F(PoolControllerTest, BuildsNamedContainersAndObjects) {
    PoolController* pc = Make(Type::Dungeon, 2, true, 1);
    const PoolData* pool = pc->Pool(Type::Dungeon);
    EXPECT_EQ(pool->ContainerTransform->gameObject().name(), "Dungeon Container");
    EXPECT_EQ(pool->ContainerTransform->parent(), &pc->transform());
    // Numbering starts at zero, so the second of the two objects carries (1).
    EXPECT_EQ(pool->PooledObjectList[1]->name(), "Pool Dungeon (1)");
    EXPECT_FALSE(pool->PooledObjectList[0]->activeSelf());
    const PoolParticleData* particles = pc->ParticlePool(Particle::GhostDeath);
    EXPECT_EQ(particles->ContainerTransform->gameObject().name(), "GhostDeath Particle Container");
    // Containers follow the order of registration: the Dungeon container is child 0, the particle
    // container child 1.
    EXPECT_EQ(particles->ContainerTransform->GetSiblingIndex(), 1);
    EXPECT_EQ(particles->ParticleTransformList[0]->gameObject().name(), "Pool Particle System GhostDeath (0)");
    Frames(2);
    EXPECT_FALSE(particles->ParticleSystemList[0]->isPlaying());  // automatic play is off
}

TEST_F(PoolControllerTest, EmptyGrowingPoolMakesItsFirstObjectOnRequest) {
    PoolController* pc = Make(Type::GameCoin, 0, true);
    GameObject* o = pc->GetPooledObject(Type::GameCoin);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->name(), "Pool GameCoin (0)");
    EXPECT_EQ(pc->GetPooledObject(Type::GameCoin), o);  // not re-parented: the same again
}

TEST_F(PoolControllerTest, QueueOrderThenGrowth) {
    PoolController* pc = Make(Type::Enemy, 5, true);
    const auto& made = pc->Pool(Type::Enemy)->PooledObjectList;
    GameObject* first = Take(pc, Type::Enemy);
    Take(pc, Type::Enemy);
    Take(pc, Type::Enemy);
    // Five objects exist and three are out, which leaves 3 and 4 waiting. The returned one joins
    // the end of the queue, so the next four requests give 3, 4, the returned object and, with the
    // container now empty, a new one at index 5.
    pc->ReturnPooledObject(Type::Enemy, first);
    EXPECT_FALSE(first->activeSelf());
    std::vector<GameObject*> next;
    for (int i = 0; i < 4; ++i) next.push_back(Take(pc, Type::Enemy));
    EXPECT_THAT(next, ::testing::ElementsAre(made[3], made[4], first, made[5]));
    EXPECT_EQ(made.size(), 6u);
    EXPECT_EQ(made[5]->name(), "Pool Enemy (5)");
}

TEST_F(PoolControllerTest, ExhaustedPoolThatMayNotGrowGivesNothing) {
    PoolController* pc = Make(Type::Obstacle, 1, false);
    ASSERT_NE(Take(pc, Type::Obstacle), nullptr);
    EXPECT_EQ(pc->GetPooledObject(Type::Obstacle), nullptr);
    // A type that was never registered gives null as well, so a caller can't tell it from an
    // exhausted pool.
    EXPECT_EQ(pc->GetPooledObject(Type::Text), nullptr);  // no such pool in this scene
}

TEST_F(PoolControllerTest, ReturnAllSkipsObjectsUnderAnInactiveParent) {
    PoolController* pc = Make(Type::Enemy, 3, true);
    GameObject* room = scene().CreateObject("Room");
    GameObject* a = pc->GetPooledObject(Type::Enemy);
    // Parented by hand instead of through Take, which would put it under the user; this object
    // needs a parent that can be switched off separately.
    a->transform().SetParent(&room->transform());
    a->SetActive(true);
    GameObject* b = Take(pc, Type::Enemy);
    // The object in the room keeps its own active flag but is no longer active in the hierarchy,
    // and that alone makes the mass return pass it over. The other one sits under the active user
    // and goes back.
    room->SetActive(false);
    pc->ReturnAllPooledObjects();
    EXPECT_EQ(b->transform().parent(), pc->Pool(Type::Enemy)->ContainerTransform);
    EXPECT_EQ(a->transform().parent(), &room->transform());
}

TEST_F(PoolControllerTest, BusyParticlesGrowAndServeTheNextRequest) {
    // Make needs an object pool, so an empty Text pool stands in; only the two particle systems
    // matter here.
    PoolController* pc = Make(Type::Text, 0, true, 2);
    const auto& systems = pc->ParticlePool(Particle::GhostDeath)->ParticleSystemList;
    pc->PlayParticleSystemAtLocation(Particle::GhostDeath, {1.0f, 2.0f, 0.0f});
    pc->PlayParticleSystemAtLocation(Particle::GhostDeath, {3.0f, 4.0f, 0.0f});
    EXPECT_EQ(pc->ParticlePool(Particle::GhostDeath)->ParticleTransformList[1]->position(), Vector3(3.0f, 4.0f, 0.0f));
    // No frame has passed, so both systems are still busy. This third request adds a system
    // without playing it, and the fourth request is the first to use it.
    pc->PlayParticleSystemAtLocation(Particle::GhostDeath, {5.0f, 6.0f, 0.0f});
    ASSERT_EQ(systems.size(), 3u);
    EXPECT_FALSE(systems[2]->isPlaying());  // made for the next death, shows nothing now
    pc->PlayParticleSystemAtLocation(Particle::GhostDeath, {7.0f, 8.0f, 0.0f});
    EXPECT_TRUE(systems[2]->isPlaying());

    Frames(1);
    pc->ReturnAllPooledParticleSystems();
    // The list is held by reference, so the loop also covers the system added by growth.
    for (const ParticleSystem* s : systems) {
        EXPECT_FALSE(s->isPlaying());
        EXPECT_EQ(s->particleCount(), 0);
    }
}

}  // namespace
}  // namespace bs
