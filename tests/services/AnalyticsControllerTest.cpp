/*
 * Sends events through the static analytics call and reads back the file the desktop service
 * writes in a temporary folder. The fixture points the data path at that folder before it creates
 * the save and analytics controllers. The event tests count or parse the lines on disk, to check
 * the format, the rotation at a size cap and the age rule that holds events back. A last test
 * covers the tidying of the attribution identifier.
 */
#include "platform/app/Application.h"
#include "platform/app/FileSystem.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/DesktopAnalyticsService.h"
#include "progress/SaveGameController.h"
#include "services/AnalyticsController.h"
#include "services/AttributionController.h"
#include "services/UIPrivacyController.h"
#include "support/EngineFixture.h"
#include "support/SoundlessAudio.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace bs {
namespace {

using Age = UIPrivacyController::AgeRangeType;

class AnalyticsControllerTest : public test::EngineTest {
protected:
    AnalyticsControllerTest() {
        Application::SetPersistentDataPath(dir.path());
        save = scene().CreateObject("SaveGameController")->AddComponent<SaveGameController>();
        scene().CreateObject("AnalyticsController")->AddComponent<AnalyticsController>();
        test::AddSoundlessAudio(scene());  // the age gate silences it
    }
    // The current service is shared by the whole process, so it is reset here and not carried into
    // the next test.
    ~AnalyticsControllerTest() override { AnalyticsService::SetCurrent(nullptr); }
    // A file that cannot be read counts as no lines, so a test can take a count before the first
    // event is written.
    std::vector<std::string> Lines() const {
        return FileSystem::ReadAllLines(dir.file(DesktopAnalyticsService::kFileName)).value_or(std::vector<std::string>{});
    }
    test::TempDir dir;
    SaveGameController* save = nullptr;
};

TEST_F(AnalyticsControllerTest, DesktopServiceAppendsOneLinePerEventWithNameAndTime) {
    struct Case {
        std::string name;
        std::string read;  // what a reader of the file gets back
    };
    const std::vector<Case> cases = {
        {"UIGame", "UIGame"},
        {"UIShop \"quoted\"", "UIShop \"quoted\""},
        {"back\\slash\ttab", "back\\slash\ttab"},
        {"broken \xff UTF-8", "broken \xEF\xBF\xBD UTF-8"},  // replaced, never thrown
    };
    // All events go out before the file is read, so a quote, tab or bad byte that broke a line
    // would upset the count below.
    for (const Case& c : cases) AnalyticsController::CustomEvent(c.name);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto line = nlohmann::json::parse(lines[i]);
        EXPECT_EQ(line["name"], cases[i].read);
        // The twelve characters between T and Z fit a time with milliseconds, such as
        // 10:20:30.123.
        EXPECT_THAT(line["time"].get<std::string>(), ::testing::MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9:.]{12}Z"));
        EXPECT_EQ(line.size(), 2u);
    }
}

// Years of events: the file and its one older copy stay under twice the cap, the newest event kept.
TEST_F(AnalyticsControllerTest, TheEventFileIsRotatedAtItsCap) {
    const std::string file = dir.file(DesktopAnalyticsService::kFileName);
    const std::string older = file + DesktopAnalyticsService::kOlderSuffix;
    // Ten bytes short of the cap: the next event's line is longer than that, so it cannot fit and
    // forces the rotation.
    const std::string full(DesktopAnalyticsService::kMaxFileBytes - 10, 'x');
    ASSERT_TRUE(FileSystem::WriteAllTextAtomic(file, full));
    AnalyticsController::CustomEvent("UIGame");
    EXPECT_EQ(FileSystem::ReadAllText(older, 2 * DesktopAnalyticsService::kMaxFileBytes), full);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(Lines()[0])["name"], "UIGame");
    const std::string name(1000, 'n');
    // At least 3,000,000 bytes of names; afterwards both files must be within the cap and the
    // newest event must be the last line.
    for (int i = 0; i < 3000; ++i) AnalyticsController::CustomEvent(name);
    EXPECT_LE(std::filesystem::file_size(file), DesktopAnalyticsService::kMaxFileBytes);
    EXPECT_LE(std::filesystem::file_size(older), DesktopAnalyticsService::kMaxFileBytes);
    EXPECT_EQ(nlohmann::json::parse(Lines().back())["name"], name);
}

TEST_F(AnalyticsControllerTest, NothingLeavesForPlayersUnderThirteen) {
    struct Case {
        Age age;
        bool sent;
    };
    // No gate exists yet, so the saved range decides. An unknown age still sends; only the
    // youngest range adds no line.
    for (const Case& k : {Case{Age::None, true}, Case{Age::YoungerThanThirteen, false}, Case{Age::ThirteenToSeventeen, true},
                          Case{Age::EighteenAndOlder, true}}) {
        save->SaveGameData().AgeRangeType = k.age;
        // Counted again for each age, because the lines of earlier cases stay in the file.
        const std::size_t before = Lines().size();
        AnalyticsController::CustomEvent("UIGameOver");
        EXPECT_EQ(Lines().size(), before + (k.sent ? 1 : 0)) << static_cast<int>(k.age);
    }
    // The age gate's answer rules once it exists: it keeps the range it read at start (a publish
    // build's saved one) whatever the record says later.
    Application::SetBuildKind(Application::BuildKind::Publish);
    save->SaveGameData().AgeRangeType = Age::YoungerThanThirteen;
    scene().CreateObject("UIPrivacyController")->AddComponent<UIPrivacyController>();
    // The publish build is needed only while the gate is created; a debug build would give it the
    // debug range instead of the saved one.
    Application::SetBuildKind(Application::BuildKind::Debug);
    save->SaveGameData().AgeRangeType = Age::EighteenAndOlder;
    const std::size_t before = Lines().size();
    AnalyticsController::CustomEvent("UIMission");
    EXPECT_EQ(Lines().size(), before);
}

TEST_F(AnalyticsControllerTest, AttributionIdLosesItsWhiteSpace) {
    auto* a = scene().CreateObject("AttributionController")->AddComponent<AttributionController>();
    // White space is cut at both ends, a line break included, while the hyphen inside stays.
    a->SetAppGUID(" ab12-cd34\n ");
    EXPECT_EQ(a->AppGUID(), "ab12-cd34");
    EXPECT_TRUE(a->AttributionEnabled());
}

}  // namespace
}  // namespace bs
