#include "world/Door.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "progress/AssetController.h"
#include "progress/AudioController.h"
#include "world/Dungeon.h"
#include "world/PlayerController.h"

namespace bs {

namespace {

constexpr float kPixelsPerUnit = 16.0f;

void PlayDoorLock() { AudioController::Get().PlaySoundEffect(AudioController::SoundEffectType::DoorLock); }

Sprite LoadOrNothing(const std::string& path) {
    RenderSystem* render = RenderSystem::Current();
    if (render == nullptr || path.empty()) return {};
    return render->LoadSprite(path, kPixelsPerUnit);
}

/// The hero's solid body, not its wider trigger circle: that circle also touches a closed door
/// (any pair with a trigger in it reports contacts) and would start the walk through it.
bool IsHeroBody(const Collider2D& other) {
    if (other.isTrigger()) return false;
    const Rigidbody2D* body = other.attachedRigidbody();
    return (body != nullptr ? body->gameObject() : other.gameObject()).CompareTag(Door::kPlayerTag);
}

}  // namespace

void Door::OnCreate() { FindParts(); }

void Door::FindParts() {
    if (boxCollider2D_ == nullptr) boxCollider2D_ = GetComponent<BoxCollider2D>();
    if (spriteRenderer_ == nullptr) spriteRenderer_ = GetComponentInChildren<SpriteRenderer>(/*includeInactive=*/true);
    if (parentDungeon_ == nullptr) parentDungeon_ = GetComponentInParent<Dungeon>(/*includeInactive=*/true);
}

void Door::SetSprites(std::string openedSprite, std::string closedSprite) {
    openedSprite_ = std::move(openedSprite);
    closedSprite_ = std::move(closedSprite);
    spritesLoaded_ = false;
    // Loaded with the template rather than at the first Show in play, where loading would allocate.
    if (!openedSprite_.empty() && !closedSprite_.empty() && RenderSystem::Current() != nullptr) DoorSprite(true);
}

const Sprite& Door::DoorSprite(bool open) {
    if (!spritesLoaded_) {
        std::string opened = openedSprite_;
        std::string closed = closedSprite_;
        if ((opened.empty() || closed.empty()) && AssetController::Get().loaded()) {
            const SpriteAsset& asset = AssetController::Get().SpriteAsset();
            if (opened.empty()) opened = asset.OpenedDoorSprite;
            if (closed.empty()) closed = asset.ClosedDoorSprite;
        }
        opened_ = LoadOrNothing(opened);
        closed_ = LoadOrNothing(closed);
        spritesLoaded_ = true;
    }
    return open ? opened_ : closed_;
}

bool Door::IsTopDoor() const { return gameObject().CompareTag(kTopDoorTag); }

bool Door::isOpen() const { return boxCollider2D_ != nullptr && boxCollider2D_->isTrigger(); }

void Door::Show(bool open) {
    FindParts();
    if (spriteRenderer_ != nullptr) spriteRenderer_->SetSprite(DoorSprite(open));
    // Setting the same value again would end and restart the door's contacts for nothing.
    if (boxCollider2D_ != nullptr && boxCollider2D_->isTrigger() != open) boxCollider2D_->SetTrigger(open);
}

void Door::ResetDoor() {
    doorInteractedWith_ = false;
    Show(gameObject().CompareTag(kBottomDoorTag));
}

void Door::Open() { Show(true); }

void Door::Close() {
    PlayDoorLock();
    Show(false);
}

void Door::CloseDoorAfterAnimation() { Close(); }

void Door::OnTriggerEnter(Collider2D& other) {
    if (!IsTopDoor() || doorInteractedWith_ || !isOpen() || !IsHeroBody(other)) return;
    doorInteractedWith_ = true;
    if (PlayerController::Instance != nullptr) PlayerController::Instance->WalkToNextRoomAnimation();
}

void Door::OnTriggerExit(Collider2D& other) {
    // Closing a door around the hero ends its contacts too; only a way out of an open door counts.
    if (!isOpen() || !IsHeroBody(other)) return;
    if (IsTopDoor() && doorInteractedWith_) {
        FindParts();
        if (parentDungeon_ != nullptr) parentDungeon_->SetupNextDungeon();
    }
    if (gameObject().CompareTag(kBottomDoorTag)) CloseDoorAfterAnimation();
}

}  // namespace bs
