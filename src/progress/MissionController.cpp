#include "progress/MissionController.h"

#include "progress/AssetController.h"
#include "progress/SaveGameController.h"
#include "util/Hook.h"

#include <algorithm>
#include <array>
#include <limits>

namespace bs {
namespace {

/// Calls `each` for every type of a copy of `list`: what it calls may be handed the list itself
/// and change the settings. A ladder's worth is copied on the stack, since play runs this at every
/// room and must not reach the heap for it.
template <class Each>
void ForEachOfCopy(const std::vector<MissionType>& list, Each&& each) {
    std::array<MissionType, kMissionCount> kept{};
    if (list.size() > kept.size()) {
        const std::vector<MissionType> copy = list;
        for (MissionType type : copy) each(type);
        return;
    }
    const std::size_t n = list.size();
    std::copy(list.begin(), list.end(), kept.begin());
    for (std::size_t i = 0; i < n; ++i) each(kept[i]);
}

}  // namespace

void MissionController::OnCreate() {
    if (!ClaimInstance(Lifetime::SceneOnly)) return;
    // The record and the assets are loaded before this is made: whatever reads the ladder before
    // the first frame sees the saved progress already.
    currentMissionType_ = Record().CurrentMissionType;
    UpdateAllMissionCounters();
}

MissionAsset& MissionController::Asset() { return AssetController::Get().MissionAsset(); }
SaveGameData& MissionController::Record() { return SaveGameController::Get().SaveGameData(); }
void MissionController::Save() { SaveGameController::Get().SaveGame(); }

const MissionData& MissionController::CurrentMissionData() const { return Asset().Get(currentMissionType_); }

void MissionController::OnStart() {
    currentMissionType_ = Record().CurrentMissionType;
    UpdateAllMissionCounters();
    // A mission that is full but was never moved past (its target lowered by an update, or a
    // counter edited) moves on now instead of waiting for a score that can no longer raise it.
    if (CurrentMissionDone(currentMissionType_)) SetToNextMissionAndResetMission();
}

void MissionController::UpdateMissionCounter(MissionType missionType, int amount, MissionCounterType counterType) {
    if (missionType != currentMissionType_ || Index(missionType) > Index(lastMissionType_) || missionCompleteDuringGameplay_) {
        return;
    }
    MissionData& data = Asset().Get(missionType);
    if (data.CurrentCounter >= data.MaxCounter) return;
    std::int32_t& saved = Record().MissionCounterArray[static_cast<std::size_t>(Index(missionType))];
    if (counterType == MissionCounterType::SetToCounter) {
        saved = amount;
    } else {
        // Summed in 64 bits: a counter is never let wrap past the largest int into a negative.
        saved = static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{saved} + amount,
                                                                   std::numeric_limits<std::int32_t>::min(),
                                                                   std::numeric_limits<std::int32_t>::max()));
    }
    data.CurrentCounter = saved;
    Save();
    if (CurrentMissionDone(missionType)) {
        SetToNextMissionAndResetMission();
        missionCompleteDuringGameplay_ = true;
    }
    CallHook("MissionController::SetMissionInfoChanged", missionInfoChanged_);
}

void MissionController::UpdateMissionGroupCounter(const std::vector<MissionType>& missions, int amount,
                                                  MissionCounterType counterType) {
    ForEachOfCopy(missions, [&](MissionType type) { UpdateMissionCounter(type, amount, counterType); });
}

bool MissionController::CurrentMissionDone(MissionType missionType) {
    MissionData& data = Asset().Get(missionType);
    std::int32_t& saved = Record().MissionCounterArray[static_cast<std::size_t>(Index(missionType))];
    const std::int32_t counter = saved;
    if (counter > data.MaxCounter) {
        saved = data.MaxCounter;
        data.CurrentCounter = data.MaxCounter;
        Save();
    }
    return counter >= data.MaxCounter;
}

void MissionController::SetToNextMissionAndResetMission() {
    if (!HasMission(Index(currentMissionType_) + 1)) return;
    SetToNextMission();
    ResetCurrentMission();
}

void MissionController::SetToNextMission() {
    if (!HasMission(Index(currentMissionType_) + 1)) return;  // there is no Mission51 to index
    SetMission(static_cast<MissionType>(Index(currentMissionType_) + 1));
}

void MissionController::SetMission(MissionType type) {
    currentMissionType_ = type;
    Record().CurrentMissionType = type;
    Save();
}

void MissionController::ResetCurrentMission() {
    Asset().Get(currentMissionType_).CurrentCounter = 0;
    Record().MissionCounterArray[static_cast<std::size_t>(Index(currentMissionType_))] = 0;
    Save();
}

void MissionController::ResetAllMissions() {
    for (MissionData& data : Asset().MissionDictionary) data.CurrentCounter = 0;
    SaveGameData& record = Record();
    record.MissionCounterArray.fill(0);
    record.MissionClaimedCounterArray.fill(0);
    Save();
}

void MissionController::ResetAllMissionsAndStartAtFirstMission() {
    ResetAllMissions();
    SetMission(MissionType::Mission1);
}

void MissionController::ResetCurrentMissionCheckOnGameplay() {
    ForEachOfCopy(resetMissionGroupOnGameplayList_, [this](MissionType type) {
        if (type != currentMissionType_) return;
        const MissionData& data = Asset().Get(currentMissionType_);
        if (type == lastMissionType_ && data.CurrentCounter == data.MaxCounter) return;
        ResetCurrentMission();
    });
}

bool MissionController::IsMissionUnclaimed() const {
    const SaveGameData& record = SaveGameController::Get().SaveGameData();
    const auto unclaimed = [&record](int i) { return record.MissionClaimedCounterArray[static_cast<std::size_t>(i)] == 0; };
    for (int i = 0; i < Index(currentMissionType_) && i < kMissionCount; ++i) {
        if (unclaimed(i)) return true;
    }
    // The ladder's end stays current once it is full, with no next mission to move past it: its
    // reward waits all the same.
    const int current = Index(currentMissionType_);
    if (!HasMission(current)) return false;
    const MissionData& data = CurrentMissionData();
    return data.CurrentCounter >= data.MaxCounter && unclaimed(current);
}

void MissionController::UpdateAllMissionCounters() {
    MissionAsset& asset = Asset();
    const SaveGameData& record = Record();
    for (int i = 0; i < kMissionCount; ++i) {
        asset.Get(static_cast<MissionType>(i)).CurrentCounter = record.MissionCounterArray[static_cast<std::size_t>(i)];
    }
}

bool MissionController::MissionsComplete() const {
    if (Index(currentMissionType_) > Index(lastMissionType_)) return true;
    const MissionData& data = CurrentMissionData();
    return data.CurrentCounter >= data.MaxCounter && !HasMission(Index(currentMissionType_) + 1);
}

}  // namespace bs
