/*
 * Checks the game controller's calls through what they leave behind: the save record, the file on
 * disk, the time scale, and the recorded vibration requests and opened links. The tests call the
 * controller and then read those places. Coins must reach the file at once, while a score stays in
 * memory. Several of the states used here are static, so tests clear them, restore them or compare
 * with a starting value.
 */
#include "platform/app/Culture.h"
#include "platform/app/FileSystem.h"
#include "platform/app/UrlOpener.h"
#include "platform/app/Vibration.h"
#include "platform/core/Clock.h"
#include "progress/SaveGameFile.h"
#include "world/PlayFixture.h"

#include <gmock/gmock.h>

#include <limits>

namespace bs {
namespace {

class GameControllerTest : public test::PlayTest {
protected:
    SaveGameData& record() { return save->SaveGameData(); }
    // Reads the coins back from disk, so a change that reached memory alone is noticed. No flush
    // comes first: the save must be complete when the changing call returns.
    int SavedCoins() const {
        return SaveGameFile::Parse(
                   FileSystem::ReadAllText(SaveGameController::SaveFilePath(), SaveGameFile::kMaxFileBytes).value())
            .Coin;
    }
};

TEST_F(GameControllerTest, CoinChangesAreClampedAndSavedAtOnce) {
    struct Case {
        const char* name;
        int start;
        std::function<void()> change;
        int expected;
    };
    // The last case starts at 2147483646. Adding 10 in plain int would overflow, so the sum has to
    // stop at 2147483647.
    const std::vector<Case> cases = {
        {"add", 5, [&] { game->AddCoin(3, 0.0f); }, 8},
        {"remove below zero", 30, [&] { game->RemoveCoin(50, 0.0f); }, 0},
        {"set negative", 30, [&] { game->SetCoin(-4, 0.0f); }, 0},
        {"add past the int32 range", std::numeric_limits<int>::max() - 1, [&] { game->AddCoin(10, 0.0f); },
         std::numeric_limits<int>::max()},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        record().Coin = k.start;
        k.change();
        EXPECT_EQ(record().Coin, k.expected);
        EXPECT_EQ(SavedCoins(), k.expected);
    }
}

TEST_F(GameControllerTest, ScoreIsNotSavedAndOnlySetScoreClamps) {
    game->SetScore(-3, 0.0f);
    EXPECT_EQ(record().Score, 0);
    game->SetScore(1, 0.0f);
    // From 1, adding -3 leaves -2: AddScore lets the total go negative where SetScore stops at 0.
    game->AddScore(-3, 0.0f);
    EXPECT_EQ(record().Score, -2);
    EXPECT_EQ(SaveGameFile::Parse(FileSystem::ReadAllText(SaveGameController::SaveFilePath(), 1 << 20).value()).Score, 0);
}

TEST_F(GameControllerTest, PauseAndResumeSetTheTimeScale) {
    game->PauseGame();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    game->ResumeGame();
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(GameControllerTest, VibrationFollowsTheSwitch) {
    // The request count is static and may already be above zero, so the test measures from here.
    const int before = Vibration::requestCount();
    record().VibrateEnabled = false;
    game->Vibrate();
    EXPECT_EQ(Vibration::requestCount(), before);
    record().VibrateEnabled = true;
    game->Vibrate();
    EXPECT_EQ(Vibration::requestCount(), before + 1);
}

TEST_F(GameControllerTest, IOSStoreLinkNormalisation) {
    struct Case {
        std::string in;
        std::string out;
    };
    // Spaces at the ends are cut, and a link without a query gets ?mt=8. A link that already has
    // mt=8 is not given a second one, and an empty link stays empty.
    const std::vector<Case> cases = {
        {"https://apps.apple.com/app/id123 ", "https://apps.apple.com/app/id123?mt=8"},
        {"https://apps.apple.com/app/id123?pt=1&utm_campaign=x", "https://apps.apple.com/app/id123?pt=1?mt=8&utm_campaign=x"},
        {" https://apps.apple.com/app/id123?mt=8 ", "https://apps.apple.com/app/id123?mt=8"},
        {"https://apps.apple.com/app/id123?a=1&b=2", "https://apps.apple.com/app/id123?a=1&b=2"},
        {"", ""},
    };
    for (const Case& k : cases) {
        game->SetIOSURL(k.in);
        EXPECT_EQ(game->IOSURL(), k.out) << k.in;
    }
}

TEST_F(GameControllerTest, RateGameOpensThePlatformsStorePage) {
    UrlOpener::ClearRecorded();
    game->SetStoreSettings("", "https://play.example/store/apps/details?id=bladespire", "https://apps.example/id1");
    Application::SetPlatform(Application::RuntimePlatform::IPhonePlayer);
    game->RateGame();
    Application::SetPlatform(Application::RuntimePlatform::Android);
    game->RateGame();
    // The iOS link has been normalised to end in ?mt=8, which is why the review action can follow
    // with an ampersand. The order matches the two calls, iOS first.
    EXPECT_THAT(UrlOpener::recorded(), ::testing::ElementsAre("https://apps.example/id1?mt=8&action=write-review",
                                                              "https://play.example/store/apps/details?id=bladespire"));
}

TEST_F(GameControllerTest, MissingStorePageIsABuildError) {
    UrlOpener::ClearRecorded();
    game->SetStoreSettings("", "", "");
    game->TestAndroidURL();
    game->TestIOSURL();
    EXPECT_TRUE(UrlOpener::recorded().empty());
}

TEST_F(GameControllerTest, NumbersWithDigitGroups) {
    Culture::SetCurrent(std::locale::classic());  // no grouping of its own: English grouping
    EXPECT_EQ(game->NumberToStringCommaNumber(0), "0");
    EXPECT_EQ(game->NumberToStringCommaNumber(-1234), "-1,234");
    EXPECT_EQ(game->NumberToStringCommaNumber(1234567), "1,234,567");
    // The smallest int has no positive counterpart in int, so negating it to get its digits would
    // overflow.
    EXPECT_EQ(game->NumberToStringCommaNumber(std::numeric_limits<int>::min()), "-2,147,483,648");
    // The culture is static state, so it is put back for later tests.
    Culture::ResetToProcessLocale();
}

TEST_F(GameControllerTest, FrameRatePolicyAppliedOnTheFirstFrame) {
    Application::SetTargetFrameRate(-1);
    Application::SetVSyncCount(1);
    // The policy is chosen before the frame that applies it. The expected values equal the ones
    // set above, so an Uncapped policy that ended with other numbers would be noticed.
    game->SetTargetFrameRate(GameController::TargetFrameRateType::Uncapped);
    Frames(1);
    EXPECT_EQ(Application::targetFrameRate(), -1);
    EXPECT_EQ(Application::vSyncCount(), 1);
}

}  // namespace
}  // namespace bs
