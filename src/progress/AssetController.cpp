#include "progress/AssetController.h"

namespace bs {

void AssetController::OnCreate() { ClaimInstance(); }

void AssetController::LoadAll(const std::string& assetsRoot) {
    const std::string data = assetsRoot + "/data/";
    auto enemies = EnemyAsset::LoadFrom(data + EnemyAsset::kFileName);
    auto missions = MissionAsset::LoadFrom(data + MissionAsset::kFileName);
    auto shop = ShopItemAsset::LoadFrom(data + ShopItemAsset::kFileName);
    auto sprites = SpriteAsset::LoadFrom(data + SpriteAsset::kFileName);
    auto audio = AudioAsset::LoadFrom(data + "audio.json");
    audioAsset_ = std::move(audio);
    enemyAsset_ = std::move(enemies);
    missionAsset_ = std::move(missions);
    shopItemAsset_ = std::move(shop);
    spriteAsset_ = std::move(sprites);
    loaded_ = true;
}

}  // namespace bs
