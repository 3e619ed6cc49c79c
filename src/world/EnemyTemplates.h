#pragma once

namespace bs {

class GameObject;
class Scene;

/// Parts of the enemy template, by name.
namespace EnemyTemplates {
inline constexpr const char* kRootName = "Enemy";
inline constexpr const char* kAttackZoneName = "AttackZone";
inline constexpr const char* kChaseZoneName = "ChaseZone";
inline constexpr const char* kSpriteName = "Sprite";
/// Tag of the enemy's own body collider (the hero looks the Enemy up on what it touches).
inline constexpr const char* kEnemyTag = "Enemy";
/// Radius of the body collider, world units (the sprites are 1.5 units across).
inline constexpr float kBodyRadius = 0.6f;
/// Zone radii until Setup gives the kind's.
inline constexpr float kDefaultAttackRadius = 1.0f;
inline constexpr float kDefaultChaseRadius = 5.0f;
/// Sorting order of the enemy sprites (above the floor and the traps).
inline constexpr int kSortingOrder = 5;
}  // namespace EnemyTemplates

/// The enemy template for the Enemy pool: a dynamic body tagged "Enemy" with its body circle,
/// the attack zone then the chase zone (trigger circles with EnemyAttack and EnemyChase), and a
/// sprite child turning with the body (the art faces up, as the heading does) with the animator.
/// Setup picks the kind's look.
GameObject* MakeEnemy(Scene& scene);

}  // namespace bs
