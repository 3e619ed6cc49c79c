#include "world/PlayerController.h"

#include "debug/Debug.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/Image.h"
#include "progress/AssetController.h"
#include "progress/AudioController.h"
#include "progress/GameController.h"
#include "progress/SaveGameController.h"
#include "ui/kit/UIController.h"
#include "ui/menus/UIShop.h"
#include "ui/run/UIPause.h"
#include "world/CameraFollow.h"
#include "world/Enemy.h"
#include "world/JoystickController.h"
#include "world/PoolController.h"
#include "world/Projectile.h"
#include "world/WorldController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bs {

namespace {

constexpr std::string_view kHitId = "Hit";
constexpr std::string_view kHeartId = "Heart";
constexpr std::string_view kEnemyTag = "Enemy";
constexpr std::string_view kBoneTag = "Bone";
/// How far a lost heart swells while it fades: to three hearts' width, so the burst stays in the
/// HUD's band along the bottom instead of covering a third of the room.
constexpr float kHeartBurstScale = 3.0f;
constexpr float kHeartLossTime = 1.0f;
constexpr float kFlashStepTime = 0.15f;
constexpr float kDeathFadeTime = 0.25f;
/// The death's shake of the camera: under half a second, at most half a unit off, fading out.
constexpr float kDeathShakeSeconds = 0.45f;
constexpr float kDeathShakeStrength = 0.5f;
constexpr int kDeathShakeVibrato = 14;
constexpr float kDeathShakeRandomness = 90.0f;
constexpr float kSwordUprightTime = 0.25f;

CameraFollow* MainCameraFollow() {
    Camera* camera = Camera::main();
    return camera != nullptr ? camera->GetComponent<CameraFollow>() : nullptr;
}

void PlaySound(AudioController::SoundEffectType type) { AudioController::Get().PlaySoundEffect(type); }

void SetAlpha(SpriteRenderer* sprite, float alpha) {
    if (sprite == nullptr) return;
    Color c = sprite->color();
    c.a = alpha;
    sprite->SetColor(c);
}

/// Signed difference from one angle to another, in (-180, 180], degrees.
float DeltaAngle(float from, float to) {
    // fmod keeps the sign of the difference, so the value may still be the long way round. From
    // 350 to 10 it is -340, which the folding below turns into 20.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

}  // namespace

// The hero lives in the game scene only.
void PlayerController::OnCreate() {
    if (!ClaimInstance(Lifetime::SceneOnly)) return;
    rigidbody2D_ = GetComponent<Rigidbody2D>();
    animator_ = GetComponentInChildren<Animator>(true);
    EquipShopItem();
}

// --- steering ------------------------------------------------------------------------------

void PlayerController::OnUpdate() {
    JoystickController* stick = JoystickController::Instance;
    if (stick != nullptr && stick->HasInput()) {
        const float x = stick->GetXAxis();
        const float y = stick->GetYAxis();
        // The axes scale the speed, so a stick pushed halfway walks at half of movementSpeed. This
        // is a velocity, so no frame time is multiplied in.
        if (rigidbody2D_ != nullptr) rigidbody2D_->SetVelocity(Vector2{x, y} * movementSpeed);
        SetWalking(true);
        // With both axes 0 atan2 would return 0 and swing the sword to -90, so a centred stick
        // leaves it where it is.
        if (Transform* sword = swordTransform(); sword != nullptr && (x != 0.0f || y != 0.0f)) {
            // The sword points up at angle 0, hence the 90 taken off: stick up (0, 1) gives 90 and
            // a target of 0, stick right (1, 0) gives 0 and a target of -90.
            const float target = std::atan2(y, x) * 180.0f / std::numbers::pi_v<float> - 90.0f;
            const float current = sword->eulerAngles().z;
            const float maxStep = turnRate * Time::deltaTime();
            // Limits the turn to turnRate degrees per second: at a rate of 360 and a frame of 0.02
            // s the sword turns by 7.2 degrees at most, and a smaller difference is covered in
            // full without overshooting.
            const float step = std::clamp(DeltaAngle(current, target), -maxStep, maxStep);
            sword->SetEulerAngles({0.0f, 0.0f, current + step});
        }
        return;
    }
    if (rigidbody2D_ != nullptr) {
        // Repeated on every frame without input, so the hero stops at once and a push from a
        // collision does not leave it drifting. The walk between rooms moves the transform by
        // tweens and needs no velocity.
        rigidbody2D_->SetVelocity({});
        rigidbody2D_->SetAngularVelocity(0.0f);
    }
    // The walk into the next room keeps its walking animation.
    if (!nextRoomAnimation) SetWalking(false);
}

void PlayerController::SetWalking(bool walking) {
    if (animator_ != nullptr && animator_->GetBool(IS_WALKING) != walking) animator_->SetBool(IS_WALKING, walking);
}

void PlayerController::OnTriggerEnter(Collider2D& other) {
    JoystickController* stick = JoystickController::Instance;
    // Contact counts as a strike only while the player steers. With the stick disabled, as during
    // the walk or after death, enemies and bones are left alone here.
    if (stick == nullptr || !stick->HasInput()) return;
    GameObject& hit = other.gameObject();
    if (hit.CompareTag(kEnemyTag)) {
        Enemy* enemy = hit.GetComponent<Enemy>();
        // The tagged collider may sit on a child of the enemy's object.
        if (enemy == nullptr) enemy = hit.GetComponentInParent<Enemy>();
        if (enemy == nullptr) return;
        const Vector3 from = transform().position();
        const Vector3 to = enemy->transform().position();
        // The direction runs from the hero to the enemy, with depth left out.
        enemy->TakeDamage(Vector2{to.x - from.x, to.y - from.y}.normalized());
    } else if (hit.CompareTag(kBoneTag)) {
        Debug::Log("Deflected bone");
        if (Projectile* bone = hit.GetComponent<Projectile>(); bone != nullptr) bone->ReturnToPool();
    }
}

// --- hearts --------------------------------------------------------------------------------

void PlayerController::LoseHealth(int damage, HurtCause cause) {
    if (damage < 1 || isDead) return;
    heartsLostTo[static_cast<std::size_t>(cause)] += std::min(damage, health);
    lastHurtCause = cause;
    health -= damage;
    // Every heart lost is felt in the hand, while the player's Vibration switch is on.
    GameController::Get().Vibrate();

    SpriteRenderer* body0 = BodySprite(0);
    SpriteRenderer* body1 = BodySprite(1);
    SpriteRenderer* sword = swordSpriteRenderer_.get();
    // A flash still running from an earlier hit would fight the new one (or undo the death fade).
    KillBodySpriteTweens();
    if (sword != nullptr) Tween::KillTarget(*sword);

    if (health <= 0) {
        if (body0 != nullptr) Tween::Fade(*body0, 0.0f, kDeathFadeTime).SetId(kHitId);
        if (body1 != nullptr) Tween::Fade(*body1, 0.0f, kDeathFadeTime).SetId(kHitId);
        if (sword != nullptr) Tween::Fade(*sword, 0.0f, kDeathFadeTime).SetId(kHitId);
        if (SpriteRenderer* arrow = arrowSpriteRenderer_.get(); arrow != nullptr) {
            Tween::KillTarget(*arrow);
            Tween::Fade(*arrow, 0.0f, kDeathFadeTime).SetId(kHitId);
        }
    } else {
        PlaySound(AudioController::SoundEffectType::PlayerHurt);
        if (sword != nullptr) sword->SetSortingOrder(kSwordHurtSortingOrder);
        if (body0 != nullptr && body1 != nullptr) {
            Sequence::Create()
                .Append(Tween::Fade(*body1, 0.25f, 0.0f))
                .Append(Tween::Fade(*body0, 0.5f, kFlashStepTime))
                .Append(Tween::Fade(*body0, 1.0f, kFlashStepTime))
                .Append(Tween::Fade(*body1, 1.0f, 0.0f))
                .SetId(kHitId);
        }
        if (sword != nullptr) {
            Sequence::Create()
                .Append(Tween::Fade(*sword, 0.5f, kFlashStepTime))
                .Append(Tween::Fade(*sword, 1.0f, kFlashStepTime))
                .OnComplete([this] { ResetSwordSortingOrder(); })
                .SetLink(*this)
                .SetId(kHitId);
        }
    }

    if (health <= 0) {
        health = 0;
        Debug::Log("Dead");
        PlaySound(AudioController::SoundEffectType::PlayerDeath);
        // The last heart shakes the room: the hero stands still now, so the camera that follows it
        // is at rest and the shake reads clearly.
        if (CameraFollow* camera = CameraFollow::OfMainCamera()) {
            camera->Shake(kDeathShakeSeconds, kDeathShakeStrength, kDeathShakeVibrato, kDeathShakeRandomness);
        }
        isDead = true;
        if (sword != nullptr) sword->SetSortingOrder(kSwordSortingOrder);
        DisableJoystick();
        WorldController::Get().GameOver();
        PoolController::Get().PlayParticleSystemAtLocation(PoolController::PoolParticleType::PlayerDeath, transform().position());
    }
    UpdateHearts();
}

int PlayerController::FullHealth() {
    // Data not loaded: the HUD's hearts, which is what the game ships.
    const AssetController& assets = AssetController::Get();
    return assets.loaded() ? assets.DifficultyAsset().Hearts : DifficultyAsset::kMostHearts;
}

void PlayerController::UpdateHearts() {
    const int full = FullHealth();
    if (health == full) {
        Tween::KillById(kHeartId);
        for (int i = 0; i < DifficultyAsset::kMostHearts; ++i) {
            // A life of fewer hearts leaves the HUD's last ones empty.
            if (Image* image = heartImage_[static_cast<std::size_t>(i)].get()) {
                image->SetColor(i < full ? Color::white() : Color::clear());
            }
            if (GameObject* heart = heartObject_[static_cast<std::size_t>(i)].get()) {
                heart->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
            }
        }
        heartsShown_ = full;
        return;
    }
    if (health < 0 || health >= full) return;
    // Every heart lost since the last call goes, from index `health` up to the last one still
    // shown: a hit of 2 bursts two. Each bursts outward while fading and ends invisible at its
    // normal size.
    for (int lost = health; lost < heartsShown_; ++lost) {
        const auto index = static_cast<std::size_t>(lost);
        Image* image = heartImage_[index].get();
        GameObject* heart = heartObject_[index].get();
        const Handle<GameObject> heartHandle = heart;
        const auto snapBack = [heartHandle] {
            if (GameObject* h = heartHandle.get()) h->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        };
        if (image != nullptr) {
            Sequence::Create().Append(Tween::Fade(*image, 0.0f, kHeartLossTime)).AppendCallback(snapBack).SetId(kHeartId);
        }
        if (heart != nullptr) {
            Sequence::Create()
                .Append(Tween::Scale(heart->transform(), Vector3{kHeartBurstScale, kHeartBurstScale, 1.0f}, kHeartLossTime))
                .AppendCallback(snapBack)
                .SetId(kHeartId);
        }
    }
    heartsShown_ = health;
}

// --- resets --------------------------------------------------------------------------------

void PlayerController::FreshSprites() {
    // Both groups have to stop before the alphas are set, as a running fade would overwrite them
    // on its next step.
    Tween::KillById(kHeartId);
    Tween::KillById(kHitId);
    SetAlpha(BodySprite(0), 1.0f);
    SetAlpha(BodySprite(1), 1.0f);
    SetAlpha(swordSpriteRenderer_.get(), 1.0f);
    if (swordSpriteRenderer_) swordSpriteRenderer_->SetSortingOrder(kSwordSortingOrder);
    SetAlpha(arrowSpriteRenderer_.get(), kArrowAlpha);
}

void PlayerController::ResetValues() {
    isDead = false;
    arrivalOwed_ = false;
    health = FullHealth();
    WorldController::Get().ResetProgressSlider();
    FreshSprites();
    UpdateHearts();
    // A walk cut short by a new run must not carry the hero up, nor score, afterwards.
    Tween::KillTarget(transform());
    if (Transform* sword = swordTransform()) {
        Tween::KillTarget(*sword);
        sword->SetEulerAngles({});
    }
    nextRoomAnimation = false;
    if (rigidbody2D_ != nullptr) rigidbody2D_->SetVelocity({});
    transform().SetPosition({0.0f, 0.0f, 0.0f});
    if (CameraFollow* follow = MainCameraFollow()) follow->ResetValues();
}

void PlayerController::GameContinue() {
    isDead = false;
    health = FullHealth();
    FreshSprites();
    UpdateHearts();
    if (arrivalOwed_) GameController::Get().AddScore(1, 0.0f);
    arrivalOwed_ = false;
}

// --- equipment -----------------------------------------------------------------------------

void PlayerController::EquipShopItem() {
    for (const Handle<GameObject>& item : shopItemObjectArray_) {
        if (item) item->SetActive(false);
    }
    int k = SaveGameController::Get().SaveGameData().CurrentEquippedShopItem;
    const AssetController& assets = AssetController::Get();
    // A saved item the shop no longer has (an older save, a shorter list) falls back to the first.
    const int itemCount = assets.loaded() ? assets.ShopItemAsset().Count() : static_cast<int>(shopItemObjectArray_.size());
    if (k < 0 || (itemCount > 0 && k >= itemCount)) {
        Debug::LogWarning("Equipped shop item " + std::to_string(k) + " is not in the shop; the first is used");
        k = 0;
    }
    if (assets.loaded() && assets.ShopItemAsset().Contains(static_cast<UIShop::ShopItemType>(k))) {
        const ShopItemData& data = assets.ShopItemAsset().Get(static_cast<UIShop::ShopItemType>(k));
        movementSpeed = data.MovementSpeed;
        turnRate = data.TurnSpeed;
    }
    if (k < static_cast<int>(shopItemObjectArray_.size())) {
        if (GameObject* item = shopItemObjectArray_[static_cast<std::size_t>(k)].get()) {
            item->SetActive(true);
            swordSpriteRenderer_ = item->GetComponentInChildren<SpriteRenderer>(true);
        }
    }
}

// --- the walk into the next room -----------------------------------------------------------

void PlayerController::WalkToNextRoomAnimation() {
    // The stick goes off first, or OnUpdate would keep setting a velocity from it while the tweens
    // move the hero. nextRoomAnimation then stops OnUpdate from ending the walking animation.
    DisableJoystick();
    SetPauseAllowed(false);
    nextRoomAnimation = true;
    SetWalking(true);
    const float y = transform().position().y;
    Tween::MoveY(transform(), y + kWalkStepHeight, kWalkStepTime).OnComplete([this] { WalkAgain(); });
    // Through the middle of the doorway, so the walls at its sides are never scraped.
    Tween::MoveX(transform(), 0.0f, kWalkStepTime);
    if (Transform* sword = swordTransform()) Tween::Rotate(*sword, Vector3{}, kSwordUprightTime);
}

void PlayerController::WalkAgain() {
    // Spawned between the two steps of the walk, so the room is requested before the hero sets off
    // on the second one.
    WorldController::Get().SpawnNextDungeon();
    if (CameraFollow* follow = MainCameraFollow()) follow->SlowlyTransitionCamera();
    // Read afresh, so the second step starts from wherever the first one ended.
    const float y = transform().position().y;
    Tween::MoveY(transform(), y + kWalkStepHeight, kWalkStepTime).OnComplete([this] { StopNextRoomAnimation(); });
}

void PlayerController::StopNextRoomAnimation() {
    // A hero that died on the way (a bone still in flight) scores nothing and gets no stick back:
    // the run is over, and the pause screen is the state machine's to allow. A continue brings
    // the hero back in the room it walked into, and the room counts then.
    const bool arrived = !isDead;
    arrivalOwed_ = !arrived;
    // Only enabled: the finger must come down again to steer.
    if (arrived && JoystickController::Instance != nullptr) JoystickController::Instance->joystickEnabled = true;
    if (arrived) SetPauseAllowed(true);
    nextRoomAnimation = false;
    // Done for a dead hero too, since it has finished the walk by now and a continue goes on from
    // there.
    WorldController::Get().SetCurrentDungeon();
    if (arrived) GameController::Get().AddScore(1, 0.0f);
    WorldController::Get().ResetProgressSlider();
}

void PlayerController::ResetSwordSortingOrder() {
    if (swordSpriteRenderer_) swordSpriteRenderer_->SetSortingOrder(kSwordSortingOrder);
}

// --- parts ---------------------------------------------------------------------------------

Transform* PlayerController::swordTransform() const { return swordObject_ ? &swordObject_->transform() : nullptr; }

void PlayerController::SetSword(Transform* sword) { swordObject_ = sword != nullptr ? &sword->gameObject() : nullptr; }

void PlayerController::SetArrow(Transform* arrow, SpriteRenderer* arrowSprite) {
    arrowObject_ = arrow != nullptr ? &arrow->gameObject() : nullptr;
    arrowSpriteRenderer_ = arrowSprite;
}

void PlayerController::SetPlayerSprites(std::vector<SpriteRenderer*> sprites) {
    // Replaces the earlier list. Fades and flashes use only entries 0 and 1; KillBodySpriteTweens
    // goes through any further ones as well.
    playerSpriteRendererArray_.assign(sprites.begin(), sprites.end());
}

void PlayerController::SetHearts(std::array<Image*, 3> images, std::array<GameObject*, 3> objects) {
    for (std::size_t i = 0; i < 3; ++i) {
        heartImage_[i] = images[i];
        heartObject_[i] = objects[i];
    }
}

void PlayerController::SetShopItemObjects(std::vector<GameObject*> objects) {
    // Only stores the objects; EquipShopItem has to run afterwards to show the equipped one and
    // pick up its sword sprite.
    shopItemObjectArray_.assign(objects.begin(), objects.end());
}

SpriteRenderer* PlayerController::BodySprite(int index) const {
    // A negative index turns into a huge unsigned one, so the single comparison below rejects both
    // ends. Callers must expect null when fewer sprites are set.
    const auto i = static_cast<std::size_t>(index);
    return i < playerSpriteRendererArray_.size() ? playerSpriteRendererArray_[i].get() : nullptr;
}

void PlayerController::KillBodySpriteTweens() {
    for (const Handle<SpriteRenderer>& sprite : playerSpriteRendererArray_) {
        if (sprite) Tween::KillTarget(*sprite);
    }
}

void PlayerController::DisableJoystick() {
    if (JoystickController* stick = JoystickController::Instance) stick->DisableJoystick();
}

void PlayerController::SetPauseAllowed(bool allowed) {
    if (UIPause* pause = UIController::Get().UIPause()) {
        pause->SetPause(allowed);
    }
}

}  // namespace bs
