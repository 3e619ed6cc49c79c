#pragma once

#include <cstdint>

namespace bs {

/// The collision groups of the play objects (Collider2D::SetCollisionFilter). Most triggers of a
/// room only ever react to the hero; keeping them from testing against every enemy body and every
/// other zone is what keeps a crowded room's physics step cheap.
namespace CollisionLayers {
/// The hero and everything left unmarked (doors among them).
inline constexpr std::uint16_t kDefault = 0x0001;
/// An enemy's own solid body.
inline constexpr std::uint16_t kEnemyBody = 0x0002;
/// Triggers only the hero sets off: enemy zones, spike traps, bones, coins.
inline constexpr std::uint16_t kHeroSensor = 0x0004;
inline constexpr std::uint16_t kWall = 0x0008;
inline constexpr std::uint16_t kAll = 0xFFFF;
/// What hero-only triggers meet.
inline constexpr std::uint16_t kHeroSensorMask = kDefault;
/// What solid bodies of the room meet: everything but the hero-only triggers.
inline constexpr std::uint16_t kSolidMask = static_cast<std::uint16_t>(kAll & ~kHeroSensor);
}  // namespace CollisionLayers

}  // namespace bs
