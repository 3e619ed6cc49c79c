// The pilot between runs: it claims a finished mission's reward on the missions screen and buys
// and wears a sword in the shop, by taps on the cards and the pages, and then plays on.
#include "AutoPilot.h"
#include "GameProcess.h"
#include "platform/app/Application.h"
#include "progress/AssetController.h"
#include "progress/MissionController.h"
#include "progress/SaveGameFile.h"
#include "support/TempDir.h"
#include "ui/kit/UIController.h"
#include "ui/menus/UIMission.h"
#include "world/RealSceneFixture.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace bs::app {
namespace {

nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
}

SaveGameData ReadSave(const std::string& folder) {
    std::ifstream in(folder + "/GameData.dat", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return SaveGameFile::Parse(text.str());
}

int SumOfRunCoins(const nlohmann::json& summary) {
    int collected = 0;
    for (const auto& run : summary["runs"]) collected += run["coins_collected"].get<int>();
    return collected;
}

// A player back after a run that reached room 3: the first mission is done but not claimed, and
// 45 coins are five short of the cheapest sword, which its reward of 10 makes up.
TEST(PilotErrandsTest, ClaimsTheRewardBuysAndWearsTheSwordAndAReplayEndsTheSame) {
    test::TempDir dir;
    const std::string data = dir.file("data");
    std::filesystem::create_directories(data);
    SaveGameData record;
    record.Coin = 45;
    record.CurrentMissionType = MissionType::Mission2;
    record.MissionCounterArray[0] = 3;
    record.Version = Application::version();
    record.HashOfContents = SaveGameFile::DigestOf(SaveGameFile::SerialiseWithoutDigest(record));
    std::ofstream(data + "/GameData.dat", std::ios::binary) << SaveGameFile::Serialise(record);

    auto r = test::RunBuiltGame("--headless --autoplay --seed 7 --frames 1500 --data-dir " + data + " --record " +
                                dir.file("run.replay") + " --summary " + dir.file("recorded.json"));
    ASSERT_EQ(r.status, 0) << r.output;
    nlohmann::json recorded = ReadJson(dir.file("recorded.json"));
    ASSERT_TRUE(recorded.is_object());
    EXPECT_EQ(recorded["missions_completed"], 1) << recorded.dump(2);
    EXPECT_EQ(recorded["equipped_item"], 1);
    EXPECT_EQ(recorded["screens"]["Mission"], 1);
    EXPECT_EQ(recorded["screens"]["Shop"], 1);
    EXPECT_EQ(recorded["screens"]["Info"], 0) << "never short of coins at the till";
    ASSERT_FALSE(recorded["runs"].empty()) << "it went on to play";
    EXPECT_GT(recorded["runs"][0]["enemies_killed"].get<int>(), 0);

    const SaveGameData saved = ReadSave(data);
    EXPECT_EQ(saved.MissionClaimedCounterArray[0], 1);
    EXPECT_TRUE(saved.OwnShopItemArray[1]);
    EXPECT_EQ(saved.CurrentEquippedShopItem, recorded["equipped_item"].get<int>());
    EXPECT_EQ(saved.Coin, 45 + 10 - 50 + SumOfRunCoins(recorded));
    EXPECT_EQ(recorded["save"]["coins"], saved.Coin);

    r = test::RunBuiltGame("--headless --replay " + dir.file("run.replay") + " --data-dir " + dir.file("again") + " --summary " +
                           dir.file("replayed.json"));
    ASSERT_EQ(r.status, 0) << r.output;
    nlohmann::json replayed = ReadJson(dir.file("replayed.json"));
    for (const char* clock : {"wall_seconds", "peak_rss_kb"}) {
        recorded.erase(clock);
        replayed.erase(clock);
    }
    EXPECT_EQ(replayed, recorded);
}

/// The pilot in the real scene, on its menu, with the purse and the ladder a test sets.
class PilotErrandsSceneTest : public test::RealSceneTest {
protected:
    PilotErrandsSceneTest() : RealSceneTest(/*autoplay=*/true) {}
    // Input outlives the engine: neither of the pilot's fingers may stay down for the next test.
    ~PilotErrandsSceneTest() override {
        Input::InjectTouchUp(AutoPilot::kFinger, {});
        Input::InjectTouchUp(AutoPilot::kTapFinger, {});
    }

    /// Frames until the pilot is back in play, at most `seconds`; whether it got there.
    bool UntilPlaying(double seconds) {
        for (double t = 0.0; t < seconds; t += kDt) {
            Frames(1, kDt);
            if (UIController::Get().ActiveUI() == UIType::Game && world->GameState() == State::GamePlaying) return true;
        }
        return false;
    }
    static int Price(int item) { return AssetController::Get().ShopItemAsset().Get(static_cast<ShopItemType>(item)).Price; }
    /// The coins the save holds and the prices of what it bought: what the pilot had to spend.
    int Worth() const {
        const SaveGameData& record = save->SaveGameData();
        int worth = record.Coin;
        for (int i = 0; i < AssetController::Get().ShopItemAsset().Count(); ++i) {
            if (record.OwnShopItemArray[static_cast<std::size_t>(i)]) worth += Price(i);
        }
        return worth;
    }
};

class PilotShopTest : public PilotErrandsSceneTest, public testing::WithParamInterface<int> {};

// The shop opened under the pilot's hands: with the price of the second sword it buys and wears
// it; with a coin less it buys nothing, never asks for the short-purse notice, and leaves.
TEST_P(PilotShopTest, BuysWithExactlyThePriceAndNothingWithACoinLess) {
    const int coinsShort = GetParam();
    const bool buys = coinsShort == 0;
    SaveGameData& record = save->SaveGameData();
    record.Coin = Price(1) - coinsShort;
    UIController& ui = UIController::Get();
    ASSERT_EQ(ui.ActiveUI(), UIType::MainMenu);
    ui.DisplayUIShop();
    ASSERT_EQ(ui.ActiveUI(), UIType::Shop);

    ASSERT_TRUE(UntilPlaying(15.0)) << "still on " << kUITypeNames[static_cast<std::size_t>(ui.ActiveUI())];
    EXPECT_EQ(static_cast<bool>(record.OwnShopItemArray[1]), buys);
    EXPECT_EQ(record.CurrentEquippedShopItem, buys ? 1 : 0);
    EXPECT_EQ(record.Coin, buys ? 0 : Price(1) - 1);
    EXPECT_EQ(ui.TimesOpened(UIType::Info), 0);
    EXPECT_EQ(ui.TimesOpened(UIType::Shop), 1) << "one look, not a second from the menu";
}

INSTANTIATE_TEST_SUITE_P(CoinsShort, PilotShopTest, testing::Values(0, 1));

// A claim waiting far down the list: the pilot draws the list up until the card is in sight,
// claims it, waits for its coins to land and plays on.
TEST_F(PilotErrandsSceneTest, ScrollsTheMissionListToAClaimOutOfSightAndClaimsIt) {
    constexpr int kWaiting = 11;  // Mission12, far below the cards the list shows at the top
    SaveGameData& record = save->SaveGameData();
    const MissionAsset& ladder = AssetController::Get().MissionAsset();
    for (int i = 0; i <= kWaiting; ++i) {
        const auto at = static_cast<std::size_t>(i);
        record.MissionCounterArray[at] = ladder.Get(static_cast<MissionType>(i)).MaxCounter;
        record.MissionClaimedCounterArray[at] = i < kWaiting ? 1 : 0;
    }
    MissionController::Get().UpdateAllMissionCounters();
    MissionController::Get().SetMission(static_cast<MissionType>(kWaiting + 1));
    record.Coin = 0;
    UIController& ui = UIController::Get();
    ASSERT_TRUE(MissionController::Get().IsMissionUnclaimed());
    ASSERT_FALSE(ui.UIMission()->Card(kWaiting)->InView()) << "the list opens at its top";

    ASSERT_TRUE(UntilPlaying(30.0)) << "still on " << kUITypeNames[static_cast<std::size_t>(ui.ActiveUI())];
    EXPECT_EQ(ui.TimesOpened(UIType::Mission), 1);
    EXPECT_EQ(record.MissionClaimedCounterArray[kWaiting], 1);
    EXPECT_FALSE(MissionController::Get().IsMissionUnclaimed());
    // No coin picked up yet in the new run: what it has, or spent in the shop after, is the reward.
    EXPECT_EQ(Worth(), ladder.Get(static_cast<MissionType>(kWaiting)).RewardAmount);
}

}  // namespace
}  // namespace bs::app
