#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

#include <cstdint>

namespace bs {

/// A coin dropped in a room. Only what the play state machine calls so far; the pickups work fills
/// in the pickup.
class GameCoin : public Component {
public:
    enum class CoinType : std::int32_t { Default };

    /// Places the coin at `startPosition` (world units).
    void Setup(CoinType coinType, Vector2 startPosition);
    CoinType coinType() const { return coinType_; }

private:
    CoinType coinType_ = CoinType::Default;
};

}  // namespace bs
