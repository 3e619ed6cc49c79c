#pragma once

#include <string>

namespace bs {

/// The sprites several parts of the game share (assets/data/sprites.json): paths under the
/// assets folder.
class SpriteAsset {
public:
    static constexpr const char* kFileName = "sprites.json";
    /// Reads `jsonPath`; throws AssetError naming the file and the key.
    static SpriteAsset LoadFrom(const std::string& jsonPath);

    std::string OpenedDoorSprite;
    std::string ClosedDoorSprite;
    std::string HiddenSpikeSprite;
    std::string VisibleSpikeSprite;
};

}  // namespace bs
