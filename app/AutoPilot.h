#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

#include <vector>

namespace bs {
class Dungeon;
class GameCoin;
}

namespace bs::app {

/// The built-in pilot of --autoplay. It plays through the very input a player uses: one held
/// virtual touch on the stick. It rams the room's enemies (the hero hurts what it runs into: each
/// touch that begins is one hit, so after a touch it backs off and runs in again), then picks up
/// the coins of the room and walks out through the open top door.
class AutoPilot : public Component {
public:
    /// Finger id of the pilot's touch, far from the ids real fingers and the keyboard get.
    static constexpr long long kFinger = 7'000'001;

    void OnUpdate() override;

private:
    bool ChooseDirection(Vector2& direction);
    const Dungeon* RoomOfHero(Vector3 hero) const;
    void Hold(Vector2 direction);
    void Release();

    bool holding_ = false;
    Vector2 touchBase_{};
    Vector2 lastTouch_{};
    // Getting stuck against a wall or a closed door: sidestep for a moment.
    Vector3 progressMark_{};
    float stuckTimer_ = 0.0f;
    float sidestepTimer_ = 0.0f;
    float sidestepSign_ = 1.0f;
    // Touching the enemy it rams: backing off for the next run-up.
    bool backingOff_ = false;
    std::vector<GameCoin*> coins_;
    int coinScanCountdown_ = 0;
};

}  // namespace bs::app
