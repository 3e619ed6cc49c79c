#include "world/PlayerController.h"

#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"

namespace bs {

// The hero lives in the game scene only.
void PlayerController::OnCreate() { ClaimInstance(Lifetime::SceneOnly); }
void PlayerController::OnUpdate() {}
void PlayerController::OnTriggerEnter(Collider2D&) {}
void PlayerController::LoseHealth(int) {}
void PlayerController::UpdateHearts() {}
void PlayerController::ResetValues() {}
void PlayerController::GameContinue() {}
void PlayerController::EquipShopItem() {}
void PlayerController::WalkToNextRoomAnimation() {}
void PlayerController::WalkAgain() {}
void PlayerController::StopNextRoomAnimation() {}
void PlayerController::ResetSwordSortingOrder() {}
Transform* PlayerController::ArrowTransform() const { return arrowObject_ ? &arrowObject_->transform() : nullptr; }
Transform* PlayerController::swordTransform() const { return swordObject_ ? &swordObject_->transform() : nullptr; }
void PlayerController::SetSword(Transform* t) { swordObject_ = t ? &t->gameObject() : nullptr; }
void PlayerController::SetArrow(Transform* t, SpriteRenderer* r) {
    arrowObject_ = t ? &t->gameObject() : nullptr;
    arrowSpriteRenderer_ = r;
}
void PlayerController::SetPlayerSprites(std::vector<SpriteRenderer*> sprites) {
    playerSpriteRendererArray_.assign(sprites.begin(), sprites.end());
}
void PlayerController::SetHearts(std::array<Image*, 3> images, std::array<GameObject*, 3> objects) {
    for (int i = 0; i < 3; ++i) {
        heartImage_[i] = images[i];
        heartObject_[i] = objects[i];
    }
}
void PlayerController::SetShopItemObjects(std::vector<GameObject*> objects) {
    shopItemObjectArray_.assign(objects.begin(), objects.end());
}
void PlayerController::DisableJoystick() {}
void PlayerController::SetPauseAllowed(bool) {}
void PlayerController::SetWalking(bool) {}
void PlayerController::KillBodySpriteTweens() {}
void PlayerController::FreshSprites() {}
SpriteRenderer* PlayerController::BodySprite(int) const { return nullptr; }

}  // namespace bs
