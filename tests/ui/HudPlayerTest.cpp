// The HUD as a player meets it in the real game scene, by taps on the screens and the stick: the
// mission line while rooms are climbed, the missions button's mark, and the hour without ads.
#include "platform/app/Culture.h"
#include "platform/core/GameObject.h"
#include "platform/ui/TextLabel.h"
#include "progress/AssetController.h"
#include "progress/MissionController.h"
#include "services/AdController.h"
#include "ui/menus/UIMainMenu.h"
#include "ui/run/UIGame.h"
#include "world/PlayerFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <limits>
#include <locale>
#include <string>

namespace bs {
namespace {

using T = UIType;
using MT = MissionController::MissionType;

/// A player's run: Play on the menu, then room after room by clearing it and steering up through
/// its top door.
class HudPlayerTest : public test::PlayerSceneTest {
protected:
    explicit HudPlayerTest(test::RealSceneOptions options = {.pressPlay = false}) : PlayerSceneTest(std::move(options)) {}

    void Play() {
        WaitFor(T::MainMenu);
        Tap("PlayButton");
        PlayUntilTheRunStarts();
    }

    /// The text of the HUD's label of that name, or nothing when it is not shown.
    std::string Shows(const std::string& name) {
        GameObject* label = Shown(name);
        if (label == nullptr || !label->activeInHierarchy()) return "<hidden>";
        return test::Need(label->GetComponent<TextLabel>()).text();
    }

    bool BadgeShown() {
        const GameObject* badge = Shown("UnclaimedMission");
        return badge != nullptr && badge->activeInHierarchy();
    }

