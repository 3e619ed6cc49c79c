#include "world/Obstacle.h"

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "progress/AssetController.h"
#include "progress/AudioController.h"
#include "world/Dungeon.h"
#include "world/PlayerController.h"

namespace bs {

namespace {

constexpr float kPixelsPerUnit = 16.0f;
constexpr std::string_view kPlayerTag = "Player";

Sprite SpikeSprite(bool visible) {
    RenderSystem* render = RenderSystem::Current();
    if (render == nullptr || !AssetController::Get().loaded()) return {};
    const SpriteAsset& asset = AssetController::Get().SpriteAsset();
    return render->LoadSprite(visible ? asset.VisibleSpikeSprite : asset.HiddenSpikeSprite, kPixelsPerUnit);
}

}  // namespace

// The pool makes its obstacles when the scene is built: the spike pictures are loaded then, not at
// the first spike trap of a run, in the middle of play.
void Obstacle::OnCreate() {
    FindParts();
    LoadSprites();
}

void Obstacle::LoadSprites() {
    if (spritesLoaded_ || spriteRenderer_ == nullptr) return;
    hiddenSprite_ = SpikeSprite(false);
    visibleSprite_ = SpikeSprite(true);
    // Without the assets yet (an obstacle made before they load) the first Setup tries again.
    spritesLoaded_ = hiddenSprite_.texture != nullptr && visibleSprite_.texture != nullptr;
}

void Obstacle::FindParts() {
    if (spriteRenderer_ == nullptr) spriteRenderer_ = GetComponentInChildren<SpriteRenderer>(/*includeInactive=*/true);
    if (boxCollider2D_ == nullptr) boxCollider2D_ = GetComponent<BoxCollider2D>();
}

void Obstacle::ShowSpikes(bool visible) {
    spikesShown_ = visible;
    if (spriteRenderer_ == nullptr) return;
    if (!spritesLoaded_) {
        LoadSprites();
        spritesLoaded_ = true;
    }
    spriteRenderer_->SetSprite(visible ? visibleSprite_ : hiddenSprite_);
}

void Obstacle::Setup(ObstacleType obstacleType, Vector2 startPosition, Dungeon* parentDungeon) {
    FindParts();
    startSpikeTimer_ = false;
    spikeTimer_ = 0.0f;
    if (boxCollider2D_ != nullptr) boxCollider2D_->SetEnabled(true);
    parentDungeon_ = parentDungeon;
    obstacleType_ = obstacleType;
    if (obstacleType_ == ObstacleType::Spikes) ShowSpikes(false);
    spikesShown_ = false;
    transform().SetPosition({startPosition.x, startPosition.y, transform().position().z});
}

void Obstacle::OnTriggerEnter(Collider2D& other) {
    if (!other.gameObject().CompareTag(kPlayerTag)) return;
    if (spikesShown_) {
        if (PlayerController::Instance != nullptr) PlayerController::Instance->LoseHealth(1, PlayerController::HurtCause::Spikes);
        return;
    }
    // Armed: with the collider off, the rise switches it on under whoever still stands there,
    // which reports them entering once, and standing still costs nothing more.
    if (boxCollider2D_ != nullptr) boxCollider2D_->SetEnabled(false);
    startSpikeTimer_ = true;
}

void Obstacle::OnUpdate() {
    if (!startSpikeTimer_) return;
    if (!spikesShown_) {
        spikeTimer_ += Time::deltaTime();
        if (spikeTimer_ >= kSpikeTime) {
            AudioController::Get().PlaySoundEffect(AudioController::SoundEffectType::SpikeTrap);
            if (boxCollider2D_ != nullptr) boxCollider2D_->SetEnabled(true);
            spikeTimer_ = kSpikeTime;
            ShowSpikes(true);
        }
        return;
    }
    spikeTimer_ -= Time::deltaTime();
    if (spikeTimer_ <= 0.0f) {
        startSpikeTimer_ = false;
        spikeTimer_ = 0.0f;
        ShowSpikes(false);
    }
}

void Obstacle::ReturnToPool() {
    if (parentDungeon_ != nullptr) parentDungeon_->PoolObstacle(&gameObject());
}

}  // namespace bs
