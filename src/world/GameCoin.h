#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

#include <cstdint>

namespace bs {

class Camera;
class Collider2D;
class SpriteRenderer;

/// A coin dropped by a dying enemy. Touching it pays one coin into the bank (saved at once); it
/// floats up 1.5 units and fades out in 0.25 s, then goes back to its pool. It pays once per use:
/// touched again while it rises, it pays nothing. Its worth, "+1" in the currency's colour, floats
/// up over the HUD from where it was picked up. A coin left 42.5 units below the camera goes
/// back too.
class GameCoin : public Component {
public:
    enum class CoinType : std::int32_t { Default };

    /// Camera height above the coin (world units) at which it leaves, as rooms do.
    static constexpr float kReturnDistance = 42.5f;
    static constexpr float kRiseHeight = 1.5f;
    static constexpr float kAnimationTime = 0.25f;
    /// Font size of the worth shown at a pick-up, in the HUD's canvas units.
    static constexpr int kWorthTextSize = 64;

    void OnCreate() override;
    void OnUpdate() override;
    void OnTriggerEnter(Collider2D& other) override;

    /// Places the coin at `startPosition` (world units), fully visible.
    void Setup(CoinType coinType, Vector2 startPosition);
    /// The pick-up: up and faded out together; back to the pool when the fade ends.
    void AnimateCoin();
    void ReturnToPool();

    CoinType coinType() const { return coinType_; }
    SpriteRenderer* spriteRenderer() const { return spriteRenderer_; }
    Camera* mainCamera() const { return mainCamera_; }

private:
    void ShowWorth(Color currency) const;

    CoinType coinType_ = CoinType::Default;
    SpriteRenderer* spriteRenderer_ = nullptr;
    Camera* mainCamera_ = nullptr;
    bool collected_ = false;
};

}  // namespace bs
