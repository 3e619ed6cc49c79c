#pragma once

namespace bs {

class GameObject;
class Scene;

/// Measures of the room template (world units).
namespace RoomTemplate {
/// The camera's view plus its travel, centred on the room's origin; rooms stack one height apart.
inline constexpr float kWidth = 22.5f;
inline constexpr float kHeight = 23.25f;
/// Thickness of the bottom wall: its top is the lowest floor a hero stands on.
inline constexpr float kBottomWall = 1.0f;
inline constexpr int kEnemySpawnPointCount = 10;
inline constexpr int kObstacleSpawnPointCount = 8;
}  // namespace RoomTemplate

/// Templates of the room and of the small objects that live in it, for the pools
/// (PoolData::ObjectTemplate). Each returns the new object's root, active, at the origin.
GameObject* MakeRoom(Scene& scene);
GameObject* MakeSpikeTrap(Scene& scene);
GameObject* MakeBone(Scene& scene);
GameObject* MakeCoin(Scene& scene);

}  // namespace bs