    /// Off to the options and back by taps: the menu opens again and looks at the missions anew.
    void ReopenTheMenu() {
        Tap("OptionsButton");
        WaitFor(T::Options);
        Tap("BackButton");
        WaitFor(T::MainMenu);
    }
};

// From a fresh save: the first mission with its counter, the counter's rise room by room, and the
// completion notice once its target room is reached; the next run shows the next mission.
TEST_F(HudPlayerTest, TheMissionLineFollowsTheRoomsClimbed) {
    Play();
    EXPECT_EQ(Shows("MissionContent"), "Reach room 3");
    EXPECT_EQ(Shows("MissionCurrentCounter"), "0") << "the run's counter starts afresh";
    EXPECT_EQ(Shows("MissionMaxCounter"), "/3");
    EXPECT_EQ(Shows("MissionComplete"), "<hidden>");

    ClimbOneRoom();
    EXPECT_EQ(Shows("MissionContent"), "Reach room 3");
    EXPECT_EQ(Shows("MissionCurrentCounter"), "2");
    EXPECT_EQ(Shows("MissionMaxCounter"), "/3");

    ClimbOneRoom();
    EXPECT_EQ(Shows("MissionContent"), "Reach room 3") << "the mission just completed";
    EXPECT_EQ(Shows("MissionCurrentCounter"), "");
    EXPECT_EQ(Shows("MissionMaxCounter"), "");
    EXPECT_NE(Shows("MissionComplete").find("Mission Complete!"), std::string::npos);

    // A later room in the same run changes nothing: one mission a run.
    ClimbOneRoom();
    EXPECT_EQ(Shows("MissionContent"), "Reach room 3");
    EXPECT_NE(Shows("MissionComplete"), "<hidden>");

    Tap("PauseButton");
    WaitFor(T::Pause);
    Tap("MenuButton");
    WaitFor(T::MainMenu);
    EXPECT_TRUE(BadgeShown()) << "the first mission's reward waits";
    Tap("PlayButton");
    PlayUntilTheRunStarts();
    EXPECT_EQ(Shows("MissionContent"), "Reach room 5");
    EXPECT_EQ(Shows("MissionMaxCounter"), "/5");
    EXPECT_EQ(Shows("MissionComplete"), "<hidden>");
}

/// Where the ladder stands in the save at launch, for the cases below.
struct LadderCase {
    const char* name;
    MT current;
    bool currentFull;     // only the ladder's end stays current once full
    bool earlierClaimed;  // every mission before the current one
    bool currentClaimed;
    bool missionEnabled;  // the menu's setting
    bool badge;
    const char* content;  // the HUD's mission text in the next run
};

void Ladder(SaveGameData& d, const LadderCase& c) {
    d.CurrentMissionType = c.current;
    const auto current = static_cast<std::size_t>(c.current);
    if (c.currentFull) d.MissionCounterArray[current] = 100000;  // lowered to the target at start
    for (std::size_t i = 0; i < current; ++i) d.MissionClaimedCounterArray[i] = c.earlierClaimed ? 1 : 0;
    d.MissionClaimedCounterArray[current] = c.currentClaimed ? 1 : 0;
}

class HudLadderTest : public HudPlayerTest, public ::testing::WithParamInterface<LadderCase> {
protected:
    HudLadderTest() : HudPlayerTest({.pressPlay = false, .saved = [c = GetParam()](SaveGameData& d) { Ladder(d, c); }}) {}
};

// The mark on the missions button while a completed mission's reward waits, the ladder's end
// included, and only in a game with missions; "Missions Complete!" on the HUD once it is done.
TEST_P(HudLadderTest, TheMenuMarksAWaitingRewardAndTheHudTheLaddersEnd) {
    const LadderCase& c = GetParam();
    WaitFor(T::MainMenu);
    test::Need(UI().UIMainMenu()).missionEnabled = c.missionEnabled;
    ReopenTheMenu();
    EXPECT_EQ(BadgeShown(), c.badge);

    Tap("PlayButton");
    PlayUntilTheRunStarts();
    const bool done = c.currentFull;
    EXPECT_EQ(Shows("MissionContent"), c.content);
    EXPECT_EQ(Shows("MissionCurrentCounter"), done ? "" : "0");
    ClimbOneRoom();
    EXPECT_EQ(Shows("MissionContent"), c.content);
    EXPECT_EQ(Shows("MissionCurrentCounter"), done ? "" : "2");
    EXPECT_EQ(Shows("MissionComplete"), "<hidden>");
}

INSTANTIATE_TEST_SUITE_P(
    Ladders, HudLadderTest,
    ::testing::Values(LadderCase{"fresh", MT::Mission1, false, true, false, true, false, "Reach room 3"},
                      LadderCase{"earlierWaiting", MT::Mission2, false, false, false, true, true, "Reach room 5"},
                      LadderCase{"earlierWaitingNoMissions", MT::Mission2, false, false, false, false, false, "Reach room 5"},
                      LadderCase{"lastWaiting", MT::Mission50, true, true, false, true, true, "Missions Complete!"},
                      LadderCase{"lastClaimed", MT::Mission50, true, true, true, true, false, "Missions Complete!"},
                      LadderCase{"lastWaitingNoMissions", MT::Mission50, true, true, false, false, false, "Missions Complete!"}),
    [](const ::testing::TestParamInfo<LadderCase>& p) { return std::string(p.param.name); });

/// A culture whose AM and PM are not English: Greek's.
class GreekDayHalves : public std::time_put<char> {
protected:
    iter_type do_put(iter_type out, std::ios_base& str, char fill, const std::tm* t, char format, char modifier) const override {
        if (format != 'p') return std::time_put<char>::do_put(out, str, fill, t, format, modifier);
        for (const char ch : std::string(t->tm_hour < 12 ? "\xCF\x80.\xCE\xBC." : "\xCE\xBC.\xCE\xBC.")) *out++ = ch;
        return out;
    }
};

/// The menu's button for an hour without ads, as a deployment that offers it has the HUD set up;
/// the editor platform pays a rewarded video at once.
class HourWithoutAdsTest : public HudPlayerTest {
protected:
    HourWithoutAdsTest() : HudPlayerTest({.pressPlay = false, .platform = Application::RuntimePlatform::Editor}) {
        Culture::SetCurrent(std::locale(std::locale::classic(), new GreekDayHalves));
    }
    ~HourWithoutAdsTest() override { Culture::ResetToProcessLocale(); }
};

// Claimed in Greek, the hour without ads lasts its hour: the start is written in a form the check
// reads back in any culture, and a start a Greek save already holds is read too.
TEST_F(HourWithoutAdsTest, TheHourLastsInACultureWithItsOwnDayHalves) {
    UIGame& hud = test::Need(UI().UIGame());
    hud.displayRewardVasedVideoAdType = UIGame::DisplayRewardVasedVideoAdType::AdsTemporarilyDisabled;
    WaitFor(T::MainMenu);
    test::Need(Shown("RewardVideoCoinsButton")).SetActive(false);
    Frames(2, kDt);  // the HUD's check shows its own button on the menu
    Tap("RewardVideoNoAdsButton");
    WaitFor(T::Confirm);
    Tap("YesButton");
    WaitFor(T::MainMenu);
    ASSERT_TRUE(save->SaveGameData().AdsTemporarilyDisabled);
    EXPECT_EQ(save->SaveGameData().AdsTemporarilyDisabledTimeLeft.find("\xCE\xBC"), std::string::npos)
        << save->SaveGameData().AdsTemporarilyDisabledTimeLeft;
    RunFor(2.0, kDt);
    EXPECT_TRUE(save->SaveGameData().AdsTemporarilyDisabled) << "the hour ended at once";
    EXPECT_EQ(hud.AdsDisabledTimeLeftInMinutes(), 60);
    EXPECT_EQ(Shown("RewardVideoNoAdsButton"), nullptr) << "the offer waits for the hour's end";

    // A start written by an older launch in the culture's own words, 20 minutes ago.
    const std::time_t then = std::time(nullptr) - 20 * 60;
    std::tm local{};
    localtime_r(&then, &local);
    char text[64];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d %s", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900,
                  local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12, local.tm_min, local.tm_sec,
                  local.tm_hour < 12 ? "\xCF\x80.\xCE\xBC." : "\xCE\xBC.\xCE\xBC.");
    save->SaveGameData().AdsTemporarilyDisabledTimeLeft = text;
    Frames(2, kDt);
    EXPECT_TRUE(save->SaveGameData().AdsTemporarilyDisabled);
    EXPECT_EQ(hud.AdsDisabledTimeLeftInMinutes(), 40);
}

}  // namespace
}  // namespace bs
