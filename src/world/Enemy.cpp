#include "world/Enemy.h"

#include "debug/Debug.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Sequence.h"
#include "progress/AssetController.h"
#include "progress/AudioController.h"
#include "progress/SaveGameController.h"
#include "util/RandomExtension.h"
#include "world/Dungeon.h"
#include "world/EnemyAttack.h"
#include "world/EnemyChase.h"
#include "world/EnemyZone.h"
#include "world/PlayerController.h"
#include "world/PoolController.h"
#include "world/WorldController.h"

#include <vector>

namespace bs {

namespace {

// A wind-up counted in float steps of 0.02 s lands a hair below the delay on the tick it is due;
// the strike belongs to that tick, not the next.
constexpr float kTimerTolerance = 1e-4f;

void PlaySound(AudioController::SoundEffectType type) { AudioController::Get().PlaySoundEffect(type); }

bool EnemiesMayAct() {
    const auto state = WorldController::Get().GameState();
    return state == WorldController::GameStateType::GamePlaying || state == WorldController::GameStateType::GameContinuePlaying;
}

Vector2 Flat(Vector3 v) { return {v.x, v.y}; }

}  // namespace

namespace {
/// The never-spawned exploding kind strikes like a ghost.
PlayerController::HurtCause HurtCauseOf(EnemyType type) {
    switch (type) {
        case EnemyType::Bat: return PlayerController::HurtCause::Bat;
        case EnemyType::Skeleton: return PlayerController::HurtCause::Skeleton;
        case EnemyType::Ghost:
        case EnemyType::Exploding: break;
    }
    return PlayerController::HurtCause::Ghost;
}
}  // namespace

void Enemy::OnCreate() { FindParts(); }

void Enemy::FindParts() {
    rigidbody2D_ = GetComponent<Rigidbody2D>();
    spriteRenderer_ = GetComponentInChildren<SpriteRenderer>(true);
    animator_ = GetComponentInChildren<Animator>(true);

    // The zones are known by their behaviours, so a template that orders its children otherwise
    // still gets the attack zone as element 0; bare trigger circles among the children are the
    // fallback, in hierarchy order.
    circleCollider2DArray_ = {};
    if (auto* attack = GetComponentInChildren<EnemyAttack>(true)) {
        circleCollider2DArray_[0] = attack->GetComponent<CircleCollider2D>();
    }
    if (auto* chase = GetComponentInChildren<EnemyChase>(true)) {
        circleCollider2DArray_[1] = chase->GetComponent<CircleCollider2D>();
    }
    if (circleCollider2DArray_[0] == nullptr && circleCollider2DArray_[1] == nullptr) {
        std::size_t next = 0;
        for (Transform* child : transform().children()) {
            std::vector<CircleCollider2D*> circles;
            child->gameObject().GetComponentsInChildren<CircleCollider2D>(circles, true);
            for (CircleCollider2D* c : circles) {
                if (c->isTrigger() && next < circleCollider2DArray_.size()) circleCollider2DArray_[next++] = c;
            }
        }
    }
}

void Enemy::SetAnimatorControllers(KindControllers controllers) { kindControllers_ = std::move(controllers); }

void Enemy::Setup(EnemyType enemyType, Vector2 startPosition, Dungeon* parentDungeon) {
    if (rigidbody2D_ == nullptr || spriteRenderer_ == nullptr || circleCollider2DArray_[1] == nullptr) FindParts();

    stateType_ = StateType::Idle;
    ResetAttackTimer();
    isDead = false;
    heldForWalk_ = false;
    parentDungeon_ = parentDungeon;
    enemyType_ = enemyType;
    // A death fade of the previous use must not finish inside this one.
    ++useCount_;

    const int score = SaveGameController::Get().SaveGameData().Score;
    addedHealth_ = AssetController::Get().DifficultyAsset().AddedHealthForScore(score);

    const EnemyData& data = AssetController::Get().EnemyAsset().Get(enemyType);
    health_ = data.Health + addedHealth_;
    damage_ = data.Damage;
    movementSpeed_ = data.MovementSpeed;
    attackDelay_ = data.AttackDelay;
    chaseDistance_ = data.ChaseDistance;
    attackDistance_ = data.AttackDistance;

    if (circleCollider2DArray_[0] != nullptr) circleCollider2DArray_[0]->SetRadius(attackDistance_);
    if (circleCollider2DArray_[1] != nullptr) circleCollider2DArray_[1]->SetRadius(chaseDistance_);

    if (spriteRenderer_ != nullptr) {
        Tween::KillTarget(*spriteRenderer_);
        if (RenderSystem* render = RenderSystem::Current(); render != nullptr && !data.Sprite.empty()) {
            spriteRenderer_->SetSprite(render->LoadSprite(data.Sprite, kPixelsPerUnit));
        }
        spriteRenderer_->SetColor(Color{1.0f, 1.0f, 1.0f, RestAlpha()});
    }
    if (animator_ != nullptr) {
        const auto& controller = kindControllers_[static_cast<std::size_t>(enemyType)];
        if (controller) {
            animator_->SetController(controller);
        } else {
            animator_->SetBool(kAttackPrepBool, false);
            animator_->ResetTrigger(kAttackTrigger);
        }
    }

    if (rigidbody2D_ != nullptr) rigidbody2D_->SetKinematic(false);
    Halt();
    const Vector3 p = transform().position();
    transform().SetPosition({startPosition.x, startPosition.y, p.z});
}

void Enemy::OnPhysicsTick() {
    // Before the run starts and after it ends (and once dead) a body holds still: a chase taken
    // up by a zone meanwhile must not leave it sliding on its last velocity.
    if (!EnemiesMayAct() || isDead) {
        Halt();
        return;
    }

    if (PlayerController::Instance != nullptr && PlayerController::Instance->RoomAnimation()) {
        StopMoving();
        heldForWalk_ = true;
        return;
    }
    // Zones tell only of entries: a hero who was walked into one while the enemy was held is
    // taken up now, as if it had just come in.
    if (heldForWalk_) {
        heldForWalk_ = false;
        TakeUpHeroInZones();
    }

    if (stateType_ == StateType::Attacking && startAttackTimer_) {
        Halt();
        SetAttackPrep(true);
        attackTimer_ += Time::deltaTime();
        if (attackTimer_ + kTimerTolerance >= attackDelay_) {
            SetAttackPrep(false);
            if (animator_ != nullptr) animator_->SetTrigger(kAttackTrigger);
            if (enemyType_ == EnemyType::Skeleton) {
                SpawnSkeletonBone();
            } else if (PlayerController::Instance != nullptr) {
                PlayerController::Instance->LoseHealth(damage_, HurtCauseOf(enemyType_));
            }
            attackTimer_ = 0.0f;
        }
    }

    if (stateType_ == StateType::Chasing) CalculateMovement();
}

void Enemy::AttackPlayer() {
    if (stateType_ == StateType::Attacking) return;
    attackTimer_ = 0.0f;
    stateType_ = StateType::Attacking;
    startAttackTimer_ = true;
}

void Enemy::ChasePlayer() {
    if (stateType_ == StateType::Chasing) return;
    stateType_ = StateType::Chasing;
    startAttackTimer_ = false;
    SetAttackPrep(false);
    CalculateMovement();
}

void Enemy::StopMoving() {
    stateType_ = StateType::Idle;
    startAttackTimer_ = false;
    SetAttackPrep(false);
    Halt();
}

void Enemy::TakeUpHeroInZones() {
    const auto holdsHero = [](CircleCollider2D* zone) {
        const EnemyZone* z = zone != nullptr ? zone->GetComponent<EnemyZone>() : nullptr;
        return z != nullptr && z->playerContacts() > 0;
    };
    if (holdsHero(circleCollider2DArray_[0])) {
        AttackPlayer();
    } else if (holdsHero(circleCollider2DArray_[1])) {
        ChasePlayer();
    }
}

void Enemy::ResetAttackTimer() {
    startAttackTimer_ = false;
    attackTimer_ = 0.0f;
}

void Enemy::CalculateMovement() {
    if (stateType_ != StateType::Chasing || rigidbody2D_ == nullptr) return;
    Halt();
    if (PlayerController::Instance == nullptr) return;

    const Vector2 toPlayer = Flat(PlayerController::Instance->transform().position()) - Flat(transform().position());
    const Vector2 d = toPlayer.normalized();
    const Vector2 u = Flat(transform().rotation() * Vector3::up());
    // The cross product's z is the sine of the turn still needed: full turn rate at a right
    // angle, none when facing the hero.
    rigidbody2D_->SetAngularVelocity((d.x * u.y - d.y * u.x) * -kTurnRate);
    rigidbody2D_->SetVelocity(u * movementSpeed_);
}

void Enemy::SpawnSkeletonBone() {
    if (PlayerController::Instance == nullptr) return;
    const Vector2 from = Flat(transform().position());
    // Not normalised on purpose: a far throw flies faster, so every bone takes the same time.
    const Vector2 direction = Flat(PlayerController::Instance->transform().position()) - from;
    WorldController::Get().SpawnProjectile(Projectile::ProjectileType::Bone, from, direction);
}

void Enemy::TakeDamage(Vector2 /*knockBackDirection*/) {
    if (isDead) return;
    Debug::Log("Hit", &gameObject());

    if (spriteRenderer_ != nullptr) {
        Tween::KillTarget(*spriteRenderer_);
        Sequence::Create()
            .Append(Tween::Fade(*spriteRenderer_, HitAlpha(), kHitFadeTime))
            .Append(Tween::Fade(*spriteRenderer_, RestAlpha(), kHitFadeTime));
    }
    --health_;
    PlaySound(AudioController::SoundEffectType::EnemyHurt);
    if (health_ > 0) return;

    isDead = true;
    SetAttackPrep(false);
    PlaySound(AudioController::SoundEffectType::DeathPop);
    const Vector3 position = transform().position();
    if (enemyType_ == EnemyType::Ghost) {
        PoolController::Get().PlayParticleSystemAtLocation(PoolController::PoolParticleType::GhostDeath, position);
        PlaySound(AudioController::SoundEffectType::GhostDeath);
    }
    if (RandomExtension::WeightedBool(kCoinDropChance)) {
        WorldController::Get().SpawnGameCoin(GameCoin::CoinType::Default, Flat(position));
    }

    if (spriteRenderer_ == nullptr) {
        ReturnToPool();
        return;
    }
    // The hit dip would pull the alpha back up half-way through the fade-out.
    Tween::KillTarget(*spriteRenderer_);
    const int use = useCount_;
    Tween::Fade(*spriteRenderer_, 0.0f, kDeathFadeTime).SetLink(*this).OnComplete([this, use] {
        // The room may have taken the enemy back meanwhile (it was left behind), or a new use
        // may have begun: either way this death is no longer the enemy's to report.
        if (use != useCount_ || !isDead || !gameObject().activeInHierarchy()) return;
        ReturnToPool();
    });
}

void Enemy::ReturnToPool() {
    ResetAttackTimer();
    stateType_ = StateType::Idle;
    if (parentDungeon_ != nullptr) {
        parentDungeon_->PoolEnemy(&gameObject());
    } else if (PoolController::Get().Pool(PoolController::PoolType::Enemy) != nullptr) {
        PoolController::Get().ReturnPooledObject(PoolController::PoolType::Enemy, &gameObject());
    } else {
        gameObject().SetActive(false);
    }
}

void Enemy::Halt() {
    if (rigidbody2D_ == nullptr) return;
    rigidbody2D_->SetVelocity(Vector2::zero());
    rigidbody2D_->SetAngularVelocity(0.0f);
}

void Enemy::SetAttackPrep(bool prep) {
    if (animator_ != nullptr && animator_->GetBool(kAttackPrepBool) != prep) animator_->SetBool(kAttackPrepBool, prep);
}

float Enemy::RestAlpha() const { return enemyType_ == EnemyType::Ghost ? kGhostAlpha : kSolidAlpha; }
float Enemy::HitAlpha() const { return enemyType_ == EnemyType::Ghost ? kGhostHitAlpha : kSolidHitAlpha; }

}  // namespace bs
