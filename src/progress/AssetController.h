#pragma once

#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"
#include "progress/AssetError.h"
#include "progress/AudioAsset.h"
#include "progress/DifficultyAsset.h"
#include "progress/EnemyAsset.h"
#include "progress/MissionAsset.h"
#include "progress/ShopItemAsset.h"
#include "progress/SpriteAsset.h"

#include <string>

namespace bs {

/// The one place the game's authored data is reached from: enemies, missions, shop items,
/// shared sprites and the sounds. The scene builder loads them once at start-up with
/// LoadAll; a file that is missing, malformed or short of a key stops the start with an
/// AssetError naming the file and the key, so no lookup can fail later.
class AssetController : public Component, public SingleInstance<AssetController> {
public:
    void OnCreate() override;

    /// Reads every data file under `<assetsRoot>/data`. On failure nothing already loaded changes.
    void LoadAll(const std::string& assetsRoot);
    bool loaded() const { return loaded_; }
    /// Reads every data file as LoadAll does and keeps nothing: the shell calls it before the
    /// first frame so that a broken asset stops the start with its message instead of a scene
    /// that half builds. Throws AssetError.
    static void VerifyAll(const std::string& assetsRoot);

    // Reading an asset before LoadAll is a set-up error of the scene: it throws AssetError
    // rather than handing out empty tables.
    const bs::AudioAsset& AudioAsset() const { return Checked(audioAsset_); }
    const bs::DifficultyAsset& DifficultyAsset() const { return Checked(difficultyAsset_); }
    const bs::EnemyAsset& EnemyAsset() const { return Checked(enemyAsset_); }
    bs::MissionAsset& MissionAsset() { return Checked(missionAsset_); }
    const bs::MissionAsset& MissionAsset() const { return Checked(missionAsset_); }
    const bs::ShopItemAsset& ShopItemAsset() const { return Checked(shopItemAsset_); }
    const bs::SpriteAsset& SpriteAsset() const { return Checked(spriteAsset_); }

private:
    struct Tables;
    static Tables LoadTables(const std::string& assetsRoot);

    template <class T>
    T& Checked(T& asset) const {
        if (!loaded_) throw AssetError("data assets read before AssetController::LoadAll");
        return asset;
    }

    bs::AudioAsset audioAsset_;
    bs::DifficultyAsset difficultyAsset_;
    bs::EnemyAsset enemyAsset_;
    bs::MissionAsset missionAsset_;
    bs::ShopItemAsset shopItemAsset_;
    bs::SpriteAsset spriteAsset_;
    bool loaded_ = false;
};

}  // namespace bs
