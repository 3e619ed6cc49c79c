/*
 * Drives the age gate's form as a player would, picking a month and typing a day and a year, then
 * checks what the gate makes of it. A submitted date becomes an age range, which is stored in the
 * save, decides which services are set up and in what order, and closes the form so the first
 * screen can open. Other tests start with a range already known, or with a debug build, and skip
 * the form. The last ones cover objects that hide by age or platform, and the policy link. The
 * gate, the save and the count of first-screen openings are shared fixture state, so tests that
 * loop reset them between passes.
 */
#include "AgeGateFixture.h"

#include "platform/app/Settings.h"
#include "platform/app/UrlOpener.h"
#include "platform/ui/EventSystem.h"
#include "services/CustomBanner.h"
#include "services/ObjectDisabledNotOnIOS.h"
#include "services/ObjectDisabledOnUnderAge.h"
#include "util/ColorExtension.h"

#include <gmock/gmock.h>

namespace bs {
namespace {

using ::testing::ElementsAre;
using Age = UIPrivacyController::AgeRangeType;
using test::Must;

/// The gate with every service it sets up, the ad controller's own banner included.
class UIPrivacyControllerTest : public test::AgeGateTest {
protected:
    // The banner is attached in the constructor, before a test body can call MakeGate, because the
    // expected service lists below contain its entries.
    UIPrivacyControllerTest() { AdController::Get().gameObject().AddComponent<CustomBanner>(); }
};

// Compared with ContainerEq, so order and repeats matter as well as the names: the privacy check
// comes before the attribution setup, and the feed request comes last.
const std::vector<std::string> kAdultServices{"AdController.SetupAdNetwork", "CustomBanner.CustomBannerPrivacyCheck",
                                              "IAPController.Setup", "AttributionController.Setup", "CustomBanner.RequestFeed"};

TEST_F(UIPrivacyControllerTest, ANewPlayerSeesTheEmptyFormAndNothingIsSetUp) {
    MakeGate(Age::None);
    EXPECT_TRUE(Must(Form().container).activeSelf());
    // Both layouts exist at once, but only the one Form() returns is showing here.
    EXPECT_FALSE(Must(built.landscape.container).activeSelf());
    EXPECT_EQ(Must(Form().productNameText).text(), Application::productName());
    EXPECT_EQ(Must(Form().monthText).text(), "Month");
    EXPECT_FALSE(SubmitLive());
    EXPECT_TRUE(SubmitsAgree());
    EXPECT_TRUE(gate->ServicesSetUp().empty());
    // The first screen has to wait until the age question is answered.
    EXPECT_EQ(firstUIOpened, 0);
    // Tab moves among the form's own controls only.
    EXPECT_EQ(EventSystem::Get().navigationRoot(), Form().container.get());
}

TEST_F(UIPrivacyControllerTest, FieldCorrectionsAndTheSubmitButtonsFollowThem) {
    MakeGate(Age::None);
    struct Case {
        int month;
        const char* year;
        const char* day;
        const char* correctedDay;
    };
    // A day past the month's end drops to its last day, and 0 rises to 1. February shows the
    // century rule: 2000 divides by 400, so 30 becomes 29, while 1900 does not, so 30 becomes 28.
    const Case cases[] = {
        {4, "1990", "31", "30"},                                                    // April has thirty days
        {1, "1990", "35", "31"}, {1, "1990", "0", "1"},   {2, "2000", "30", "29"},  // a leap year
        {2, "1900", "30", "28"},                                                    // not one, by the form's rule
        {2, "2001", "30", "28"}, {6, "1990", "15", "15"},                           // nothing to correct
    };
    // One gate serves all the cases, so each entry overwrites the previous one. Enter takes the
    // day before the year, unlike the order of the fields in Case.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.day) + " of month " + std::to_string(c.month) + " " + c.year);
        Enter(c.month, c.day, c.year);
        EXPECT_EQ(Must(Form().dayInputField).text(), c.correctedDay);
        EXPECT_EQ(Must(built.landscape.dayInputField).text(), c.correctedDay);  // both layouts in step
        EXPECT_TRUE(SubmitLive());                                              // the corrected day is a valid one
        EXPECT_TRUE(SubmitsAgree());
    }
    // The year: before 1900 and after this year are pulled back in.
    TypeYear("1850");
    EXPECT_EQ(Must(Form().yearInputField).text(), "1900");
    TypeYear("2031");
    EXPECT_EQ(Must(Form().yearInputField).text(), "2026");
    EXPECT_EQ(Must(built.landscape.yearInputField).text(), "2026");
    // An emptied field takes submit away again.
    TypeDay("");
    // Month and year are still filled in, so the empty day alone is enough to disable submit.
    EXPECT_FALSE(SubmitLive());
    EXPECT_TRUE(SubmitsAgree());
}

TEST_F(UIPrivacyControllerTest, ThePickedMonthColoursTheCaptionAndAFirstMonthPickCounts) {
    MakeGate(Age::None);
    // With a valid year and day in place, the month is the only thing left that can hold submit
    // back.
    TypeYear("1990");
    TypeDay("12");
    EXPECT_FALSE(SubmitLive());  // the caption still says "Month"
    // January is the drop-down's value already: picking it changes the caption only.
    PickMonth(1);
    EXPECT_EQ(Must(Form().monthText).text(), "January");
    EXPECT_TRUE(SubmitLive());
    const Color picked = ColorExtension::HexToColor("1F2428");
    EXPECT_EQ(Must(Form().monthText).color(), picked);
    EXPECT_EQ(Must(built.landscape.monthText).color(), picked);
}

// Calls the static rules directly, without a scene or a gate. ValidDay does not stand in for the
// year check: with an empty year or one before 1900 it accepts 30 February, so a full date needs
// ValidYear too.
TEST(UIPrivacyControllerRules, ValidDayAcceptsExactlyTheDaysOfTheMonth) {
    struct Case {
        int month;
        const char* day;
        const char* year;
        bool valid;
    };
    const Case cases[] = {
        {2, "29", "2000", true}, {2, "29", "2004", true},  {2, "29", "1900", false}, {2, "29", "2001", false},
        {2, "30", "1850", true},  // no year check before 1900
        {2, "30", "", true},     {4, "31", "1990", false}, {4, "30", "1990", true},  {1, "32", "1990", false},
        {1, "0", "1990", false}, {1, "", "1990", false},   {1, "1a", "1990", false}, {12, "31", "1990", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UIPrivacyController::ValidDay(c.month, c.day, c.year), c.valid) << c.day << "/" << c.month << "/" << c.year;
    }
    // 1900 is the first year accepted, and text with a letter in it is refused.
    EXPECT_TRUE(UIPrivacyController::ValidYear("1900"));
    EXPECT_FALSE(UIPrivacyController::ValidYear("1899"));
    EXPECT_FALSE(UIPrivacyController::ValidYear("19x0"));
}

// The age is this year minus the birth year, whatever the month and day. Someone born on 16 June
// 2013 is still twelve on 15 June 2026, yet 2026 - 2013 = 13 puts them in the middle range;
// likewise 2008 gives 18 and 2014 gives 12.
TEST_F(UIPrivacyControllerTest, SubmitCountsYearsOnlyAtTheThirteenAndEighteenBoundaries) {
    struct Case {
        int month;
        const char* day;
        const char* year;
        Age age;
    };
    // Today is 15 June 2026: the day before the birthday and the day of it fall in the same range.
    const Case cases[] = {
        {6, "16", "2014", Age::YoungerThanThirteen}, {6, "15", "2014", Age::YoungerThanThirteen},
        {6, "16", "2013", Age::ThirteenToSeventeen}, {6, "15", "2013", Age::ThirteenToSeventeen},
        {6, "16", "2009", Age::ThirteenToSeventeen}, {6, "16", "2008", Age::EighteenAndOlder},
        {6, "15", "2008", Age::EighteenAndOlder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.day) + "/" + std::to_string(c.month) + "/" + c.year);
        MakeGate(Age::None);
        Enter(c.month, c.day, c.year);
        // An assertion that ends the test, since submitting with a dead button changes nothing and
        // every check after it would fail for the same reason.
        ASSERT_TRUE(SubmitLive());
        gate->SubmitPrivacy();
        EXPECT_EQ(gate->AgeRange(), c.age);
        EXPECT_EQ(save->SaveGameData().AgeRangeType, c.age);
        EXPECT_FALSE(Must(Form().container).activeSelf());
        EXPECT_EQ(EventSystem::Get().navigationRoot(), nullptr);  // the first screen takes focus next
        EXPECT_EQ(firstUIOpened, 1);
        // The counter belongs to the fixture, not the gate, so it is cleared by hand. The old gate
        // is then destroyed and a frame run before the next case builds its own.
        firstUIOpened = 0;
        Destroy(&gate->gameObject());
        Frames(1);
    }
}

