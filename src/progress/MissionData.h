#pragma once

#include <cstdint>
#include <string>

namespace bs {

/// One mission of the ladder. The definition comes from assets/data/missions.json; CurrentCounter
/// is the progress in memory, kept equal to the save record by the mission controller. The HUD,
/// the cards and the controller share these objects.
struct MissionData {
    enum class MissionRewardType : std::int32_t { Coin, Custom };

    std::int32_t CurrentCounter = 0;
    /// Complete when the counter is at least this.
    std::int32_t MaxCounter = 1;
    std::string Content;
    MissionRewardType RewardType = MissionRewardType::Coin;
    /// Coins granted on claim.
    std::int32_t RewardAmount = 0;
};

}  // namespace bs
