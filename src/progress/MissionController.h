#pragma once

#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"

#include <cstdint>
#include <vector>

namespace bs {

/// The mission ladder. Only the operations the play core calls are here so far; the missions
/// work fills in the ladder itself (progress, completion, claiming).
class MissionController : public Component, public SingleInstance<MissionController> {
public:
    /// Indexes the save record's mission arrays and the mission data asset: MissionN is N - 1.
    enum class MissionType : std::int32_t {
        Mission1, Mission2, Mission3, Mission4, Mission5, Mission6, Mission7, Mission8, Mission9, Mission10, Mission11, Mission12, Mission13, Mission14, Mission15, Mission16, Mission17, Mission18, Mission19, Mission20, Mission21, Mission22, Mission23, Mission24, Mission25, Mission26, Mission27, Mission28, Mission29, Mission30, Mission31, Mission32, Mission33, Mission34, Mission35, Mission36, Mission37, Mission38, Mission39, Mission40, Mission41, Mission42, Mission43, Mission44, Mission45, Mission46, Mission47, Mission48, Mission49, Mission50
    };
    static constexpr int kMissionCount = 50;

    enum class MissionCounterType { AddToCounter, SetToCounter };

    void OnCreate() override;

    /// Missions whose counter follows the run's score.
    const std::vector<MissionType>& ScoreMissionTypeGroupList() const { return scoreMissionTypeGroupList_; }
    void UpdateMissionGroupCounter(const std::vector<MissionType>& missions, int amount, MissionCounterType counterType);
    /// Start-of-run clearing of the per-run mission group.
    void ResetCurrentMissionCheckOnGameplay();
    void ResetAllMissionsAndStartAtFirstMission();

private:
    std::vector<MissionType> scoreMissionTypeGroupList_;
};

}  // namespace bs