TEST_F(UIPrivacyControllerTest, AnAdultSubmitIsSavedAndSetsUpEveryService) {
    MakeGate(Age::None);
    Enter(3, "4", "1990");
    gate->SubmitPrivacy();
    EXPECT_EQ(save->SaveGameData().AgeRangeType, Age::EighteenAndOlder);
    EXPECT_THAT(gate->ServicesSetUp(), ::testing::ContainerEq(kAdultServices));
}

TEST_F(UIPrivacyControllerTest, ASubmitWithoutAValidDateDoesNothing) {
    MakeGate(Age::None);
    PickMonth(4);
    TypeYear("1990");
    // Called directly rather than through the button, so this shows that the method itself refuses
    // an incomplete date.
    gate->SubmitPrivacy();  // no day yet: the button is not live
    EXPECT_EQ(gate->AgeRange(), Age::None);
    EXPECT_EQ(save->SaveGameData().AgeRangeType, Age::None);
    EXPECT_TRUE(Must(Form().container).activeSelf());
}

TEST_F(UIPrivacyControllerTest, DebugAndQABuildsUseTheDebugAgeRange) {
    // The gate is built with no saved answer, yet it comes up as an adult with the form closed and
    // the services set up, all without a submit.
    for (Application::BuildKind build : {Application::BuildKind::Debug, Application::BuildKind::QA}) {
        Application::SetBuildKind(build);
        MakeGate(Age::None);
        EXPECT_EQ(gate->AgeRange(), Age::EighteenAndOlder);
        EXPECT_FALSE(Must(Form().container).activeSelf());
        EXPECT_THAT(gate->ServicesSetUp(), ::testing::ContainerEq(kAdultServices));
        EXPECT_EQ(firstUIOpened, 1);
        firstUIOpened = 0;
        Destroy(&gate->gameObject());
        Frames(1);
    }
    // A publish build keeps to the saved answer.
    Application::SetBuildKind(Application::BuildKind::Publish);
    // The saved range differs from the debug one on purpose: if the override still applied, the
    // result would be EighteenAndOlder.
    MakeGate(Age::ThirteenToSeventeen);
    EXPECT_EQ(gate->AgeRange(), Age::ThirteenToSeventeen);
}

