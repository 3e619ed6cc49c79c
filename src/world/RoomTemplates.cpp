#include "world/RoomTemplates.h"
#include "world/CollisionLayers.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "world/Door.h"
#include "world/Dungeon.h"
#include "world/GameCoin.h"
#include "world/Obstacle.h"
#include "world/Projectile.h"

#include <array>
#include <span>
#include <string>
#include <vector>

namespace bs {

namespace {

constexpr float kPixelsPerUnit = 16.0f;

// Room art sits on a layer of its own below every actor.
constexpr int kRoomLayer = -1;
constexpr int kFloorOrder = 0;
constexpr int kDoorOrder = 2;
constexpr int kSpikeOrder = 3;
// Coins lie under the hero; bones fly over it.
constexpr int kCoinOrder = -1;
constexpr int kBoneOrder = 3;

constexpr float kHalfWidth = RoomTemplate::kWidth / 2.0f;    // 11.25
constexpr float kHalfHeight = RoomTemplate::kHeight / 2.0f;  // 11.625
constexpr float kSideWall = 1.0f;
constexpr float kTopWall = 2.0f;
constexpr float kBottomWall = RoomTemplate::kBottomWall;
constexpr float kDoorWidth = 3.0f;

Sprite LoadOrNothing(const char* path) {
    RenderSystem* render = RenderSystem::Current();
    return render != nullptr ? render->LoadSprite(path, kPixelsPerUnit) : Sprite{};
}

SpriteRenderer* AddSprite(GameObject* object, const char* path, int layer, int order) {
    auto* renderer = object->AddComponent<SpriteRenderer>(LoadOrNothing(path), order);
    renderer->SetSortingLayer(layer);
    return renderer;
}

void Wall(Scene& scene, Transform* parent, const char* name, Vector2 centre, Vector2 size) {
    GameObject* wall = scene.CreateObject(name, parent);
    wall->transform().SetLocalPosition({centre.x, centre.y, 0.0f});
    wall->AddComponent<BoxCollider2D>(BoxCollider2DDef{.size = size})
        ->SetCollisionFilter(CollisionLayers::kWall, CollisionLayers::kSolidMask);
}

GameObject* MakeDoor(Scene& scene, Transform* room, const char* tag, float y, float height, const char* opened,
                     const char* closed) {
    GameObject* door = scene.CreateObject(tag, room);
    door->SetTag(tag);
    door->transform().SetLocalPosition({0.0f, y, 0.0f});
    // Exactly the gap: a closed door seals it flush with the walls beside it, and an open one is
    // only reached by walking into the gap, not by brushing the wall next to it.
    door->AddComponent<BoxCollider2D>(BoxCollider2DDef{.size = {kDoorWidth, height}});
    AddSprite(door, closed, kRoomLayer, kDoorOrder);
    auto* component = door->AddComponent<Door>();
    component->SetSprites(opened, closed);
    return door;
}

std::vector<Transform*> Points(Scene& scene, Transform* parent, const char* prefix, std::span<const Vector2> at) {
    std::vector<Transform*> points;
    points.reserve(at.size());
    for (std::size_t i = 0; i < at.size(); ++i) {
        GameObject* point = scene.CreateObject(std::string(prefix) + std::to_string(i), parent);
        point->transform().SetLocalPosition({at[i].x, at[i].y, 0.0f});
        points.push_back(&point->transform());
    }
    return points;
}

// Enemies stand in the upper three quarters: the hero starts a run at the room's centre and
// enters later rooms near the bottom door (about y -8), so nobody waits on top of it. Spread
// over the whole width, as the camera pans sideways over the room.
constexpr std::array<Vector2, RoomTemplate::kEnemySpawnPointCount> kEnemyPoints = {{
    {-7.5f, 7.0f},
    {0.0f, 7.5f},
    {7.5f, 7.0f},
    {-3.5f, 4.5f},
    {3.5f, 4.5f},
    {-8.0f, 1.5f},
    {8.0f, 1.5f},
    {-4.5f, -2.5f},
    {4.5f, -2.5f},
    {0.0f, 3.5f},
}};

// Traps between the enemies, clear of the bottom door's landing and of the run's start point.
constexpr std::array<Vector2, RoomTemplate::kObstacleSpawnPointCount> kObstaclePoints = {{
    {-6.5f, -5.5f},
    {6.5f, -5.5f},
    {-2.5f, -3.0f},
    {2.5f, -3.0f},
    {-6.0f, 4.0f},
    {6.0f, 4.0f},
    {-3.0f, 8.0f},
    {3.0f, 8.0f},
}};

}  // namespace

GameObject* MakeRoom(Scene& scene) {
    GameObject* room = scene.CreateObject("Room");
    Transform* root = &room->transform();

    // Floor and walls as one opaque picture: nothing is ever drawn between the two layers, and
    // one copy of a picture that fills the screen is much cheaper than a copy and a blend.
    AddSprite(scene.CreateObject("Floor", root), "sprites/room_base.png", kRoomLayer, kFloorOrder);
    GameObject* walls = scene.CreateObject("Walls", root);
    Transform* w = &walls->transform();
    const float sideX = kHalfWidth - kSideWall / 2.0f;
    Wall(scene, w, "LeftWall", {-sideX, 0.0f}, {kSideWall, RoomTemplate::kHeight});
    Wall(scene, w, "RightWall", {sideX, 0.0f}, {kSideWall, RoomTemplate::kHeight});
    // Top and bottom walls run from the side walls to the door gap.
    const float segment = kHalfWidth - kSideWall - kDoorWidth / 2.0f;  // 8.75
    const float segmentX = kDoorWidth / 2.0f + segment / 2.0f;
    const float topY = kHalfHeight - kTopWall / 2.0f;           // 10.625
    const float bottomY = -(kHalfHeight - kBottomWall / 2.0f);  // -11.125
    Wall(scene, w, "TopWallLeft", {-segmentX, topY}, {segment, kTopWall});
    Wall(scene, w, "TopWallRight", {segmentX, topY}, {segment, kTopWall});
    Wall(scene, w, "BottomWallLeft", {-segmentX, bottomY}, {segment, kBottomWall});
    Wall(scene, w, "BottomWallRight", {segmentX, bottomY}, {segment, kBottomWall});

    // The room finds its doors in this order: the top door is element 0.
    MakeDoor(scene, root, "TopDoor", topY, kTopWall, "sprites/door_top_open.png", "sprites/door_top_closed.png");
    MakeDoor(scene, root, "BottomDoor", bottomY, kBottomWall, "sprites/door_bottom_open.png", "sprites/door_bottom_closed.png");

    Transform* enemies = &scene.CreateObject("Enemies", root)->transform();
    Transform* obstacles = &scene.CreateObject("Obstacles", root)->transform();
    Transform* enemyPoints = &scene.CreateObject("EnemySpawnPoints", root)->transform();
    Transform* obstaclePoints = &scene.CreateObject("ObstacleSpawnPoints", root)->transform();

    // Added last, so that at its creation the doors are already among its children.
    auto* dungeon = room->AddComponent<Dungeon>();
    dungeon->SetTemplate(enemies, obstacles, Points(scene, enemyPoints, "EnemySpawnPoint", kEnemyPoints),
                         Points(scene, obstaclePoints, "ObstacleSpawnPoint", kObstaclePoints));
    return room;
}

GameObject* MakeSpikeTrap(Scene& scene) {
    GameObject* trap = scene.CreateObject("SpikeTrap");
    // A little inside the 2-unit plate, so brushing its rim does not spring it.
    trap->AddComponent<BoxCollider2D>(BoxCollider2DDef{.size = {1.5f, 1.5f}, .isTrigger = true})
        ->SetCollisionFilter(CollisionLayers::kHeroSensor, CollisionLayers::kHeroSensorMask);
    AddSprite(trap, "sprites/spikes_hidden.png", kRoomLayer, kSpikeOrder);
    trap->AddComponent<Obstacle>();
    return trap;
}

GameObject* MakeBone(Scene& scene) {
    GameObject* bone = scene.CreateObject("Bone");
    bone->SetTag(std::string(Projectile::kBoneTag));
    // Contacts are only reported with a moving body on one side; a kinematic one is moved by the
    // bone's own code and pushes nobody.
    bone->AddComponent<Rigidbody2D>(Rigidbody2DDef{.type = BodyType::Kinematic});
    bone->AddComponent<CircleCollider2D>(CircleCollider2DDef{.radius = 0.3f, .isTrigger = true})
        ->SetCollisionFilter(CollisionLayers::kHeroSensor, CollisionLayers::kHeroSensorMask);
    // The picture spins on a child so the root stays unrotated and flies in world axes.
    AddSprite(scene.CreateObject("Sprite", &bone->transform()), "sprites/bone_0.png", 0, kBoneOrder);
    bone->AddComponent<Projectile>();
    return bone;
}

GameObject* MakeCoin(Scene& scene) {
    GameObject* coin = scene.CreateObject("Coin");
    coin->AddComponent<CircleCollider2D>(CircleCollider2DDef{.radius = 0.45f, .isTrigger = true})
        ->SetCollisionFilter(CollisionLayers::kHeroSensor, CollisionLayers::kHeroSensorMask);
    AddSprite(coin, "sprites/coin_0.png", 0, kCoinOrder);
    coin->AddComponent<GameCoin>();
    return coin;
}

}  // namespace bs
