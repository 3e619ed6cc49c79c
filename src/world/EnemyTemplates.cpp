#include "world/EnemyTemplates.h"
#include "world/CollisionLayers.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "world/Enemy.h"
#include "world/EnemyAttack.h"
#include "world/EnemyChase.h"

#include <array>
#include <initializer_list>
#include <memory>
#include <string>

namespace bs {

namespace {

// The frames of each kind as the art generator writes them (sprites.json): every frame of one
// animation lasts as long as the others, so a frame rate says it all.
struct ClipArt {
    std::initializer_list<const char*> frames;
    float frameSeconds;
};
struct KindArt {
    const char* kind;
    ClipArt walk;
    ClipArt attackPrep;
    ClipArt attack;
};

const std::array<KindArt, 3>& Art() {
    static const std::array<KindArt, 3> kArt = {{
        {"ghost",
         {{"ghost_float_0", "ghost_float_1", "ghost_float_2", "ghost_float_3"}, 0.15f},
         {{"ghost_attackprep_0", "ghost_attackprep_1"}, 0.08f},
         {{"ghost_attack_0"}, 0.3f}},
        {"bat", {{"bat_fly_0", "bat_fly_1"}, 0.09f}, {{"bat_attackprep_0", "bat_attackprep_1"}, 0.1f}, {{"bat_attack_0"}, 0.25f}},
        {"skeleton",
         {{"skeleton_walk_0", "skeleton_walk_1", "skeleton_walk_2", "skeleton_walk_3"}, 0.14f},
         {{"skeleton_attackprep_0"}, 0.5f},
         {{"skeleton_attack_0"}, 0.3f}},
    }};
    return kArt;
}

AnimationClip MakeClip(const std::string& name, const ClipArt& art, bool loop) {
    AnimationClip clip;
    clip.name = name;
    clip.frameRate = 1.0f / art.frameSeconds;
    clip.loop = loop;
    RenderSystem* render = RenderSystem::Current();
    for (const char* frame : art.frames) {
        // Without a renderer (logic tests, headless checks) the clip keeps its length with no
        // pictures, so the animator's states still run.
        clip.frames.push_back(render != nullptr
                                  ? render->LoadSprite(std::string("sprites/") + frame + ".png", Enemy::kPixelsPerUnit)
                                  : Sprite{});
    }
    return clip;
}

std::shared_ptr<const AnimatorController> MakeController(const KindArt& art) {
    auto c = std::make_shared<AnimatorController>();
    const std::string kind = art.kind;
    c->parameters = {{Enemy::kAttackPrepBool, AnimatorController::ParameterType::Bool, false},
                     {Enemy::kAttackTrigger, AnimatorController::ParameterType::Trigger, false}};
    c->states = {{"walk", MakeClip(kind + "_walk", art.walk, true), 1.0f},
                 {"attackprep", MakeClip(kind + "_attackprep", art.attackPrep, true), 1.0f},
                 {"attack", MakeClip(kind + "_attack", art.attack, false), 1.0f}};
    c->transitions = {
        // The strike shows whatever was playing.
        {"", "attack", {{Enemy::kAttackTrigger, true}}, false, 1.0f},
        {"walk", "attackprep", {{Enemy::kAttackPrepBool, true}}, false, 1.0f},
        {"attackprep", "walk", {{Enemy::kAttackPrepBool, false}}, false, 1.0f},
        // After the strike: straight into the next wind-up, or back to walking.
        {"attack", "attackprep", {{Enemy::kAttackPrepBool, true}}, true, 1.0f},
        {"attack", "walk", {{Enemy::kAttackPrepBool, false}}, true, 1.0f},
    };
    return c;
}

Enemy::KindControllers MakeKindControllers() {
    Enemy::KindControllers controllers{};
    for (std::size_t i = 0; i < Art().size(); ++i) controllers[i] = MakeController(Art()[i]);
    // Exploding has no art of its own and is never spawned; it borrows the ghost's.
    controllers[static_cast<std::size_t>(Enemy::EnemyType::Exploding)] = controllers[0];
    return controllers;
}

GameObject* MakeZone(Scene& scene, Transform& parent, const char* name, float radius) {
    GameObject* zone = scene.CreateObject(name, &parent);
    zone->AddComponent<CircleCollider2D>(CircleCollider2DDef{.radius = radius, .isTrigger = true})
        ->SetCollisionFilter(CollisionLayers::kHeroSensor, CollisionLayers::kHeroSensorMask);
    return zone;
}

}  // namespace

GameObject* MakeEnemy(Scene& scene) {
    GameObject* root = scene.CreateObject(EnemyTemplates::kRootName);
    // Built switched off so that the enemy and its zones meet their parts all at once when the
    // object first comes alive.
    root->SetActive(false);
    root->SetTag(EnemyTemplates::kEnemyTag);
    // The heading is steered by code alone; bumps into walls and the hero must not turn it.
    root->AddComponent<Rigidbody2D>(Rigidbody2DDef{.type = BodyType::Dynamic, .fixedRotation = true});
    root->AddComponent<CircleCollider2D>(CircleCollider2DDef{.radius = EnemyTemplates::kBodyRadius})
        ->SetCollisionFilter(CollisionLayers::kEnemyBody, CollisionLayers::kSolidMask);

    MakeZone(scene, root->transform(), EnemyTemplates::kAttackZoneName, EnemyTemplates::kDefaultAttackRadius)
        ->AddComponent<EnemyAttack>();
    MakeZone(scene, root->transform(), EnemyTemplates::kChaseZoneName, EnemyTemplates::kDefaultChaseRadius)
        ->AddComponent<EnemyChase>();

    // The art faces up like the heading, so the sprite turns with the body (no StopRotation).
    GameObject* sprite = scene.CreateObject(EnemyTemplates::kSpriteName, &root->transform());
    sprite->AddComponent<SpriteRenderer>(Sprite{}, EnemyTemplates::kSortingOrder);
    Enemy::KindControllers controllers = MakeKindControllers();
    sprite->AddComponent<Animator>(controllers[0]);

    root->AddComponent<Enemy>()->SetAnimatorControllers(std::move(controllers));
    root->SetActive(true);
    return root;
}

}  // namespace bs