TEST_F(UIPrivacyControllerTest, UnderThirteenNothingIsSetUpAndMarkedObjectsHide) {
    // The marked object exists before the gate does, so it has to be hidden once the age is known.
    GameObject* marked = scene().CreateObject("RemoveAdsButton");
    marked->AddComponent<ObjectDisabledOnUnderAge>();
    MakeGate(Age::YoungerThanThirteen);
    // No ad network, purchases or attribution: only the own banner's check, which keeps it off.
    EXPECT_THAT(gate->ServicesSetUp(), ElementsAre("CustomBanner.CustomBannerPrivacyCheck"));
    EXPECT_FALSE(marked->activeSelf());
    // Shown again, it hides itself again.
    marked->SetActive(true);
    EXPECT_FALSE(marked->activeSelf());
    // The event is dropped without reaching the recorder, while the first screen still opens as
    // for any other player.
    AnalyticsController::CustomEvent("UIGame");
    EXPECT_TRUE(analytics.events.empty());
    EXPECT_EQ(firstUIOpened, 1);
}

// The counterpart of the test above with the next range up: the same object and the same event,
// with both outcomes reversed.
TEST_F(UIPrivacyControllerTest, OlderPlayersKeepMarkedObjectsAndReachAnalytics) {
    GameObject* marked = scene().CreateObject("RemoveAdsButton");
    marked->AddComponent<ObjectDisabledOnUnderAge>();
    MakeGate(Age::ThirteenToSeventeen);
    EXPECT_TRUE(marked->activeSelf());
    AnalyticsController::CustomEvent("UIGame");
    EXPECT_THAT(analytics.events, ElementsAre("UIGame"));
}

TEST_F(UIPrivacyControllerTest, ObjectsForIOSOnlyHideEverywhereElse) {
    for (auto platform : {Application::RuntimePlatform::Android, Application::RuntimePlatform::Editor,
                          Application::RuntimePlatform::IPhonePlayer}) {
        // The platform is set before the component is added, and the result is read with no frame
        // in between. Each pass makes a new object, so a hidden one cannot affect the next.
        Application::SetPlatform(platform);
        GameObject* g = scene().CreateObject("RestoreButton");
        g->AddComponent<ObjectDisabledNotOnIOS>();
        EXPECT_EQ(g->activeSelf(), platform == Application::RuntimePlatform::IPhonePlayer);
    }
    // The platform is static state, so the loop's last value, the iOS one, must not remain for
    // later tests.
    Application::SetPlatform(Application::RuntimePlatform::Android);
}

TEST_F(UIPrivacyControllerTest, ThePrivacyPolicyPageIsASettingOpenedThroughTheAllowList) {
    MakeGate(Age::None);
    UrlOpener::ClearRecorded();
    // Set after the gate is built, so the address has to be read when the link is pressed. The
    // second address, with a javascript scheme, must leave no record, which is why exactly one
    // entry is expected.
    Settings::Set({{"privacy", {{"policy_url", "https://example.org/privacy"}}}});
    gate->PrivacyPolicyURL();
    Settings::Set({{"privacy", {{"policy_url", "javascript:alert(1)"}}}});
    gate->PrivacyPolicyURL();
    EXPECT_THAT(UrlOpener::recorded(), ElementsAre("https://example.org/privacy"));
    // Settings and recorded addresses are static too, so both are emptied for the tests that
    // follow.
    Settings::Set(nlohmann::ordered_json::object());
    UrlOpener::ClearRecorded();
}

}  // namespace
}  // namespace bs
