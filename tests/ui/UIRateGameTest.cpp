/*
 * Tests the prompt that asks for a rating: how the slider becomes stars, when the prompt is due,
 * and where each answer leads. The slider value sets the number of lit stars, which in turn
 * enables the submit button and decides what Yes() opens. Whether the prompt is due depends on the
 * run counter, platform, age range, an enabled flag and a stored next show time. The fixture
 * replaces the prompt's clock with a member variable and reads opened addresses from UrlOpener's
 * record.
 */
#include "platform/app/Application.h"
#include "platform/app/UrlOpener.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "ui/dialogs/UIRateGame.h"
#include "ui/kit/UIAction.h"
#include "util/ColorExtension.h"

#include "ProgressScreenFixture.h"

#include <stdexcept>

namespace bs::test {
namespace {

// Times in these tests are counted in minutes and scaled by this: 1440 minutes make a day, and 600
// minutes into the day is 10:00.
constexpr std::int64_t kMinute = UIRateGame::kTicksPerMinute;
/// 10:00 on some day, in the record's ticks.
constexpr std::int64_t kTen = (739000LL * 1440 + 600) * kMinute;

// The real prompt over the menu, its clock set by the test, five runs into the launch.
class UIRateGameTest : public ProgressScreenTest {
protected:
    UIRateGameTest() {
        // The lambda reads `clock` anew at each call, so a test moves time simply by assigning to
        // it.
        rate.now = [this] { return clock; };
        // The recorded addresses are static and outlive a fixture, so they are cleared both here
        // and in the destructor to keep one test's addresses out of the next one's count.
        UrlOpener::ClearRecorded();
        game->SetAndroidURL("https://play.example/store/apps/details?id=bladespire");
    }
    ~UIRateGameTest() override { UrlOpener::ClearRecorded(); }
    void Open() {
        Reach(T::RateGame);
        Settle();
    }
    Slider& StarSlider() {
        if (rate.RateParts().androidStarSlider == nullptr) throw std::logic_error("no slider");
        return *rate.RateParts().androidStarSlider;
    }
    // The submit control consists of two actions, the button and its text, and counts as usable
    // only when both react.
    bool SubmitUsable() const {
        const UIAction* a = rate.RateParts().androidSubmitButton;
        const UIAction* b = rate.RateParts().androidSubmitButtonTextButton;
        return a != nullptr && b != nullptr && a->interactable() && b->interactable();
    }
    Color StarColour(int i) const {
        const Image* star = rate.RateParts().stars[static_cast<std::size_t>(i)];
        return star != nullptr ? star->color() : Color{};
    }
    UIRateGame& rate = *ui->UIRateGame();
    std::int64_t clock = kTen;
};

TEST_F(UIRateGameTest, TheSliderLightsStarsByItsThresholds) {
    Open();
    const Color teal = ColorExtension::HexToColor("#009688FF");
    const Color grey = ColorExtension::HexToColor("#DBDBDBFF");
    // The values sit in pairs around each step: 0.001 lights none and 0.0011 one, 0.16 still
    // lights one and 0.1600001 two. The limit itself belongs to the lower count in both of these
    // pairs.
    const struct {
        float value;
        int stars;
    } cases[] = {{0.0f, 0},  {0.001f, 0}, {0.0011f, 1}, {0.16f, 1}, {0.1600001f, 2}, {0.4f, 2},
                 {0.41f, 3}, {0.63f, 3},  {0.64f, 4},   {0.85f, 4}, {0.86f, 5},      {1.0f, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        StarSlider().SetValue(c.value);
        EXPECT_EQ(rate.StarsLit(), c.stars);
        // Stars fill from index 0: with three lit, indexes 0 to 2 are teal and the rest grey.
        for (int i = 0; i < UIRateGame::kStarCount; ++i) EXPECT_EQ(StarColour(i), i < c.stars ? teal : grey) << i;
        EXPECT_EQ(SubmitUsable(), c.stars > 0);
        const TextLabel* submit = rate.SubmitText();
        ASSERT_NE(submit, nullptr);
        EXPECT_EQ(submit->color(), c.stars > 0 ? teal : grey);
    }
}

TEST_F(UIRateGameTest, ItIsDueFromTheFifthRunOfTheLaunchAndNeverForYoungPlayersOrOnceAnswered) {
    EXPECT_TRUE(rate.CanDisplay());  // five runs
    game->ResetGameCounters();       // a new launch: the runs of the last one do not count
    for (int i = 0; i < 4; ++i) game->IncrementGamePlayCounter();
    EXPECT_FALSE(rate.CanDisplay());
    game->IncrementGamePlayCounter();
    EXPECT_TRUE(rate.CanDisplay());
    // The platform is static state, so it is kept here and put back below. The check in between is
    // an EXPECT, which lets the test carry on to that line when it fails.
    const Application::RuntimePlatform platform = Application::platform();
    Application::SetPlatform(Application::RuntimePlatform::IPhonePlayer);
    EXPECT_FALSE(rate.CanDisplay());  // its stars are hidden there
    Application::SetPlatform(platform);
    record().AgeRangeType = AgeRangeType::YoungerThanThirteen;
    EXPECT_FALSE(rate.CanDisplay());
    // The age is made acceptable again before the flag is cleared, so the last refusal can come
    // only from the flag.
    record().AgeRangeType = AgeRangeType::EighteenAndOlder;
    record().UIRateGameEnabled = false;
    EXPECT_FALSE(rate.CanDisplay());
    // Asking for the prompt directly must not get round the refusal either.
    ui->DisplayUIRateGame();
    EXPECT_NE(ui->ActiveUI(), T::RateGame);
}

TEST_F(UIRateGameTest, NotNowKeepsItAwayForADayWhateverTheRunsAndAClockSetBack) {
    Open();
    rate.No();
    Settle();
    EXPECT_NE(ui->ActiveUI(), T::RateGame);
    // The next show time is the clock at the moment of No() plus 1440 minutes, and it is already
    // in the file.
    EXPECT_EQ(SaveGameFile::Parse(FileText()).UIRateGameNextShowTime, kTen + 1440 * kMinute);
    // Far more than the five runs needed, so only the stored time can hold the prompt back in the
    // cases below.
    for (int i = 0; i < 20; ++i) game->IncrementGamePlayCounter();
    // CanDisplay is asked on both sides of the stored time. One second (10,000,000 ticks) short of
    // it is too early, while the exact time is due, and a clock two days back is simply earlier
    // still.
    const struct {
        const char* what;
        std::int64_t at;
        bool due;
    } cases[] = {
        {"a minute later", kTen + kMinute, false},
        {"the clock set back two days", kTen - 2 * 1440 * kMinute, false},
        {"a second before 10:00 next day", kTen + 1440 * kMinute - 10000000, false},
        {"10:00 next day", kTen + 1440 * kMinute, true},
    };
    for (const auto& c : cases) {
        clock = c.at;
        EXPECT_EQ(rate.CanDisplay(), c.due) << c.what;
    }
}

TEST_F(UIRateGameTest, ThreeStarsOpenTheStoreTwoTheFeedbackMailAndEitherAnswerEndsTheOffer) {
    // By the slider's steps, 0.5 lights three stars and 0.3 lights two, one case on each side of
    // the choice between store and mail. The mail address holds the running version, so it is
    // built here instead of being a fixed string.
    const struct {
        const char* what;
        float value;
        std::string url;
    } cases[] = {
        {"three stars", 0.5f, "https://play.example/store/apps/details?id=bladespire"},
        {"two stars", 0.3f,
         std::string("mailto:feedback@bladespire.example?subject=Bladespire%20Issue%20-%20Android%20V") + Application::version() +
             "&body=Please%20tell%20us%20your%20issue%3A%20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case's answer switched the offer off, and it would not open again without
        // this.
        record().UIRateGameEnabled = true;
        UrlOpener::ClearRecorded();
        Open();
        StarSlider().SetValue(c.value);
        // Yes() takes no argument; the stars left lit by the slider choose the address.
        rate.Yes();
        Settle();
        ASSERT_EQ(UrlOpener::recorded().size(), 1u);
        EXPECT_EQ(UrlOpener::recorded()[0], c.url);
        EXPECT_FALSE(SaveGameFile::Parse(FileText()).UIRateGameEnabled);
        EXPECT_NE(ui->ActiveUI(), T::RateGame);
        // Closed clean for the next time.
        EXPECT_EQ(StarSlider().value(), 0.0f);
        EXPECT_EQ(rate.StarsLit(), 0);
        EXPECT_FALSE(SubmitUsable());
        BackToLaunch();
    }
}

}  // namespace
}  // namespace bs::test
