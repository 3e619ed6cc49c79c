/*
 * Builds the hero's object tree and the on-screen stick in code, from the names, sizes and sorting
 * orders in the header. Both builders add the controller while its object is switched off, hand it
 * its parts or settings, and only then switch the object on, so the controller starts with
 * everything in place. Pictures come through one loader that yields empty sprites when there is no
 * renderer, so the same trees can be built either way.
 */
#include "world/HeroTemplates.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "progress/AssetController.h"
#include "util/RectExtension.h"
#include "world/JoystickController.h"
#include "world/PlayerController.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace bs {

namespace {

using namespace HeroTemplates;

// Pivots as the art draws them: swords turn about the grip, the arrow about its tail.
constexpr Vector2 kCentrePivot{0.5f, 0.5f};
// Pivots are fractions of the picture: the grip lies about 15% of the way up the sword, and the
// arrow's tail is its bottom edge.
constexpr Vector2 kSwordPivot{0.5f, 0.1528f};
constexpr Vector2 kArrowPivot{0.5f, 0.0f};
// Seconds each walk frame is shown; the four frames make a cycle of 0.48 s.
constexpr float kWalkFrameTime = 0.12f;

/// Tests run without a renderer: parts are then built without pictures.
Sprite LoadSprite(const std::string& path, Vector2 pivot, float ppu = kPixelsPerUnit) {
    RenderSystem* render = RenderSystem::Current();
    return render != nullptr ? render->LoadSprite(path, ppu, pivot) : Sprite{};
}

// Pads the index to two digits: 3 gives "sprites/sword_03.png". The longest int still fits the
// buffer.
std::string SwordPath(int index) {
    char name[32];
    std::snprintf(name, sizeof name, "sprites/sword_%02d.png", index);
    return name;
}

// Two looping states switched by one bool, so the controller only has to set IS_WALKING.
std::shared_ptr<const AnimatorController> MakeHeroAnimator() {
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {{PlayerController::IS_WALKING, AnimatorController::ParameterType::Bool, false}};
    AnimatorController::State idle{"Idle", {"hero_idle", {LoadSprite("sprites/hero_idle.png", kCentrePivot)}, 1.0f, true}, 1.0f};
    // The clip wants frames per second, hence the inverse: 1 / 0.12 is about 8.3.
    AnimatorController::State walk{"Walk", {"hero_walk", {}, 1.0f / kWalkFrameTime, true}, 1.0f};
    for (int i = 0; i < 4; ++i) {
        walk.clip.frames.push_back(LoadSprite("sprites/hero_walk_" + std::to_string(i) + ".png", kCentrePivot));
    }
    c->states = {std::move(idle), std::move(walk)};
    c->transitions = {{"Idle", "Walk", {{PlayerController::IS_WALKING, true}}, false, 1.0f},
                      {"Walk", "Idle", {{PlayerController::IS_WALKING, false}}, false, 1.0f}};
    return c;
}

// One sword per shop item, so the hero has an object for each; without loaded data the fallback
// keeps the list from being empty.
int SwordCount() {
    const AssetController& assets = AssetController::Get();
    return assets.loaded() ? assets.ShopItemAsset().Count() : kFallbackSwordCount;
}

}  // namespace

