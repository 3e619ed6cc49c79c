#include "progress/MissionController.h"

namespace bs {

void MissionController::OnCreate() { ClaimInstance(); }

// The bodies below belong to the missions work; the play core only needs to be able to call them.
void MissionController::UpdateMissionGroupCounter(const std::vector<MissionType>& /*missions*/, int /*amount*/,
                                                  MissionCounterType /*counterType*/) {}
void MissionController::ResetCurrentMissionCheckOnGameplay() {}
void MissionController::ResetAllMissionsAndStartAtFirstMission() {}

}  // namespace bs
