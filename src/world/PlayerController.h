#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/SingleInstance.h"

#include <array>
#include <cstdint>
#include <vector>

namespace bs {

class Animator;
class Collider2D;
class GameObject;
class Image;
class Rigidbody2D;
class SpriteRenderer;
class Transform;

/// The hero: steered by the on-screen stick, hurts what it runs into while steering, three
/// hearts, walked up into the next room when the top door is open. The look of the sword and the
/// speeds come from the equipped shop item.
///
/// The scene builder hands over the parts of the hero before the first frame (SetSword,
/// SetArrow, SetPlayerSprites, SetShopItemObjects, then EquipShopItem) and the three hearts of
/// the in-game canvas (SetHearts). Every part is optional at run time: a missing one is skipped,
/// so a bare hero in a test still moves and counts hearts.
class PlayerController : public Component, public SingleInstance<PlayerController> {
public:
    /// The animator's walking flag.
    static constexpr const char* IS_WALKING = "isWalking";
    /// Alpha of the arrow marker at rest.
    static constexpr float kArrowAlpha = 0.64f;
    /// Height of each of the two steps of the walk into the next room, world units.
    static constexpr float kWalkStepHeight = 3.0f;
    /// Length of each walk step, seconds.
    static constexpr float kWalkStepTime = 1.5f;
    /// The sword is drawn over the body (order kBodySortingOrder of the hero's parts), and at the
    /// body's order but deeper, so behind it, during the hurt flash.
    static constexpr int kSwordSortingOrder = 7;
    static constexpr int kSwordHurtSortingOrder = 6;

    void OnCreate() override;
    void OnUpdate() override;
    void OnTriggerEnter(Collider2D& other) override;

    /// What took a heart: the one who struck, the bone thrown, or the spikes.
    enum class HurtCause : std::int32_t { Ghost, Bat, Skeleton, Bone, Spikes };
    static constexpr int kHurtCauseCount = static_cast<int>(HurtCause::Spikes) + 1;
    static constexpr std::array<const char*, kHurtCauseCount> kHurtCauseNames = {"ghost", "bat", "skeleton", "bone", "spikes"};

    /// Takes hearts; damage below 1, and any damage once dead, is ignored. No invulnerability
    /// window after a hit. Without a cause the blow counts as a ghost's, the plainest one.
    void LoseHealth(int damage, HurtCause cause = HurtCause::Ghost);
    /// Shows the hearts for the current health: every heart lost since the last call bursts.
    void UpdateHearts();
    /// Start of a run: full health, back to the origin, wave bar and camera reset.
    void ResetValues();
    /// A continue begins: full health and fresh sprites, position kept.
    void GameContinue();
    /// Applies the equipped shop item: its sword object, movement speed and turn rate.
    void EquipShopItem();
    /// The top door was entered: disables the stick and walks the hero up 6 units over 3 s.
    void WalkToNextRoomAnimation();
    /// Second half of the walk: spawns the next room and glides the camera.
    void WalkAgain();
    /// End of the walk: the stick is enabled again, the score rises by one.
    void StopNextRoomAnimation();
    /// End of the hurt flash: the sword is drawn in front of the body again.
    void ResetSwordSortingOrder();

    /// True while being walked into the next room.
    bool RoomAnimation() const { return nextRoomAnimation; }
    Transform* ArrowTransform() const { return arrowObject_ ? &arrowObject_->transform() : nullptr; }

    // --- parts of the scene (the scene builder calls these) --------------------------------
    /// The sword's pivot, turned to the steering direction.
    void SetSword(Transform* swordTransform);
    /// The arrow marker and its sprite.
    void SetArrow(Transform* arrowTransform, SpriteRenderer* arrowSpriteRenderer);
    /// The body sprites; elements 0 and 1 are flashed and faded.
    void SetPlayerSprites(std::vector<SpriteRenderer*> sprites);
    /// The three hearts of the in-game canvas, index 0 first: their images and their objects.
    void SetHearts(std::array<Image*, 3> images, std::array<GameObject*, 3> objects);
    /// One sword object per shop item, indexed like the shop items.
    void SetShopItemObjects(std::vector<GameObject*> objects);
    SpriteRenderer* swordSpriteRenderer() const { return swordSpriteRenderer_.get(); }
    Transform* swordTransform() const;

    /// World units per second at full stick; replaced at equip.
    float movementSpeed = 3.0f;
    /// Degrees per second the sword turns; replaced at equip.
    float turnRate = 250.0f;
    /// The hearts of a fresh life (DifficultyAsset's, at most the HUD's three).
    static int FullHealth();
    /// Hearts left, 0 to FullHealth().
    int health = 3;
    /// Hearts lost to each cause since the hero was made, and what took the last one: a
    /// watcher tells them apart by the difference between two looks.
    std::array<int, kHurtCauseCount> heartsLostTo{};
    HurtCause lastHurtCause = HurtCause::Ghost;
    /// Being walked into the next room.
    bool nextRoomAnimation = false;
    /// Has died in this run.
    bool isDead = false;

private:
    void DisableJoystick();
    void SetPauseAllowed(bool allowed);
    void SetWalking(bool walking);
    void KillBodySpriteTweens();
    void FreshSprites();
    SpriteRenderer* BodySprite(int index) const;

    Handle<GameObject> arrowObject_;
    Handle<GameObject> swordObject_;
    Handle<SpriteRenderer> swordSpriteRenderer_;
    Handle<SpriteRenderer> arrowSpriteRenderer_;
    std::vector<Handle<SpriteRenderer>> playerSpriteRendererArray_;
    Rigidbody2D* rigidbody2D_ = nullptr;
    Animator* animator_ = nullptr;
    std::array<Handle<Image>, 3> heartImage_{};
    std::array<Handle<GameObject>, 3> heartObject_{};
    std::vector<Handle<GameObject>> shopItemObjectArray_;
    // The walk ended while the hero was dead: its room is scored if a continue brings it back.
    bool arrivalOwed_ = false;
    // Hearts on screen: the ones from here up to it are still to be lost.
    int heartsShown_ = 3;
};

}  // namespace bs
