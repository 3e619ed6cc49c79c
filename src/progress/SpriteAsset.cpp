/*
 * Fills the four shared sprite paths from the top level of one JSON file, passing the file's path
 * along as the place to name when a text cannot be read.
 */
#include "progress/SpriteAsset.h"

#include "progress/AssetRead.h"

namespace bs {

SpriteAsset SpriteAsset::LoadFrom(const std::string& jsonPath) {
    const auto root = AssetJson::Load(jsonPath);
    SpriteAsset asset;
    asset.OpenedDoorSprite = AssetRead::Text(root, "OpenedDoorSprite", jsonPath);
    asset.ClosedDoorSprite = AssetRead::Text(root, "ClosedDoorSprite", jsonPath);
    asset.HiddenSpikeSprite = AssetRead::Text(root, "HiddenSpikeSprite", jsonPath);
    asset.VisibleSpikeSprite = AssetRead::Text(root, "VisibleSpikeSprite", jsonPath);
    return asset;
}

}  // namespace bs
