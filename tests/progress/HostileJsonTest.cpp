/*
 * Feeds broken, oversized and out-of-range JSON to the shared reader and to the settings built on
 * it. The reader tests check both sides of the depth and member limits and the place named in the
 * message. The settings tests go one layer up: a file that does not parse leaves the old settings
 * in use, while a bad number in a parsed block costs that one key its value. Settings are static,
 * so the tests that set them end by storing an empty object.
 */
#include "platform/app/FileSystem.h"
#include "platform/app/JsonReader.h"
#include "platform/app/Settings.h"
#include "platform/core/PlatformLog.h"
#include "platform/services/DesktopAdService.h"
#include "services/AdController.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace bs {
namespace {

using ::testing::HasSubstr;

// The outer object is a level too, so 64 arrays make 65 levels and are refused, while 63 make the
// 64 still allowed. Member b comes after the nesting, so finding it shows that reading went on to
// the end.
std::string Nested(int levels) { return "{\"a\":" + std::string(levels, '[') + std::string(levels, ']') + ",\"b\":1}"; }

// The members sit in the inner object x, so the outer one has a single member and the limit is met
// at x. With n of 0 the inner object is empty.
std::string ManyMembers(std::size_t n) {
    std::string text = "{\"x\": {";
    for (std::size_t i = 0; i < n; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\": 0";
    return text + "}}";
}

// The reader every loader shares: what it refuses, and that the message says where.
TEST(JsonReaderTest, RefusesWhatCouldHurtAndSaysWhere) {
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    // The place is a path of member names and array indices from 0, so x/y/1 is the second element
    // of y. A long path is cut after eight parts. 1E555 is past the largest double, about 1.8E308.
    // In "{ not json" the n could begin null, so the o at column 4 is what fails.
    const std::vector<Case> cases = {
        {"nested 100,000 deep", Nested(100000),
         "f.json: not valid JSON (at \"a/0/0/0/0/0/0/0/...\": nested deeper than 64 levels)"},
        {"one level too deep", Nested(JsonReader::kMaxDepth), "nested deeper than 64 levels"},
        {"number beyond a double", R"({"x": {"y": [1, 1E555]}})", "at \"x/y/1\": number overflow parsing '1E555'"},
        {"1,001 members", ManyMembers(JsonReader::kMaxMembers + 1), "at \"x\": more than 1000 members in one object"},
        {"member named twice", R"({"x": {"y": 1, "y": 2}})", "at \"x\": member \"y\" appears twice"},
        {"not JSON", "{ not json", "f.json: not valid JSON (parse error at line 1, column 4"},
        {"text after the value", "{} {}", "f.json: not valid JSON"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        try {
            static_cast<void>(JsonReader::Parse(k.text, "f.json"));
            ADD_FAILURE() << "parsed";
        } catch (const JsonError& e) {
            EXPECT_THAT(e.what(), HasSubstr(k.message));
        }
    }
}

TEST(JsonReaderTest, ReadsTheLargestAllowedFileAByteOrderMarkAndReportsDuplicatesWhenAsked) {
    EXPECT_EQ(JsonReader::Parse(Nested(JsonReader::kMaxDepth - 1), "f.json")["b"], 1);
    EXPECT_EQ(JsonReader::Parse(ManyMembers(JsonReader::kMaxMembers), "f.json")["x"].size(), JsonReader::kMaxMembers);
    EXPECT_EQ(JsonReader::Parse("\xEF\xBB\xBF{\"b\": 2}", "f.json")["b"], 2);
    std::string duplicate;
    // Given a string for the duplicate's path, the reader no longer throws for it: the path is
    // stored and the later value, 2, wins.
    const auto j = JsonReader::Parse(R"({"x": {"y": 1, "y": 2}, "z": 3})", "f.json", &duplicate);
    EXPECT_EQ(duplicate, "x/y");
    EXPECT_EQ(j["x"]["y"], 2);
    // A text without duplicates empties the string, so a path from an earlier call cannot be taken
    // for a new one.
    JsonReader::Parse(R"({"y": 1})", "f.json", &duplicate);
    EXPECT_EQ(duplicate, "");
}

// --settings goes through the same reader: a hostile file is refused with a reason, and the
// settings in use stay as they were.
TEST(SettingsTest, HostileFileIsRefusedAndTheOldSettingsStay) {
    const test::TempDir dir;
    const std::string path = dir.file("settings.json");
    ASSERT_TRUE(FileSystem::WriteAllTextAtomic(path, R"({"server": {"url": "https://example.org"}})"));
    std::string error;
    ASSERT_TRUE(Settings::Load(path, &error)) << error;
    // The same path is overwritten on each pass, and server/url from the first load shows that the
    // failed load replaced nothing.
    for (const std::string& text :
         {Nested(100000), std::string(R"({"server": 1, "server": 2})"), std::string(R"({"retries": 1E555})")}) {
        ASSERT_TRUE(FileSystem::WriteAllTextAtomic(path, text));
        EXPECT_FALSE(Settings::Load(path, &error));
        EXPECT_THAT(error, HasSubstr("the settings file '" + path + "': not valid JSON"));
        EXPECT_EQ(Settings::Get<std::string>("server/url", ""), "https://example.org");
    }
    Settings::Set(nlohmann::ordered_json::object());
}

// A number is checked against the range its reader asks for, in the JSON's own type: a value
// that would wrap, round or land outside that range gives the default and a warning naming the key.
TEST(SettingsTest, NumbersOutsideTheirRangeGiveTheDefaultAndSaySo) {
    std::vector<std::string> warnings;
    const int listener = PlatformLog::Subscribe([&](std::string_view message, std::string_view, PlatformLog::Type type) {
        if (type == PlatformLog::Type::Warning) warnings.emplace_back(message);
    });
    struct Case {
        const char* json;  // the "ads" block
        const char* key;   // named by the warning, empty for none
        int publisherId;
        int reward;
        float interstitialSeconds;
    };
    // 2147483647 is the largest 32-bit int and passes; one more would wrap to a negative.
    // 18446744073709551615, the largest unsigned 64-bit value, would turn into -1, 2.5 would be
    // cut to 2, and 1e39 fits a double but is past the largest float, about 3.4e38. A refused key
    // falls back to its own default: 0, 20 or 120.
    const Case cases[] = {
        {R"({"androidPublisherId": 2147483647, "networkRewardBasedVideoRewardAmount": 50})", "", 2147483647, 50, 120.0f},
        {R"({"androidPublisherId": 2147483648})", "ads/androidPublisherId", 0, 20, 120.0f},
        {R"({"androidPublisherId": 18446744073709551615})", "ads/androidPublisherId", 0, 20, 120.0f},
        {R"({"androidPublisherId": -7})", "ads/androidPublisherId", 0, 20, 120.0f},
        {R"({"networkRewardBasedVideoRewardAmount": 2.5})", "ads/networkRewardBasedVideoRewardAmount", 0, 20, 120.0f},
        {R"({"networkRewardBasedVideoRewardAmount": 1000001})", "ads/networkRewardBasedVideoRewardAmount", 0, 20, 120.0f},
        {R"({"secondsUntilNextInterstitial": 1e39})", "ads/secondsUntilNextInterstitial", 0, 20, 120.0f},
        {R"({"secondsUntilNextInterstitial": -1})", "ads/secondsUntilNextInterstitial", 0, 20, 120.0f},
        {R"({"secondsUntilNextInterstitial": 30})", "", 0, 20, 30.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        warnings.clear();
        Settings::Set({{"ads", nlohmann::ordered_json::parse(c.json)}});
        const auto s = AdController::AdSettings::FromSettings();
        EXPECT_EQ(s.androidPublisherId, c.publisherId);
        EXPECT_EQ(s.networkRewardBasedVideoRewardAmount, c.reward);
        EXPECT_EQ(s.secondsUntilNextInterstitial, c.interstitialSeconds);
        if (*c.key == '\0') {
            EXPECT_THAT(warnings, ::testing::IsEmpty());
        } else {
            // An ASSERT, because the next line reads the first element.
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_THAT(warnings[0], HasSubstr(std::string("settings: \"") + c.key + "\" is not a number from "));
        }
    }
    // The desktop ad service's times: one from 0 to an hour.
    Settings::Set({{"ads", {{"desktop", {{"loadSeconds", -3}, {"rewardBasedVideoSeconds", 5}}}}}});
    const DesktopAdSettings desktop = DesktopAdSettings::FromSettings();
    // The refused -3 gives the default, and the valid 5 beside it is still taken.
    EXPECT_EQ(desktop.loadSeconds, DesktopAdSettings{}.loadSeconds);
    EXPECT_EQ(desktop.rewardBasedVideoSeconds, 5.0f);
    // The listener writes into the local vector, so it is removed before that vector goes away.
    PlatformLog::Unsubscribe(listener);
    Settings::Set(nlohmann::ordered_json::object());
}

}  // namespace
}  // namespace bs
