#pragma once

#include "progress/AgeRangeType.h"
#include "progress/MissionType.h"
#include "progress/ShopItemType.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bs {

/// The one persistent record of progress and settings. Every subsystem changes its fields in
/// place through SaveGameController and then calls SaveGame. The declaration order is the order
/// of the members in the save file: keep it, and add new fields before HashOfContents, each with
/// its row in the member table of SaveGameFile.cpp.
class SaveGameData {
public:
    static constexpr int kShopItemCount = bs::kShopItemCount;
    static constexpr int kMissionCount = bs::kMissionCount;
    static constexpr const char* kAdsPausedSince = "03/27/2001 04:13:10 PM";
    /// Far more purchases than can wait for their completion at once.
    static constexpr std::size_t kMaxCreditedPurchases = 100;
    /// Longer than any store's transaction id.
    static constexpr std::size_t kMaxTransactionIdBytes = 128;

    /// Application version at the last save; written by SaveGame.
    std::optional<std::string> Version;
    std::int32_t Score = 0;
    std::int32_t HighScore = 0;
    /// Main-menu displays since install; 0 means first launch.
    std::int32_t GamePlayCounter = 0;
    /// Final scores of the last runs, newest first, at most 10.
    std::vector<std::int32_t> GameOverScoreList;
    float AlphaModifier = 0.0f;
    bool BackgroundMusicEnabled = true;
    bool SoundEffectsEnabled = true;
    float BackgroundMusicVolume = 0.75f;
    float SoundEffectsVolume = 0.75f;
    bool VibrateEnabled = true;
    bool TutorialEnabled = true;
    std::vector<std::int32_t> CrossPromotionUsedPidList;
    bs::AgeRangeType AgeRangeType = bs::AgeRangeType::None;
    bool UIRateGameEnabled = true;
    /// Local time in 100-nanosecond ticks since 0001-01-01 before which the rate prompt stays hidden.
    std::int64_t UIRateGameNextShowTime = 0;
    std::int32_t Coin = 0;
    std::int32_t CurrentEquippedShopItem = 0;
    std::array<bool, kShopItemCount> OwnShopItemArray = FirstItemOwned();
    bs::MissionType CurrentMissionType = bs::MissionType::Mission1;
    std::array<std::int32_t, kMissionCount> MissionCounterArray{};
    std::array<std::int32_t, kMissionCount> MissionClaimedCounterArray{};
    bool AdsEnabled = true;
    std::int32_t AdsDelayCounter = 1;
    bool AdsTemporarilyDisabled = false;
    /// "MM/dd/yyyy hh:mm:ss tt", local time.
    std::string AdsTemporarilyDisabledTimeLeft = kAdsPausedSince;
    /// The store's transactions whose coins this record holds, newest first, at most
    /// kMaxCreditedPurchases. A store hands a purchase over again until it is told complete, and
    /// the game tells it only once this record is on disk: a transaction listed here was paid
    /// already and pays nothing the second time. Kept by a reset, like a bought removal of ads.
    std::vector<std::string> CreditedPurchaseList;
    /// SHA-256 of the file text before this member; set by SaveGame only.
    std::optional<std::string> HashOfContents;

    /// Back to a fresh start, keeping the version, the rate-prompt state, a bought removal of ads,
    /// the interstitial delay and the digest. The record only: GameController::ResetProgress also
    /// starts the missions over, dresses the hero again and saves.
    void ResetGame();
    /// Called at the start of every run; changes no field.
    void NewGameReset() {}

    bool operator==(const SaveGameData&) const = default;

private:
    static constexpr std::array<bool, kShopItemCount> FirstItemOwned() {
        std::array<bool, kShopItemCount> owned{};
        owned[0] = true;
        return owned;
    }
};

}  // namespace bs
