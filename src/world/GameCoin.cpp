#include "world/GameCoin.h"

#include "platform/core/Transform.h"

namespace bs {

void GameCoin::OnCreate() {}
void GameCoin::OnUpdate() {}
void GameCoin::OnTriggerEnter(Collider2D&) {}

void GameCoin::Setup(CoinType coinType, Vector2 startPosition) {
    coinType_ = coinType;
    transform().SetPosition({startPosition.x, startPosition.y, 0.0f});
}

void GameCoin::AnimateCoin() {}
void GameCoin::ReturnToPool() {}

}  // namespace bs