GameObject* MakeHero(Scene& scene) {
    GameObject* hero = scene.CreateObject(kHeroName);
    // Built switched off so the controller meets all its parts when it first comes alive.
    hero->SetActive(false);
    hero->SetTag(kPlayerTag);
    // Steered by code alone; the figure turns, the body never does.
    auto* body = hero->AddComponent<Rigidbody2D>(Rigidbody2DDef{.type = BodyType::Dynamic, .fixedRotation = true});
    (void)body;
    // The trigger sits on the tagged root. Against an enemy body of 0.6 it touches at a centre
    // distance of 1.45, while the solid circles meet at 1.1.
    hero->AddComponent<CircleCollider2D>(CircleCollider2DDef{.radius = kTriggerRadius, .isTrigger = true});

    // A child of its own without the tag: tagged as well, it would make one hero count as two
    // "Player" colliders.
    GameObject* solid = scene.CreateObject(kBodyColliderName, &hero->transform());
    solid->AddComponent<CircleCollider2D>(CircleCollider2DDef{.radius = kSolidRadius});

    // Hung on the hero rather than the figure, so the shadow keeps its offset below the hero when
    // the figure turns.
    GameObject* shadow = scene.CreateObject(kShadowName, &hero->transform());
    shadow->transform().SetLocalPosition({0.0f, -0.1f, 0.0f});
    auto* shadowSprite = shadow->AddComponent<SpriteRenderer>(LoadSprite("sprites/shadow.png", kCentrePivot),
                                                              kShadowSortingOrder);

    GameObject* figure = scene.CreateObject(kFigureName, &hero->transform());
    GameObject* bodyObject = scene.CreateObject(kBodySpriteName, &figure->transform());
    auto* bodySprite = bodyObject->AddComponent<SpriteRenderer>(LoadSprite("sprites/hero_idle.png", kCentrePivot),
                                                                kBodySortingOrder);
    bodyObject->AddComponent<Animator>(MakeHeroAnimator());

    GameObject* swords = scene.CreateObject(kSwordsName, &figure->transform());
    std::vector<GameObject*> swordObjects;
    const int count = SwordCount();
    // The index ties together the object's name, its picture and its place in the list given to
    // the controller, so these must stay in step.
    for (int i = 0; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Sword_%02d", i);
        GameObject* sword = scene.CreateObject(name, &swords->transform());
        // A little deeper than the body: when the hurt flash gives both the same order, the
        // sword is drawn behind.
        sword->transform().SetLocalPosition({kSwordOffsetX, kSwordOffsetY, 0.1f});
        sword->AddComponent<SpriteRenderer>(LoadSprite(SwordPath(i), kSwordPivot), PlayerController::kSwordSortingOrder);
        // All swords start hidden; equipping at the end of the build picks the one to show.
        sword->SetActive(false);
        swordObjects.push_back(sword);
    }

    GameObject* arrow = scene.CreateObject(kArrowName, &figure->transform());
    arrow->transform().SetLocalPosition({0.0f, kArrowOffsetY, 0.0f});
    auto* arrowSprite = arrow->AddComponent<SpriteRenderer>(LoadSprite("sprites/arrow.png", kArrowPivot), kArrowSortingOrder);
    arrowSprite->SetColor({1.0f, 1.0f, 1.0f, PlayerController::kArrowAlpha});

    auto* player = hero->AddComponent<PlayerController>();
    player->SetSword(&figure->transform());
    player->SetArrow(&arrow->transform(), arrowSprite);
    // The order counts: the body is sprite 0 and the shadow sprite 1.
    player->SetPlayerSprites({bodySprite, shadowSprite});
    player->SetShopItemObjects(std::move(swordObjects));
    hero->SetActive(true);
    // Needs the sword list handed over above, and runs before the return so that callers get a
    // hero already equipped.
    player->EquipShopItem();
    return hero;
}

GameObject* MakeJoystick(Scene& scene, Transform* canvas) {
    GameObject* stick = scene.CreateObject<RectTransform>(kJoystickName, canvas);
    // The cast holds because the object was created with a RectTransform as its transform.
    auto& base = static_cast<RectTransform&>(stick->transform());
    RectExtension::SetBottomCenterAnchor(base);
    base.SetSizeDelta({kBaseSize, kBaseSize});
    base.SetAnchoredPosition({0.0f, kBaseHeight, 0.0f});
    stick->AddComponent<Image>(LoadSprite("sprites/stick_base.png", kCentrePivot))->SetRaycastTarget(false);

    GameObject* knobObject = scene.CreateObject<RectTransform>(kKnobName, &stick->transform());
    auto& knob = static_cast<RectTransform&>(knobObject->transform());
    RectExtension::SetMiddleCenterAnchor(knob);
    knob.SetSizeDelta({kKnobSize, kKnobSize});
    knob.SetAnchoredPosition({0.0f, 0.0f, 0.0f});
    knobObject->AddComponent<Image>(LoadSprite("sprites/stick_knob.png", kCentrePivot))->SetRaycastTarget(false);

    // A thumb anywhere steers, and the stick comes to it: no aiming for a small disc.
    stick->SetActive(false);
    // These fields must be set before the object is switched on: the controller derives its
    // boundless flag from the type in OnCreate and its pixel radii in OnStart. A later change to
    // them would not reach the derived values by itself.
    auto* joystick = stick->AddComponent<JoystickController>();
    joystick->joystickType = JoystickController::JoystickType::BasicBoundless;
    joystick->knobMovementRadius = kKnobMovementRadius;
    joystick->inputRadius = kInputRadius;
    joystick->tapRadius = kTapRadius;
    // With no restriction on where a touch starts, the tap radius is not tested when steering
    // begins.
    joystick->restrictInputStartToTap = false;
    joystick->snapJoystickBaseToFirstTouch = true;
    joystick->SetKnob(&knob);
    stick->SetActive(true);
    return stick;
}

}  // namespace bs
