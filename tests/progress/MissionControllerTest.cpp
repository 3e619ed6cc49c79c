/*
 * Drives the mission ladder through runs of rising scores and checks the counters, the current
 * mission and the saved file. A score counts for the current mission; reaching the target finishes
 * it, moves on to the next one and stops counting until the next run's resets. Progress is kept
 * both in the save record and in the mission asset, and the tests hold the two against each other.
 * The last test builds the controllers itself, because its save file must be on disk before they
 * start.
 */
#include "platform/app/FileSystem.h"
#include "progress/AssetController.h"
#include "progress/MissionController.h"
#include "progress/SaveGameController.h"
#include "progress/SaveGameFile.h"

#include "support/GameSceneFixture.h"

namespace bs::test {
namespace {

using MT = MissionController::MissionType;
using Counter = MissionController::MissionCounterType;

// The game's ladder (assets/data/missions.json: Mission1 needs room 3, Mission2 room 5, Mission3
// room 7, ...) on the real scene, after its first frame.
class MissionControllerTest : public GameSceneTest {
protected:
    MissionControllerTest() : GameSceneTest({}, false) { Frames(1); }

    MissionController& missions = controllers.missions;
    SaveGameData& record() { return save->SaveGameData(); }
    // Reads the copy in the save record; data() gives the asset's, whose CurrentCounter must agree
    // with it. The mission type is the index, with Mission1 at 0.
    int counter(MT t) const { return controllers.save.SaveGameData().MissionCounterArray[static_cast<std::size_t>(t)]; }
    const MissionData& data(MT t) const { return controllers.assets.MissionAsset().Get(t); }
    std::string fileText() {
        // Saves may still be pending, and without the flush the text could be older than the
        // record.
        save->FlushSaves();
        return FileSystem::ReadAllText(SaveGameController::SaveFilePath(), SaveGameFile::kMaxFileBytes).value_or("");
    }
    /// One run's score rising room by room, as the game controller reports it.
    void PlayRun(int rooms) {
        // A mission finished in an earlier run keeps later scores from counting, so these resets
        // come before the first score. With 0 rooms they are all that happens.
        missions.ResetCurrentMissionCheckOnGameplay();
        missions.ResetMissionCompleteDuringGameplay();
        for (int score = 1; score <= rooms; ++score) {
            missions.UpdateMissionGroupCounter(missions.ScoreMissionTypeGroupList(), score, Counter::SetToCounter);
        }
    }
};

TEST_F(MissionControllerTest, TheScoreCompletesTheCurrentMissionOncePerRunAndTheNextStartsAtZero) {
    int changes = 0;
    missions.SetMissionInfoChanged([&changes] { ++changes; });
    missions.SetMission(MT::Mission3);
    ASSERT_EQ(data(MT::Mission3).MaxCounter, 7);
    for (int score = 1; score <= 6; ++score) {
        missions.UpdateMissionGroupCounter(missions.ScoreMissionTypeGroupList(), score, Counter::SetToCounter);
        EXPECT_EQ(counter(MT::Mission3), score);
        EXPECT_EQ(data(MT::Mission3).CurrentCounter, score);
    }
    EXPECT_FALSE(missions.MissionCompleteDuringGameplay());
    missions.UpdateMissionGroupCounter(missions.ScoreMissionTypeGroupList(), 7, Counter::SetToCounter);
    EXPECT_EQ(missions.CurrentMissionType(), MT::Mission4);
    EXPECT_EQ(record().CurrentMissionType, MT::Mission4);
    EXPECT_EQ(counter(MT::Mission3), 7);
    EXPECT_EQ(counter(MT::Mission4), 0);
    // Compares addresses: the current data is the asset's own entry and not a copy.
    EXPECT_EQ(&missions.CurrentMissionData(), &data(MT::Mission4));
    EXPECT_TRUE(missions.MissionCompleteDuringGameplay());
    // Six rises and the completing seventh make seven calls, so finishing Mission3 and moving on
    // to Mission4 is reported as one change.
    EXPECT_EQ(changes, 7);

    // The rest of the run moves nothing, although Mission4 is current now and 8 is below its 9.
    const std::string saved = fileText();
    for (int score = 8; score <= 12; ++score) {
        missions.UpdateMissionGroupCounter(missions.ScoreMissionTypeGroupList(), score, Counter::SetToCounter);
    }
    EXPECT_EQ(counter(MT::Mission4), 0);
    EXPECT_EQ(missions.CurrentMissionType(), MT::Mission4);
    EXPECT_EQ(fileText(), saved);
    EXPECT_EQ(changes, 7);

    // The next run counts for Mission4 from its start.
    PlayRun(3);
    EXPECT_EQ(counter(MT::Mission4), 3);
}

TEST_F(MissionControllerTest, CallsThatMayNotCountChangeNothingAndSaveNothing) {
    missions.SetMission(MT::Mission2);
    missions.SetLastMissionType(MT::Mission1);  // the ladder ends before the current mission
    const std::string saved = fileText();
    // Adding 4 stays below Mission2's target of 5, so a call that counted by mistake would show up
    // as a 4 in the counter.
    const struct {
        const char* what;
        MT mission;
    } cases[] = {{"a mission other than the current", MT::Mission5}, {"the current, after the last", MT::Mission2}};
    for (const auto& c : cases) {
        missions.UpdateMissionCounter(c.mission, 4, Counter::AddToCounter);
        EXPECT_EQ(counter(c.mission), 0) << c.what;
        EXPECT_EQ(fileText(), saved) << c.what;
    }
    EXPECT_TRUE(missions.MissionsComplete());
}

TEST_F(MissionControllerTest, AddToCounterAddsAndAnOvershootIsClampedToTheTarget) {
    missions.UpdateMissionCounter(MT::Mission1, 2, Counter::AddToCounter);
    EXPECT_EQ(counter(MT::Mission1), 2);
    missions.UpdateMissionCounter(MT::Mission1, 40, Counter::AddToCounter);  // 42 of 3
    EXPECT_EQ(counter(MT::Mission1), 3);
    EXPECT_EQ(data(MT::Mission1).CurrentCounter, 3);
    EXPECT_EQ(missions.CurrentMissionType(), MT::Mission2);
    // Kept in the file as well, lowered.
    EXPECT_NE(fileText().find("\"MissionCounterArray\": [\n    3,"), std::string::npos) << fileText();
}

TEST_F(MissionControllerTest, AMissionInBothGroupsStartsEachRunAtZeroButTheFinishedLastKeepsItsCounter) {
    missions.SetMission(MT::Mission3);
    PlayRun(5);
    EXPECT_EQ(counter(MT::Mission3), 5);
    // Mission3 has to be reached within one run: the 5 rooms of the last run do not carry over
    // towards its 7.
    missions.ResetCurrentMissionCheckOnGameplay();
    EXPECT_EQ(counter(MT::Mission3), 0);

    missions.SetMission(MT::Mission50);
    PlayRun(data(MT::Mission50).MaxCounter + 3);
    EXPECT_EQ(missions.CurrentMissionType(), MT::Mission50);  // no next mission to move to
    EXPECT_EQ(counter(MT::Mission50), data(MT::Mission50).MaxCounter);
    EXPECT_TRUE(missions.MissionsComplete());
    // The same call that cleared Mission3 must leave this counter at its target, or the finished
    // ladder would lose its last result.
    missions.ResetCurrentMissionCheckOnGameplay();
    EXPECT_EQ(counter(MT::Mission50), data(MT::Mission50).MaxCounter);
}

TEST_F(MissionControllerTest, IsMissionUnclaimedLooksOnlyBeforeTheCurrentMission) {
    // Mission1 is current at first, so no mission lies before it. Three rooms finish it, and it
    // stays unclaimed until its claim count goes from 0 to 1.
    EXPECT_FALSE(missions.IsMissionUnclaimed());
    PlayRun(3);
    ASSERT_EQ(missions.CurrentMissionType(), MT::Mission2);
    EXPECT_TRUE(missions.IsMissionUnclaimed());
    record().MissionClaimedCounterArray[0] = 1;
    EXPECT_FALSE(missions.IsMissionUnclaimed());
}

TEST_F(MissionControllerTest, AResetClearsEveryCounterAndClaimAndStartsAtTheFirstMission) {
    // Begins mid-ladder with progress and with claims set throughout, so that the reset has
    // something to clear in both arrays.
    missions.SetMission(MT::Mission7);
    PlayRun(4);
    record().MissionClaimedCounterArray.fill(1);
    missions.ResetAllMissionsAndStartAtFirstMission();
    EXPECT_EQ(missions.CurrentMissionType(), MT::Mission1);
    EXPECT_EQ(record().CurrentMissionType, MT::Mission1);
    for (int i = 0; i < kMissionCount; ++i) {
        EXPECT_EQ(record().MissionCounterArray[static_cast<std::size_t>(i)], 0) << i;
        EXPECT_EQ(record().MissionClaimedCounterArray[static_cast<std::size_t>(i)], 0) << i;
        EXPECT_EQ(data(static_cast<MT>(i)).CurrentCounter, 0) << i;
    }
}

// A save whose counter stands past its target (edited, or the target lowered by an update).
class MissionStartUpTest : public EngineTest {};

TEST_F(MissionStartUpTest, ASavedCounterPastTheTargetIsLoweredAtStartAndTheLadderMovesOn) {
    TempDir dir;
    // The path is set before SaveFilePath is asked for and before the controllers are built, so
    // that the test's file is the one they load.
    Application::SetPersistentDataPath(dir.path());
    AudioDevice::UseDeviceFreeBackend();
    {
        SaveGameData d;
        d.CurrentMissionType = MT::Mission2;
        d.MissionCounterArray[1] = 99;
        d.Version = std::string(Application::version());
        // The digest covers the serialised text without the digest itself, so it is computed after
        // the other fields are set. Changing one of them later would leave a digest that no longer
        // matches.
        d.HashOfContents = SaveGameFile::DigestOf(SaveGameFile::SerialiseWithoutDigest(d));
        ASSERT_TRUE(FileSystem::WriteAllTextAtomic(SaveGameController::SaveFilePath(), SaveGameFile::Serialise(d)));
    }
    GameControllerOptions options;
    options.logging = false;
    GameControllers c = BuildGameControllers(scene(), options);
    Frames(1);
    // Checked first, because the results below mean something only if the prepared save was
    // accepted.
    ASSERT_FALSE(c.save.Hacked());
    // The 99 is lowered to 5, Mission2's target. That finishes the mission, so Mission3 is current
    // after one frame, without a score being reported.
    EXPECT_EQ(c.save.SaveGameData().MissionCounterArray[1], 5);
    EXPECT_EQ(c.assets.MissionAsset().Get(MT::Mission2).CurrentCounter, 5);
    EXPECT_EQ(c.missions.CurrentMissionType(), MT::Mission3);
    EXPECT_EQ(c.save.SaveGameData().CurrentMissionType, MT::Mission3);
}

}  // namespace
}  // namespace bs::test
