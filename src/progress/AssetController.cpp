/*
 * Loads the game's six data tables into a local set and moves them into the controller only once
 * all have been read, so an exception on the way leaves its members untouched. VerifyAll runs the
 * same loading and discards the result.
 */
#include "progress/AssetController.h"

namespace bs {

void AssetController::OnCreate() { ClaimInstance(); }

struct AssetController::Tables {
    // The bs:: is needed: inside AssetController the bare names mean its accessor methods.
    bs::AudioAsset audio;
    bs::DifficultyAsset difficulty;
    bs::EnemyAsset enemies;
    bs::MissionAsset missions;
    bs::ShopItemAsset shop;
    bs::SpriteAsset sprites;
};

AssetController::Tables AssetController::LoadTables(const std::string& assetsRoot) {
    const std::string data = assetsRoot + "/data/";
    Tables t;
    t.enemies = EnemyAsset::LoadFrom(data + EnemyAsset::kFileName);
    t.difficulty = DifficultyAsset::LoadFrom(data + DifficultyAsset::kFileName);
    t.missions = MissionAsset::LoadFrom(data + MissionAsset::kFileName);
    t.shop = ShopItemAsset::LoadFrom(data + ShopItemAsset::kFileName);
    t.sprites = SpriteAsset::LoadFrom(data + SpriteAsset::kFileName);
    t.audio = AudioAsset::LoadFrom(data + AudioAsset::kFileName);
    return t;
}

void AssetController::LoadAll(const std::string& assetsRoot) {
    Tables t = LoadTables(assetsRoot);
    audioAsset_ = std::move(t.audio);
    difficultyAsset_ = std::move(t.difficulty);
    enemyAsset_ = std::move(t.enemies);
    missionAsset_ = std::move(t.missions);
    shopItemAsset_ = std::move(t.shop);
    spriteAsset_ = std::move(t.sprites);
    // Set last; from here on Checked hands the tables out instead of throwing.
    loaded_ = true;
}

void AssetController::VerifyAll(const std::string& assetsRoot) { (void)LoadTables(assetsRoot); }

}  // namespace bs
