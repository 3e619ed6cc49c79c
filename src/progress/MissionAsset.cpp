/*
 * Builds the mission table from a JSON file, checking each entry as it is read and throwing on a
 * bad one. The same generated names serve as the allowed keys, the lookup keys and the location
 * given in errors.
 */
#include "progress/MissionAsset.h"

#include "progress/AssetRead.h"

namespace bs {

// The enum counts from 0 and the keys from 1, so value 0 gives "Mission1".
std::string MissionAsset::Name(MissionType type) { return "Mission" + std::to_string(static_cast<int>(type) + 1); }

MissionAsset MissionAsset::LoadFrom(const std::string& jsonPath) {
    const auto root = AssetJson::Load(jsonPath);
    const std::string tableWhere = jsonPath + ": MissionDictionary";
    const auto& table = AssetJson::Require(root, "MissionDictionary", jsonPath);
    AssetRead::RefuseUnknownKeys(
        table, kMissionCount, [](int i) { return Name(static_cast<MissionType>(i)); }, tableWhere);
    // Filled locally and returned only when complete; a throw part-way leaves the caller with no
    // half-read table.
    MissionAsset asset;
    for (int i = 0; i < kMissionCount; ++i) {
        const std::string name = Name(static_cast<MissionType>(i));
        const std::string where = tableWhere + "/" + name;
        const auto& entry = AssetJson::Require(table, name, tableWhere);
        MissionData& d = asset.MissionDictionary[static_cast<std::size_t>(i)];
        // A million rooms or coins is beyond any player; the cap keeps sums of them inside int32.
        d.MaxCounter = AssetRead::Int(entry, "MaxCounter", where, 1, 1000000);
        d.Content = AssetRead::Text(entry, "Content", where);
        const std::string reward = AssetRead::Text(entry, "RewardType", where);
        // The match is exact, so "coin" in lower case is refused.
        if (reward == "Coin") {
            d.RewardType = MissionData::MissionRewardType::Coin;
        } else if (reward == "Custom") {
            d.RewardType = MissionData::MissionRewardType::Custom;
        } else {
            throw AssetError(where + ": key \"RewardType\" must be \"Coin\" or \"Custom\"");
        }
        // A reward may be 0 but a target may not: a counter of 0 would already meet a target of 0.
        d.RewardAmount = AssetRead::Int(entry, "RewardAmount", where, 0, 1000000);
    }
    // CurrentCounter is not read from the file; MissionController copies it in from the save
    // record.
    return asset;
}

}  // namespace bs
