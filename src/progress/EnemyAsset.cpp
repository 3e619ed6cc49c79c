/*
 * Reads the figures for each enemy kind from JSON into an array indexed by EnemyType. Unknown
 * kinds are refused first, then each known kind must have an entry with all its fields, since none
 * has a fallback.
 */
#include "progress/EnemyAsset.h"

#include "progress/AssetError.h"
#include "progress/AssetRead.h"

namespace bs {

// The names serve as JSON keys, and their order must follow EnemyType's values; swapping two would
// give each kind the other's figures. The index is not checked, so type must be a real kind.
std::string_view EnemyAsset::Name(EnemyType type) {
    static constexpr std::array<std::string_view, kEnemyTypeCount> kNames = {"Ghost", "Bat", "Skeleton", "Exploding"};
    return kNames[static_cast<std::size_t>(type)];
}

EnemyAsset EnemyAsset::LoadFrom(const std::string& jsonPath) {
    const auto root = AssetJson::Load(jsonPath);
    const auto& table = AssetJson::Require(root, "EnemyDictionary", jsonPath);
    AssetRead::RefuseUnknownKeys(
        table, kEnemyTypeCount, [](int i) { return std::string(Name(static_cast<EnemyType>(i))); },
        jsonPath + ": EnemyDictionary");
    EnemyAsset asset;
    for (int i = 0; i < kEnemyTypeCount; ++i) {
        const std::string name(Name(static_cast<EnemyType>(i)));
        const std::string where = jsonPath + ": EnemyDictionary/" + name;
        const auto& entry = AssetJson::Require(table, name, jsonPath + ": EnemyDictionary");
        EnemyData& d = asset.EnemyDictionary[static_cast<std::size_t>(i)];
        d.Sprite = AssetRead::Text(entry, "Sprite", where);
        // Distances and speeds in world units (a room is about ten across): a hundred is
        // already past any room, and far larger zones stall the physics step.
        d.Health = AssetRead::Int(entry, "Health", where, 1, 1000);
        // Damage may be 0, for a kind that does no harm by it, while Health starts at 1.
        d.Damage = AssetRead::Int(entry, "Damage", where, 0, 100);
        d.MovementSpeed = AssetRead::Float(entry, "MovementSpeed", where, 0.0f, 100.0f);
        d.AttackDelay = AssetRead::Float(entry, "AttackDelay", where, 0.0f, 60.0f);
        // The two distances are checked separately and not against each other, so either may be
        // the larger.
        d.ChaseDistance = AssetRead::Float(entry, "ChaseDistance", where, 0.0f, 100.0f);
        d.AttackDistance = AssetRead::Float(entry, "AttackDistance", where, 0.0f, 100.0f);
    }
    return asset;
}

}  // namespace bs
