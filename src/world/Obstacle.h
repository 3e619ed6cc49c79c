#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/render/Sprite.h"

#include <cstdint>

namespace bs {

class BoxCollider2D;
class Collider2D;
class Dungeon;
class SpriteRenderer;

/// A spike trap on a room's floor. Stepping on it arms it (collider off); 1.5 s later the spikes
/// rise (collider on again, so whoever still stands there is reported entering and hurt once) and
/// stay up 1.5 s. Runs on scaled time.
class Obstacle : public Component {
public:
    enum class ObstacleType : std::int32_t { Spikes };

    /// Seconds from arming to the spikes rising, and seconds they stay up.
    static constexpr float kSpikeTime = 1.5f;

    void OnCreate() override;
    void OnUpdate() override;
    void OnTriggerEnter(Collider2D& other) override;

    /// Resets the trap (down, idle, collider on) and places it (world units).
    void Setup(ObstacleType obstacleType, Vector2 startPosition, Dungeon* parentDungeon);
    /// Hands the trap back through its room.
    void ReturnToPool();

    ObstacleType obstacleType() const { return obstacleType_; }
    SpriteRenderer* spriteRenderer() const { return spriteRenderer_; }
    BoxCollider2D* boxCollider2D() const { return boxCollider2D_; }
    Dungeon* parentDungeon() const { return parentDungeon_; }
    bool startSpikeTimer() const { return startSpikeTimer_; }
    float spikeTimer() const { return spikeTimer_; }
    bool spikesShown() const { return spikesShown_; }

private:
    void FindParts();
    void LoadSprites();
    void ShowSpikes(bool visible);

    ObstacleType obstacleType_ = ObstacleType::Spikes;
    SpriteRenderer* spriteRenderer_ = nullptr;
    BoxCollider2D* boxCollider2D_ = nullptr;
    Dungeon* parentDungeon_ = nullptr;
    bool startSpikeTimer_ = false;
    float spikeTimer_ = 0.0f;
    bool spikesShown_ = false;
    Sprite hiddenSprite_;
    Sprite visibleSprite_;
    bool spritesLoaded_ = false;
};

}  // namespace bs
