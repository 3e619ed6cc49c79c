#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Vector2.h"
#include "progress/EnemyType.h"

#include <array>
#include <cstdint>
#include <memory>

namespace bs {

class Animator;
struct AnimatorController;
class CircleCollider2D;
class Dungeon;
class Rigidbody2D;
class SpriteRenderer;

/// An enemy of the tower: chases the hero like a homing body (always forward, turning towards
/// it), stops and winds up when the hero is in its attack zone, then strikes every attackDelay
/// seconds; skeletons throw a bone instead of striking. One health point per hit from the hero,
/// a bonus from the score at set-up (DifficultyAsset); a dead enemy may drop a coin, fades and goes back through
/// its room.
///
/// Parts found at creation (see EnemyTemplates.h): the body on its own object, the sprite and the
/// animator among the children, and the two zone circles among the children in hierarchy order
/// (attack zone first, chase zone second). Main thread only.
class Enemy : public Component {
public:
    using EnemyType = bs::EnemyType;
    static constexpr int kEnemyTypeCount = bs::kEnemyTypeCount;
    enum class StateType : std::int32_t { Idle, Chasing, Attacking };

    /// Animator parameters.
    static constexpr const char* kAttackPrepBool = "AttackPrep";
    static constexpr const char* kAttackTrigger = "Attack";
    /// Chance that a death drops one coin.
    static constexpr float kCoinDropChance = 0.35f;
    /// Turn rate at a right angle to the hero, degrees per second.
    static constexpr float kTurnRate = 100.0f;
    /// Sprite alpha at rest: ghosts are translucent.
    static constexpr float kGhostAlpha = 0.5f;
    static constexpr float kSolidAlpha = 1.0f;
    /// Alpha of the hurt dip, and the length of each half of it, seconds.
    static constexpr float kGhostHitAlpha = 0.25f;
    static constexpr float kSolidHitAlpha = 0.5f;
    static constexpr float kHitFadeTime = 0.15f;
    /// Length of the death fade, seconds.
    static constexpr float kDeathFadeTime = 0.25f;
    /// Pixel density of the enemy art.
    static constexpr float kPixelsPerUnit = 16.0f;

    void OnCreate() override;
    void OnPhysicsTick() override;

    /// Ready for a new use: idle, the kind's values (with the score's health bonus), zone radii,
    /// look, a dynamic body at `startPosition`.
    void Setup(EnemyType enemyType, Vector2 startPosition, Dungeon* parentDungeon);
    /// One hit from the hero; ignored once dead. The direction has no effect.
    void TakeDamage(Vector2 knockBackDirection);
    /// The hero is in the attack zone: the wind-up starts from 0 (unless already attacking).
    void AttackPlayer();
    /// The hero is in the chase zone but not the attack zone.
    void ChasePlayer();
    /// The hero is out of reach (or being walked into a room): idle and motionless.
    void StopMoving();
    void ResetAttackTimer();
    /// One steering step towards the hero; only while chasing.
    void CalculateMovement();
    /// A skeleton's strike: a bone aimed at the hero, its speed growing with the distance.
    void SpawnSkeletonBone();
    /// Hands the enemy back through its room, which counts the death.
    void ReturnToPool();

    /// The walk, wind-up and strike animations of each kind, indexed by EnemyType; Setup hands
    /// the kind's to the animator. The template sets them; a kind without one keeps the last.
    using KindControllers = std::array<std::shared_ptr<const AnimatorController>, kEnemyTypeCount>;
    void SetAnimatorControllers(KindControllers controllers);

    EnemyType enemyType() const { return enemyType_; }
    StateType stateType() const { return stateType_; }
    Dungeon* parentDungeon() const { return parentDungeon_; }
    SpriteRenderer* spriteRenderer() const { return spriteRenderer_; }
    Rigidbody2D* rigidbody2D() const { return rigidbody2D_; }
    Animator* animator() const { return animator_; }
    int health() const { return health_; }
    int damage() const { return damage_; }
    float movementSpeed() const { return movementSpeed_; }
    float attackDelay() const { return attackDelay_; }
    float chaseDistance() const { return chaseDistance_; }
    float attackDistance() const { return attackDistance_; }
    bool startAttackTimer() const { return startAttackTimer_; }
    float attackTimer() const { return attackTimer_; }
    /// Element 0 the attack zone, element 1 the chase zone; null when the template lacks one.
    const std::array<CircleCollider2D*, 2>& circleCollider2DArray() const { return circleCollider2DArray_; }
    int addedHealth() const { return addedHealth_; }
    bool IsDead() const { return isDead; }

    /// Has died in this use.
    bool isDead = false;

private:
    void FindParts();
    void Halt();
    /// After the walk into a room: the state a zone holding the hero would have given.
    void TakeUpHeroInZones();
    void SetAttackPrep(bool prep);
    float RestAlpha() const;
    float HitAlpha() const;

    EnemyType enemyType_ = EnemyType::Ghost;
    StateType stateType_ = StateType::Idle;
    SpriteRenderer* spriteRenderer_ = nullptr;
    Rigidbody2D* rigidbody2D_ = nullptr;
    Dungeon* parentDungeon_ = nullptr;
    Animator* animator_ = nullptr;
    int health_ = 0;
    int damage_ = 0;
    float movementSpeed_ = 0.0f;
    float attackDelay_ = 0.0f;
    float chaseDistance_ = 0.0f;
    float attackDistance_ = 0.0f;
    bool startAttackTimer_ = false;
    float attackTimer_ = 0.0f;
    std::array<CircleCollider2D*, 2> circleCollider2DArray_{};
    int addedHealth_ = 0;
    KindControllers kindControllers_{};
    int useCount_ = 0;
    // Stopped for the hero's walk into a room; its zones are read again once the walk ends.
    bool heldForWalk_ = false;
};

}  // namespace bs
