#include "world/GameCoin.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "progress/AudioController.h"
#include "progress/GameController.h"
#include "world/PoolController.h"

namespace bs {

namespace {

constexpr std::string_view kPlayerTag = "Player";

}  // namespace

void GameCoin::OnCreate() {
    spriteRenderer_ = GetComponentInChildren<SpriteRenderer>(/*includeInactive=*/true);
    mainCamera_ = Camera::main();
}

void GameCoin::Setup(CoinType coinType, Vector2 startPosition) {
    coinType_ = coinType;
    collected_ = false;
    // A coin handed back in the middle of its pick-up must not finish it in its next use.
    Tween::KillTarget(transform());
    Tween::KillTarget(*this);
    if (spriteRenderer_ != nullptr) Tween::KillTarget(*spriteRenderer_);
    if (coinType_ == CoinType::Default && spriteRenderer_ != nullptr) {
        Color c = spriteRenderer_->color();
        c.a = 1.0f;
        spriteRenderer_->SetColor(c);
    }
    transform().SetPosition({startPosition.x, startPosition.y, transform().position().z});
}

void GameCoin::OnUpdate() {
    if (mainCamera_ == nullptr || !mainCamera_->isActiveAndEnabled()) mainCamera_ = Camera::main();
    if (mainCamera_ == nullptr) return;
    if (mainCamera_->transform().position().y - transform().position().y >= kReturnDistance) ReturnToPool();
}

void GameCoin::OnTriggerEnter(Collider2D& other) {
    // Its trigger stays live while it rises: touched again then, it pays nothing more.
    if (collected_ || !other.gameObject().CompareTag(kPlayerTag)) return;
    collected_ = true;
    AudioController::Get().PlaySoundEffect(AudioController::SoundEffectType::CoinCollect);
    GameController& game = GameController::Get();
    game.AddCoin(1, 0.0f);
    ShowWorth(game.CurrencyColor());
    AnimateCoin();
}

void GameCoin::ShowWorth(Color currency) const {
    // The coin's worth rises over the HUD from where it was picked up. A scene without the HUD
    // (a test's bare rooms) has nowhere to show it.
    PoolController& pools = PoolController::Get();
    if (pools.uiCanvasRect() == nullptr) return;
    const Vector3 at = transform().position();
    pools.DisplayText("+1", kWorthTextSize, currency, pools.uiCanvasRect(), {at.x, at.y},
                      UITextMiscAnimateAndPool::AnimationType::PositionToUp);
}

void GameCoin::AnimateCoin() {
    // Called again while rising, the pick-up starts over from here rather than an older fade
    // handing the coin back early.
    Tween::KillTarget(transform());
    Tween::KillTarget(*this);
    Tween::MoveY(transform(), transform().position().y + kRiseHeight, kAnimationTime);
    if (spriteRenderer_ != nullptr) {
        Tween::KillTarget(*spriteRenderer_);
        Tween::Fade(*spriteRenderer_, 0.0f, kAnimationTime).OnComplete([this] { ReturnToPool(); });
    } else {
        Tween::To(*this, 0.0f, 1.0f, kAnimationTime, [](float) {}).OnComplete([this] { ReturnToPool(); });
    }
}

void GameCoin::ReturnToPool() { PoolController::Get().ReturnPooledObject(PoolController::PoolType::GameCoin, &gameObject()); }

}  // namespace bs
