/*
 * Resets a save record in memory by copying chosen fields from a newly built one, so the defaults
 * live only in the class's member initialisers.
 */
#include "progress/SaveGameData.h"

namespace bs {

void SaveGameData::ResetGame() {
    // Copied field by field because assigning the whole record would also wipe what a reset keeps,
    // such as CreditedPurchaseList; a new field survives a reset until it gets a line here.
    const SaveGameData fresh;
    Score = fresh.Score;
    HighScore = fresh.HighScore;
    GamePlayCounter = fresh.GamePlayCounter;
    GameOverScoreList = fresh.GameOverScoreList;
    AlphaModifier = fresh.AlphaModifier;
    BackgroundMusicEnabled = fresh.BackgroundMusicEnabled;
    SoundEffectsEnabled = fresh.SoundEffectsEnabled;
    BackgroundMusicVolume = fresh.BackgroundMusicVolume;
    SoundEffectsVolume = fresh.SoundEffectsVolume;
    VibrateEnabled = fresh.VibrateEnabled;
    TutorialEnabled = fresh.TutorialEnabled;
    CrossPromotionUsedPidList = fresh.CrossPromotionUsedPidList;
    AgeRangeType = fresh.AgeRangeType;
    Coin = fresh.Coin;
    CurrentEquippedShopItem = fresh.CurrentEquippedShopItem;
    // The fresh array owns only item 0, which matches the equipped index 0 set above.
    OwnShopItemArray = fresh.OwnShopItemArray;
    CurrentMissionType = fresh.CurrentMissionType;
    // Clears the record's counters only; MissionData::CurrentCounter is a separate copy that this
    // leaves unchanged.
    MissionCounterArray = fresh.MissionCounterArray;
    MissionClaimedCounterArray = fresh.MissionClaimedCounterArray;
    // A reset also ends a running ads pause: the pause was a reward of the progress just wiped.
    AdsTemporarilyDisabled = false;
    AdsTemporarilyDisabledTimeLeft = kAdsPausedSince;
}

}  // namespace bs
