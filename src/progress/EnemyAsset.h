#pragma once

#include "progress/EnemyData.h"
#include "progress/EnemyType.h"

#include <array>
#include <string>
#include <string_view>

namespace bs {

/// Every enemy kind's values, one entry per Enemy::EnemyType (the loader refuses a file that
/// lacks one, so lookups need no presence check).
class EnemyAsset {
public:
    static constexpr const char* kFileName = "enemies.json";
    /// Reads `jsonPath`; throws AssetError naming the file and the key.
    static EnemyAsset LoadFrom(const std::string& jsonPath);
    static std::string_view Name(EnemyType type);

    const EnemyData& Get(EnemyType type) const { return EnemyDictionary[static_cast<std::size_t>(type)]; }

    std::array<EnemyData, kEnemyTypeCount> EnemyDictionary;
};

}  // namespace bs
