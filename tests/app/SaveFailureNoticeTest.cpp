// A save that fails reaches the player through the notice dialog: never in the middle of a room,
// on the next screen that takes a notice.
#include "GameProcess.h"
#include "PlayerTestSteps.h"
#include "platform/app/FileSystem.h"
#include "platform/app/Network.h"
#include "platform/ui/TextLabel.h"
#include "support/Need.h"
#include "support/TempDir.h"
#include "ui/dialogs/UIInfo.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <filesystem>
#include <fstream>

namespace bs {
namespace {

class SaveFailureNoticeTest : public test::PlayerSteps {
protected:
    SaveFailureNoticeTest() : PlayerSteps({.pressPlay = false, .build = Application::BuildKind::QA}) {}
    ~SaveFailureNoticeTest() override { FileSystem::SetFaultHook({}); }

    UIInfo& Info() { return test::Need(UI().UIInfo()); }
    std::string Title() { return std::string(test::Need(Info().Title()).text()); }
    std::string Text() { return std::string(test::Need(Info().Message()).text()); }
};

TEST_F(SaveFailureNoticeTest, AFullDiskInPlayIsToldOnTheGameOverScreenOnceUntilSavingWorksAgain) {
    PlayFromTheMenu();
    FileSystem::SetFaultHook([](std::string_view, std::string_view op) { return op == "write" ? ENOSPC : 0; });
    save->SaveGame();  // the disk fills up under a save in play
    ASSERT_GT(save->SaveFailures(), 0);
    RunFor(1.0, kDt);
    EXPECT_EQ(UI().ActiveUI(), T::Game) << "a notice in the middle of a room";
    EXPECT_TRUE(Info().FailedSaveGamePending());

    DieAndRefuseTheOffer();
    WaitFor(T::Info);
    CloseAnyInterstitial();
    EXPECT_EQ(UI().PreviousUI(), T::GameOver) << "over the game-over screen";
    EXPECT_EQ(Info().Info(), UIInfo::InfoType::FailedSaveGame);
    EXPECT_EQ(Title(), "<b>Save Failed</b>");
    EXPECT_EQ(Text(), "Your progress <#FF5765FF>could not be saved</color>! The game will try again at the next save.");
    Tap("OkButton");
    WaitFor(T::GameOver);

    // More failing saves in the same spell are not told again; once one works, a new failure is.
    Tap("MenuButton");
    WaitFor(T::MainMenu);
    EXPECT_EQ(UI().TimesOpened(T::Info), 1);
    FileSystem::SetFaultHook({});
    save->SaveGame();
    FileSystem::SetFaultHook([](std::string_view, std::string_view op) { return op == "write" ? EIO : 0; });
    save->SaveGame();
    RunFor(0.5, kDt);
    EXPECT_EQ(UI().ActiveUI(), T::Info) << "the menu takes the notice at once";
    EXPECT_EQ(UI().TimesOpened(T::Info), 2);
}

// A lost network where a reward video was offered: the player who said yes is told.
TEST_F(SaveFailureNoticeTest, AVideoAskedForWithoutANetworkSaysSo) {
    RunFor(1.5, kDt);  // the video has loaded
    Network::SetReachabilityOverride(Network::Reachability::NotReachable);
    Tap("RewardVideoCoinsButton");
    WaitFor(T::Confirm);
    Tap("YesButton");
    Network::SetReachabilityOverride(std::nullopt);
    WaitFor(T::Info);
    EXPECT_EQ(Info().Info(), UIInfo::InfoType::FailedInternetConnection);
    EXPECT_EQ(Title(), "<b>Internet Failed</b>");
    EXPECT_EQ(Text(), "Not connected to the internet!");
    EXPECT_FALSE(Ads().RewardBasedVideoShowing());
}

// A save file the game may not touch is told on the first screen, after the age gate, by the
// program as a player starts it.
TEST(SaveFailureNoticeProgramTest, ASaveFileThatCannotBeOpenedIsToldOnTheMainMenu) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.file("data/GameData.dat"));  // not a file
    const auto run = test::RunBuiltGame("--headless --frames 400 --data-dir " + dir.file("data") + " --summary " +
                                        dir.file("s.json"));
    EXPECT_NE(run.output.find("progress could not be saved"), std::string::npos) << run.output;
    std::ifstream in(dir.file("s.json"));
    const auto summary = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(summary.is_discarded()) << run.output;
    EXPECT_EQ(summary["screens"]["MainMenu"], 1) << summary.dump();
    EXPECT_EQ(summary["screens"]["Info"], 1) << summary.dump();
}

}  // namespace
}  // namespace bs
