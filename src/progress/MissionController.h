#pragma once

#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"
#include "progress/MissionType.h"

#include <cstdint>
#include <vector>

namespace bs {

/// The mission ladder. Only the operations the play core calls are here so far; the missions
/// work fills in the ladder itself (progress, completion, claiming).
class MissionController : public Component, public SingleInstance<MissionController> {
public:
    using MissionType = bs::MissionType;
    static constexpr int kMissionCount = bs::kMissionCount;

    enum class MissionCounterType { AddToCounter, SetToCounter };

    void OnCreate() override;

    /// Missions whose counter follows the run's score.
    const std::vector<MissionType>& ScoreMissionTypeGroupList() const { return scoreMissionTypeGroupList_; }
    void UpdateMissionGroupCounter(const std::vector<MissionType>& missions, int amount, MissionCounterType counterType);
    /// Start-of-run clearing of the per-run mission group.
    void ResetCurrentMissionCheckOnGameplay();
    void ResetAllMissionsAndStartAtFirstMission();
    /// A mission was completed during the run now ending; the game-over screen asks to claim it.
    bool MissionCompleteDuringGameplay() const { return missionCompleteDuringGameplay_; }
    void ResetMissionCompleteDuringGameplay() { missionCompleteDuringGameplay_ = false; }
    void SetMissionCompleteDuringGameplay() { missionCompleteDuringGameplay_ = true; }

private:
    std::vector<MissionType> scoreMissionTypeGroupList_;
    bool missionCompleteDuringGameplay_ = false;
};

}  // namespace bs
