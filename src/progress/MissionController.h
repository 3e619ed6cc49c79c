#pragma once

#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"
#include "progress/MissionData.h"
#include "progress/MissionType.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace bs {

class MissionAsset;
class SaveGameData;

/// The mission ladder: one mission at a time makes progress, from the run's score; a completion
/// moves the ladder on at once and leaves the reward to be claimed on the mission screen. The
/// definitions are the asset registry's, the progress the save record's; this joins the two.
class MissionController : public Component, public SingleInstance<MissionController> {
public:
    using MissionType = bs::MissionType;
    static constexpr int kMissionCount = bs::kMissionCount;

    enum class MissionCounterType { AddToCounter, SetToCounter };

    // Settings, made before the first frame.
    /// Missions after it never progress and their cards are hidden.
    void SetLastMissionType(MissionType type) { lastMissionType_ = type; }
    void SetScoreMissionTypeGroupList(std::vector<MissionType> list) { scoreMissionTypeGroupList_ = std::move(list); }
    void SetResetMissionGroupOnGameplayList(std::vector<MissionType> list) { resetMissionGroupOnGameplayList_ = std::move(list); }
    /// Runs after every accepted change of a counter: the HUD's mission line lives in a layer
    /// above this one, so it is told through here. Required: a change throws while it is unset.
    void SetMissionInfoChanged(std::function<void()> changed) { missionInfoChanged_ = std::move(changed); }

    void OnCreate() override;
    void OnStart() override;

    MissionType LastMissionType() const { return lastMissionType_; }
    MissionType CurrentMissionType() const { return currentMissionType_; }
    /// The dictionary entry of the current mission (shared with the HUD and the cards).
    const MissionData& CurrentMissionData() const;
    const std::vector<MissionType>& ScoreMissionTypeGroupList() const { return scoreMissionTypeGroupList_; }
    const std::vector<MissionType>& ResetMissionGroupOnGameplayList() const { return resetMissionGroupOnGameplayList_; }
    /// A mission was completed during the run now ending; the game-over screen asks to claim it.
    bool MissionCompleteDuringGameplay() const { return missionCompleteDuringGameplay_; }
    void ResetMissionCompleteDuringGameplay() { missionCompleteDuringGameplay_ = false; }
    void SetMissionCompleteDuringGameplay() { missionCompleteDuringGameplay_ = true; }

    /// Advances `missionType` if it is the current mission, not after the last one, and no
    /// mission was completed yet this run; saves; a completion moves the ladder on.
    void UpdateMissionCounter(MissionType missionType, int amount, MissionCounterType counterType);
    void UpdateMissionGroupCounter(const std::vector<MissionType>& missions, int amount, MissionCounterType counterType);
    /// True when the saved counter reached the target; a counter past it is lowered to it.
    bool CurrentMissionDone(MissionType missionType);
    /// Moves on if the ladder has a next mission, with its counter cleared.
    void SetToNextMissionAndResetMission();
    void SetToNextMission();
    void SetMission(MissionType type);
    void ResetCurrentMission();
    void ResetAllMissions();
    void ResetAllMissionsAndStartAtFirstMission();
    /// Start-of-run clearing of the per-run mission group.
    void ResetCurrentMissionCheckOnGameplay();
    /// A completed mission waits to be claimed: one before the current one, or the last one,
    /// full.
    bool IsMissionUnclaimed() const;
    void UpdateAllMissionCounters();

    /// The ladder is done: past the last mission, or the last defined one full with no next.
    bool MissionsComplete() const;

private:
    static MissionAsset& Asset();
    static bs::SaveGameData& Record();
    static void Save();
    static int Index(MissionType type) { return static_cast<int>(type); }
    bool HasMission(int index) const { return index >= 0 && index < kMissionCount; }

    MissionType lastMissionType_ = MissionType::Mission50;
    MissionType currentMissionType_ = MissionType::Mission1;
    bool missionCompleteDuringGameplay_ = false;
    std::vector<MissionType> resetMissionGroupOnGameplayList_;
    std::vector<MissionType> scoreMissionTypeGroupList_;
    std::function<void()> missionInfoChanged_;
};

}  // namespace bs
