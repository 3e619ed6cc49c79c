#pragma once

#include "progress/MissionData.h"
#include "progress/MissionType.h"

#include <array>
#include <string>

namespace bs {

/// The ladder's fifty missions, one entry per MissionType ("Mission1" to
/// "Mission50"); the loader refuses a file that lacks one.
class MissionAsset {
public:
    static constexpr const char* kFileName = "missions.json";
    /// Reads `jsonPath`; throws AssetError naming the file and the key.
    static MissionAsset LoadFrom(const std::string& jsonPath);
    static std::string Name(MissionType type);

    /// Shared, changeable entries (their CurrentCounter follows the save record).
    MissionData& Get(MissionType type) { return MissionDictionary[Index(type)]; }
    const MissionData& Get(MissionType type) const { return MissionDictionary[Index(type)]; }

    std::array<MissionData, kMissionCount> MissionDictionary;

private:
    static std::size_t Index(MissionType type) { return static_cast<std::size_t>(type); }
};

}  // namespace bs
