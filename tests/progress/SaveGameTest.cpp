#include "platform/app/Application.h"
#include "platform/app/FileSystem.h"
#include "progress/MissionController.h"
#include "progress/SaveGameController.h"
#include "progress/SaveGameFile.h"
#include "services/UIPrivacyController.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace bs {
namespace {

using ::testing::HasSubstr;

class SaveGameTest : public test::EngineTest {
protected:
    SaveGameTest() { Application::SetPersistentDataPath(dir.path()); }

    /// A save controller as the game scene makes it: it loads at creation.
    SaveGameController* Start() {
        GameObject* g = scene().CreateObject("SaveGameController");
        return g->AddComponent<SaveGameController>();
    }
    /// Ends the current controller, as quitting the application does.
    void Quit(SaveGameController* c) {
        Destroy(&c->gameObject());
        Frames(1);
    }
    std::string FileText() const {
        return FileSystem::ReadAllText(SaveGameController::SaveFilePath(), SaveGameFile::kMaxFileBytes).value_or("");
    }
    void WriteFile(const std::string& text) const {
        ASSERT_TRUE(FileSystem::WriteAllTextAtomic(SaveGameController::SaveFilePath(), text));
    }
    /// Replaces the first occurrence of `from` in the file.
    void EditFile(const std::string& from, const std::string& to) const {
        std::string text = FileText();
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        WriteFile(text);
    }

    test::TempDir dir;
};

TEST_F(SaveGameTest, FirstStartWritesDefaultsThatVerify) {
    SaveGameController* c = Start();
    ASSERT_TRUE(FileSystem::Exists(SaveGameController::SaveFilePath()));
    EXPECT_FALSE(c->Hacked());
    const SaveGameData& d = c->SaveGameData();
    EXPECT_EQ(d.Version, std::optional<std::string>(Application::version()));
    EXPECT_EQ(d.Coin, 0);
    EXPECT_TRUE(d.OwnShopItemArray[0]);
    EXPECT_EQ(std::count(d.OwnShopItemArray.begin(), d.OwnShopItemArray.end(), true), 1);
    EXPECT_EQ(d.MissionCounterArray, (std::array<std::int32_t, 50>{}));
    EXPECT_EQ(d.BackgroundMusicVolume, 0.75f);
    EXPECT_EQ(d.AdsDelayCounter, 1);
    EXPECT_EQ(d.AdsTemporarilyDisabledTimeLeft, "03/27/2001 04:13:10 PM");

    // Members in field order, one per line, the digest last and over the text before it.
    const std::string text = FileText();
    EXPECT_EQ(text.rfind("{\n  \"Version\": ", 0), 0u);
    const auto hashAt = text.rfind("\"HashOfContents\"");
    EXPECT_LT(text.find("\"AdsTemporarilyDisabledTimeLeft\""), hashAt);
    EXPECT_EQ(text.substr(hashAt + 15), "\": \"" + *d.HashOfContents + "\"\n}");
    EXPECT_EQ(*d.HashOfContents, SaveGameFile::DigestOf(text));
    EXPECT_EQ(d.HashOfContents->size(), 64u);

    Quit(c);
    EXPECT_FALSE(Start()->Hacked());
}

TEST_F(SaveGameTest, RoundTripKeepsEveryField) {
    SaveGameController* c = Start();
    SaveGameData& d = c->SaveGameData();
    d.Score = 7;
    d.HighScore = 12;
    d.GameOverScoreList = {7, 3, 12};
    d.AlphaModifier = 0.125f;
    d.SoundEffectsVolume = 0.3f;
    d.AgeRangeType = UIPrivacyController::AgeRangeType::ThirteenToSeventeen;
    d.UIRateGameNextShowTime = 638000000000000000;
    d.Coin = 1234;
    d.OwnShopItemArray[49] = true;
    d.CurrentMissionType = MissionController::MissionType::Mission50;
    d.MissionCounterArray[3] = 9;
    d.AdsEnabled = false;
    d.AdsTemporarilyDisabledTimeLeft = "12/31/2030 11:59:59 PM";
    c->SaveGame();
    const SaveGameData saved = d;
    Quit(c);

    SaveGameController* again = Start();
    EXPECT_FALSE(again->Hacked());
    EXPECT_EQ(again->SaveGameData(), saved);
}

// Any change to the text before the digest's name is tampering, even a blank; so is a wrong
// digest value. The tampered values are used, and nothing is written again in that run.
TEST_F(SaveGameTest, EditedFileIsHackedAndNeverRewritten) {
    struct Case {
        const char* name;
        std::string from;
        std::string to;
        /// The editor also gives the text before the digest a fresh digest, as one who knows
        /// the algorithm would: what remains to catch is what lies outside the digest.
        bool redigest = false;
        int coin = 0;
    };
    Quit(Start());
    const std::string digest = SaveGameFile::DigestOf(FileText());
    const std::string end = "\"\n}";  // the digest's closing quote and the end of the object
    const std::vector<Case> cases = {
        {"coin balance", "\"Coin\": 0", "\"Coin\": 9999", false, 9999},
        {"whitespace only", "\"Coin\": 0", "\"Coin\":  0"},
        {"other digest", digest, std::string(64, 'a')},
        {"digest removed", "\"" + digest + "\"", "null"},
        {"member after the digest", end, "\",\n  \"Coin\": 99999\n}", false, 99999},
        {"unknown member after the digest", end, "\",\n  \"Later\": 1\n}"},
        {"member named twice before the digest", "\"Coin\": 0,", "\"Coin\": 0,\n  \"Coin\": 500,", true, 500},
        {"digest named twice", end, "\",\n  \"HashOfContents\": \"" + digest + "\"\n}"},
    };
    const std::string original = FileText();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        WriteFile(original);
        EditFile(k.from, k.to);
        if (k.redigest) EditFile(digest, SaveGameFile::DigestOf(FileText()));
        const std::string edited = FileText();
        SaveGameController* c = Start();
        EXPECT_TRUE(c->Hacked());
        EXPECT_EQ(c->SaveGameData().Coin, k.coin);
        c->SaveGameData().Coin += 5;
        c->SaveGame();
        c->SaveGame();
        EXPECT_EQ(FileText(), edited);
        Quit(c);
    }
    // Restoring the original text clears the condition at the next start.
    WriteFile(original);
    EXPECT_FALSE(Start()->Hacked());
}

// An editor that adds a byte-order mark changes no value: the file is still the game's own.
TEST_F(SaveGameTest, ByteOrderMarkDoesNotMakeAFileHacked) {
    SaveGameController* c = Start();
    c->SaveGameData().Coin = 72;
    c->SaveGame();
    Quit(c);
    WriteFile("\xEF\xBB\xBF" + FileText());

    SaveGameController* again = Start();
    EXPECT_FALSE(again->Hacked());
    EXPECT_EQ(again->SaveGameData().Coin, 72);
    again->SaveGame();
    EXPECT_EQ(FileText().rfind("{", 0), 0u);  // written back without the mark
}

/// A record whose every member differs from a new record's.
SaveGameData EveryMemberChanged() {
    SaveGameData d;
    d.Version = "0.9.3";
    d.Score = 17;
    d.HighScore = 42;
    d.GamePlayCounter = 311;
    d.GameOverScoreList = {17, 3, 42, 0, 9};
    d.AlphaModifier = 0.137f;
    d.BackgroundMusicEnabled = false;
    d.SoundEffectsEnabled = false;
    d.BackgroundMusicVolume = 0.3f;
    d.SoundEffectsVolume = 0.55f;
    d.VibrateEnabled = false;
    d.TutorialEnabled = false;
    d.CrossPromotionUsedPidList = {1204, 77};
    d.AgeRangeType = UIPrivacyController::AgeRangeType::ThirteenToSeventeen;
    d.UIRateGameEnabled = false;
    d.UIRateGameNextShowTime = 638712345678901234;
    d.Coin = 1234;
    d.CurrentEquippedShopItem = 7;
    d.OwnShopItemArray[7] = true;
    d.OwnShopItemArray[49] = true;
    d.CurrentMissionType = MissionController::MissionType::Mission12;
    d.MissionCounterArray[11] = 9;
    d.MissionCounterArray[49] = 3;
    d.MissionClaimedCounterArray[10] = 1;
    d.AdsEnabled = false;
    d.AdsDelayCounter = 0;
    d.AdsTemporarilyDisabled = true;
    d.AdsTemporarilyDisabledTimeLeft = "12/31/2030 11:59:59 PM";
    d.HashOfContents = SaveGameFile::DigestOf(SaveGameFile::SerialiseWithoutDigest(d));
    return d;
}

// Every member the file holds is both written and read back: dropping either direction of any
// member fails here. The members are the ones a new record's file names, so a member added to
// the file must be changed here too.
TEST_F(SaveGameTest, EveryMemberRoundTrips) {
    const SaveGameData changed = EveryMemberChanged();
    const auto fresh = nlohmann::ordered_json::parse(SaveGameFile::Serialise(SaveGameData{}));
    const auto written = nlohmann::ordered_json::parse(SaveGameFile::Serialise(changed));
    ASSERT_EQ(fresh.size(), 27u);
    for (const auto& [name, value] : fresh.items()) {
        EXPECT_NE(written.at(name), value) << name << " is not changed by the test record";
    }
    const SaveGameFile::Loaded back = SaveGameFile::Read(SaveGameFile::Serialise(changed));
    EXPECT_TRUE(back.genuine);
    EXPECT_EQ(back.record, changed);
}

// Saves written before the member table keep loading as genuine, and the same record is written
// to the same bytes: the fixture is the file the earlier writer made of EveryMemberChanged().
TEST_F(SaveGameTest, FileOfTheEarlierWriterLoadsAsGenuineAndIsWrittenAlike) {
    const auto golden = FileSystem::ReadAllText(BLADESPIRE_SOURCE_DIR "/tests/progress/fixtures/GameData-every-member.dat",
                                                1 << 20);
    ASSERT_TRUE(golden.has_value());
    const SaveGameFile::Loaded loaded = SaveGameFile::Read(*golden);
    EXPECT_TRUE(loaded.genuine);
    EXPECT_EQ(loaded.record, EveryMemberChanged());
    EXPECT_EQ(SaveGameFile::Serialise(EveryMemberChanged()), *golden);
}

/// A file text whose digest matches: `members` are the members before the digest, comma-ended.
std::string WithDigest(const std::string& members) {
    const std::string prefix = "{" + members + "\"HashOfContents";
    return prefix + "\": \"" + SaveGameFile::DigestOf(prefix) + "\"}";
}

// The purchases a save has paid are written only while there are some, just before the digest,
// so a save without any keeps the bytes of every save written before the list existed.
TEST_F(SaveGameTest, CreditedPurchasesAreWrittenOnlyWhenThereAreSome) {
    SaveGameData d = EveryMemberChanged();
    const std::string without = SaveGameFile::Serialise(d);
    EXPECT_EQ(without.find("CreditedPurchaseList"), std::string::npos);
    d.CreditedPurchaseList = {"desktop-1f-2", "GPA.3372-1"};
    const std::string text = SaveGameFile::Serialise(d);
    EXPECT_LT(text.find("\"AdsTemporarilyDisabledTimeLeft\""), text.find("\"CreditedPurchaseList\""));
    EXPECT_LT(text.find("\"CreditedPurchaseList\""), text.find("\"HashOfContents\""));
    d.HashOfContents = SaveGameFile::DigestOf(SaveGameFile::SerialiseWithoutDigest(d));
    const SaveGameFile::Loaded back = SaveGameFile::Read(SaveGameFile::Serialise(d));
    EXPECT_TRUE(back.genuine);
    EXPECT_EQ(back.record, d);
    // An entry that is not a text makes the file no record, like any member of the wrong type.
    EXPECT_THROW(SaveGameFile::Read(WithDigest(R"("CreditedPurchaseList": [7],)")), SaveGameFile::FormatError);
    // A reset keeps them: the store may still hand a paid purchase over again.
    d.ResetGame();
    EXPECT_THAT(d.CreditedPurchaseList, ::testing::ElementsAre("desktop-1f-2", "GPA.3372-1"));
}

// Values a field can hold but the game never writes are fitted to their range at load, so the
// next save writes a file the loader takes again, as it was.
TEST_F(SaveGameTest, ValuesOutsideTheirRangeAreClampedOnLoad) {
    using Age = UIPrivacyController::AgeRangeType;
    const auto manyScores = [](int n) {
        std::string list = "[";
        for (int i = 0; i < n; ++i) list += (i ? "," : "") + std::to_string(1000 - i % 1000);
        return list + "]";
    };
    struct Case {
        const char* name;
        std::string members;
        std::function<void(const SaveGameData&)> check;
    };
    const std::vector<Case> cases = {
        {"200,000 final scores", "\"GameOverScoreList\": " + manyScores(200000) + ",",
         [](const SaveGameData& d) {
             EXPECT_EQ(d.GameOverScoreList, (std::vector<std::int32_t>{1000, 999, 998, 997, 996, 995, 994, 993, 992, 991}));
         }},
        {"negative final score", R"("GameOverScoreList": [4, -3],)",
         [](const SaveGameData& d) {
             EXPECT_EQ(d.GameOverScoreList, (std::vector<std::int32_t>{4, 0}));
         }},
        {"negative counts", R"("Score": -5, "HighScore": -1, "GamePlayCounter": -3, "Coin": -100, "AdsDelayCounter": -4,)",
         [](const SaveGameData& d) {
             EXPECT_EQ(d.Score, 0);
             EXPECT_EQ(d.HighScore, 0);
             EXPECT_EQ(d.GamePlayCounter, 0);
             EXPECT_EQ(d.Coin, 0);
             EXPECT_EQ(d.AdsDelayCounter, 0);
         }},
        {"fractions outside 0 to 1", R"("AlphaModifier": 5, "BackgroundMusicVolume": 2.5, "SoundEffectsVolume": -0.5,)",
         [](const SaveGameData& d) {
             EXPECT_EQ(d.AlphaModifier, 1.0f);
             EXPECT_EQ(d.BackgroundMusicVolume, 1.0f);
             EXPECT_EQ(d.SoundEffectsVolume, 0.0f);
         }},
        {"1,000 cross-promotion ids", "\"CrossPromotionUsedPidList\": " + manyScores(1000) + ",",
         [](const SaveGameData& d) { EXPECT_EQ(d.CrossPromotionUsedPidList.size(), 100u); }},
        {"unknown age answer", R"("AgeRangeType": 7,)", [](const SaveGameData& d) { EXPECT_EQ(d.AgeRangeType, Age::None); }},
        {"negative age answer", R"("AgeRangeType": -1,)", [](const SaveGameData& d) { EXPECT_EQ(d.AgeRangeType, Age::None); }},
        {"rate time before year 1", R"("UIRateGameNextShowTime": -1,)",
         [](const SaveGameData& d) { EXPECT_EQ(d.UIRateGameNextShowTime, 0); }},
        {"rate time after year 9999", R"("UIRateGameNextShowTime": 9223372036854775807,)",
         [](const SaveGameData& d) { EXPECT_EQ(d.UIRateGameNextShowTime, 3155378975999999999); }},
        {"mission out of range", R"("CurrentMissionType": 50,)",
         [](const SaveGameData& d) { EXPECT_EQ(d.CurrentMissionType, MissionController::MissionType::Mission1); }},
        {"equipped item negative", R"("CurrentEquippedShopItem": -1,)",
         [](const SaveGameData& d) { EXPECT_EQ(d.CurrentEquippedShopItem, 0); }},
        {"equipped item out of range", R"("CurrentEquippedShopItem": 60,)",
         [](const SaveGameData& d) { EXPECT_EQ(d.CurrentEquippedShopItem, 0); }},
        {"equipped item not owned", R"("CurrentEquippedShopItem": 5,)",
         [](const SaveGameData& d) { EXPECT_EQ(d.CurrentEquippedShopItem, 0); }},
        {"first item not owned", R"("OwnShopItemArray": [false, true],)",
         [](const SaveGameData& d) {
             EXPECT_TRUE(d.OwnShopItemArray[0]);
             EXPECT_TRUE(d.OwnShopItemArray[1]);
         }},
        {"mission counters", R"("MissionCounterArray": [-2, 4], "MissionClaimedCounterArray": [7, -1, 1],)",
         [](const SaveGameData& d) {
             EXPECT_EQ(d.MissionCounterArray[0], 0);
             EXPECT_EQ(d.MissionCounterArray[1], 4);
             EXPECT_EQ(d.MissionClaimedCounterArray[0], 1);
             EXPECT_EQ(d.MissionClaimedCounterArray[1], 0);
             EXPECT_EQ(d.MissionClaimedCounterArray[2], 1);
         }},
        {"credited purchases: too many, too long, empty",
         [] {
             std::string list = R"("CreditedPurchaseList": [")" + std::string(200, 't') + R"(", "")";
             for (int i = 0; i < 150; ++i) list += ", \"t-" + std::to_string(i) + "\"";
             return list + "],";
         }(),
         [](const SaveGameData& d) {
             ASSERT_EQ(d.CreditedPurchaseList.size(), SaveGameData::kMaxCreditedPurchases);
             EXPECT_EQ(d.CreditedPurchaseList.front(), "t-0");  // newest first: the first are kept
             EXPECT_EQ(d.CreditedPurchaseList.back(), "t-99");
         }},
        {"texts too long for a version or a date",
         "\"Version\": \"" + std::string(1000, '9') + "\", \"AdsTemporarilyDisabledTimeLeft\": \"" + std::string(1000, '1') +
             "\",",
         [](const SaveGameData& d) {
             EXPECT_FALSE(d.Version.has_value());
             EXPECT_EQ(d.AdsTemporarilyDisabledTimeLeft, SaveGameData::kAdsPausedSince);
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const SaveGameFile::Loaded loaded = SaveGameFile::Read(WithDigest(k.members));
        EXPECT_TRUE(loaded.genuine);
        k.check(loaded.record);
        // What the game writes of it loads again, unchanged and small.
        SaveGameData saved = loaded.record;
        saved.HashOfContents = SaveGameFile::DigestOf(SaveGameFile::SerialiseWithoutDigest(saved));
        const std::string text = SaveGameFile::Serialise(saved);
        EXPECT_LT(text.size(), 16u * 1024u);
        const SaveGameFile::Loaded again = SaveGameFile::Read(text);
        EXPECT_TRUE(again.genuine);
        EXPECT_EQ(again.record, saved);
    }
}

// The case of the report: a huge score list no longer costs the player the coins beside it.
TEST_F(SaveGameTest, HugeScoreListKeepsTheCoinsThroughASaveAndARestart) {
    std::string scores;
    for (int i = 0; i < 200000; ++i) scores += (i ? ",7" : "7");
    WriteFile(WithDigest("\"Coin\": 72, \"GameOverScoreList\": [" + scores + "],"));
    SaveGameController* c = Start();
    EXPECT_FALSE(c->Hacked());
    EXPECT_EQ(c->SaveGameData().GameOverScoreList.size(), 10u);
    c->SaveGame();
    Quit(c);
    SaveGameController* again = Start();
    EXPECT_FALSE(again->Hacked());
    EXPECT_EQ(again->SaveGameData().Coin, 72);
}

TEST_F(SaveGameTest, OtherVersionLoadsWithoutWarningAndAllowsRatingAgain) {
    SaveGameController* c = Start();
    c->SaveGameData().UIRateGameEnabled = false;
    c->SaveGame();
    Quit(c);
    // A file as an older version wrote it, digest and all.
    std::string text = FileText();
    SaveGameData old = SaveGameFile::Parse(text);
    old.Version = "0.0.1";
    old.HashOfContents = SaveGameFile::DigestOf(SaveGameFile::SerialiseWithoutDigest(old));
    WriteFile(SaveGameFile::Serialise(old));

    SaveGameController* after = Start();
    EXPECT_FALSE(after->Hacked());
    EXPECT_TRUE(after->SaveGameData().UIRateGameEnabled);
    EXPECT_THAT(FileText(), HasSubstr("\"Version\": \"0.0.1\""));  // until the next save
    after->SaveGame();
    EXPECT_THAT(FileText(), HasSubstr(std::string("\"Version\": \"") + Application::version() + "\""));
}

// Files that are not a usable record are replaced by a new one without a warning.
TEST_F(SaveGameTest, UnusableFileIsReplacedByNewRecord) {
    struct Case {
        const char* name;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"empty", ""},
        {"truncated", "{\n  \"Version\": \"0.1.0\",\n  \"Score\": 4"},
        {"not JSON", "GameData v1 coins=12"},
        {"not an object", "[1, 2, 3]"},
        {"wrong type", R"({"Coin": "many"})"},
        {"fraction for an int", R"({"Coin": 3.5})"},
        {"int32 overflow", R"({"Coin": 4294967296})"},
        {"nested 100,000 deep", "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + ",\"b\":1}"},
        {"90,000 members",
         [] {
             std::string text = "{";
             for (int i = 0; i < 90000; ++i) text += "\"k" + std::to_string(i) + "\": 0,";
             return text + "\"Coin\": 5}";
         }()},
        {"nested deep in a member", "{\"Coin\": 5, \"Later\": " + std::string(65, '[') + std::string(65, ']') + "}"},
        {"huge", std::string(SaveGameFile::kMaxFileBytes + 1, ' ')},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        WriteFile(k.text);
        SaveGameController* c = Start();
        EXPECT_FALSE(c->Hacked());
        EXPECT_EQ(c->SaveGameData().Coin, 0);
        EXPECT_EQ(SaveGameFile::Parse(FileText()).HashOfContents, SaveGameFile::DigestOf(FileText()));
        Quit(c);
    }
}

TEST_F(SaveGameTest, MissingMembersTakeDefaultsAndUnknownOnesAreIgnored) {
    const SaveGameData d = SaveGameFile::Parse(R"({"Coin": 40, "FutureField": {"x": [1]}, "OwnShopItemArray": [true, true]})");
    EXPECT_EQ(d.Coin, 40);
    EXPECT_EQ(d.BackgroundMusicVolume, 0.75f);
    EXPECT_EQ(d.AdsDelayCounter, 1);
    // A short array is fitted to the fifty entries the game indexes.
    EXPECT_TRUE(d.OwnShopItemArray[1]);
    EXPECT_FALSE(d.OwnShopItemArray[49]);
    EXPECT_FALSE(d.HashOfContents.has_value());
}

TEST_F(SaveGameTest, ResetKeepsPurchasesAndRateStateAndClearsProgress) {
    SaveGameController* c = Start();
    SaveGameData& d = c->SaveGameData();
    d.AdsEnabled = false;
    d.UIRateGameEnabled = false;
    d.AdsDelayCounter = 0;
    d.GameOverScoreList = {5, 4};
    d.Coin = 300;
    d.OwnShopItemArray[3] = true;
    d.AdsTemporarilyDisabled = true;
    d.AdsTemporarilyDisabledTimeLeft = "01/01/2030 01:00:00 AM";
    d.ResetGame();
    c->SaveGame();
    Quit(c);

    const SaveGameData& after = Start()->SaveGameData();
    EXPECT_FALSE(after.AdsEnabled);
    EXPECT_FALSE(after.UIRateGameEnabled);
    EXPECT_EQ(after.AdsDelayCounter, 0);
    EXPECT_TRUE(after.GameOverScoreList.empty());
    EXPECT_EQ(after.Coin, 0);
    EXPECT_FALSE(after.OwnShopItemArray[3]);
    EXPECT_FALSE(after.AdsTemporarilyDisabled);
    EXPECT_EQ(after.AdsTemporarilyDisabledTimeLeft, "03/27/2001 04:13:10 PM");
}

TEST_F(SaveGameTest, NewGameResetChangesNothing) {
    SaveGameData d;
    d.Coin = 5;
    d.Score = 8;
    const SaveGameData before = d;
    d.NewGameReset();
    EXPECT_EQ(d, before);
}

TEST_F(SaveGameTest, EraseReplacesProgressAndKeepsReferencesValid) {
    SaveGameController* c = Start();
    SaveGameData& held = c->SaveGameData();
    held.Coin = 50;
    c->SaveGame();
    c->EraseGame();
    EXPECT_EQ(&held, &c->SaveGameData());
    EXPECT_EQ(held.Coin, 0);
    EXPECT_EQ(SaveGameFile::Parse(FileText()).Coin, 0);
}

// A folder where the file cannot be written must not make load and erase call each other forever.
TEST_F(SaveGameTest, UnwritableFolderEndsWithNewRecordInMemory) {
    Application::SetPersistentDataPath(dir.path() + "/missing/deeper");
    SaveGameController* c = nullptr;
    c = scene().CreateObject("SaveGameController")->AddComponent<SaveGameController>();
    EXPECT_EQ(c->SaveGameData().Coin, 0);
    EXPECT_NO_THROW(c->SaveGame());  // a failed save is reported, never thrown into the caller
    EXPECT_TRUE(c->CouldNotSave());
}

// A hacked run whose file then disappears: the erase writes nothing and the reload finds no file.
TEST_F(SaveGameTest, HackedRunWithoutFileDoesNotLoopOnErase) {
    Quit(Start());
    EditFile("\"Coin\": 0", "\"Coin\": 1");
    SaveGameController* c = Start();
    ASSERT_TRUE(c->Hacked());
    std::filesystem::remove(SaveGameController::SaveFilePath());
    c->LoadGame();
    EXPECT_EQ(c->SaveGameData().Coin, 0);
    EXPECT_FALSE(FileSystem::Exists(SaveGameController::SaveFilePath()));
}

TEST_F(SaveGameTest, SecondControllerDestroysItself) {
    SaveGameController* first = Start();
    SaveGameController* second = Start();
    EXPECT_EQ(SaveGameController::Instance, first);
    EXPECT_TRUE(second->gameObject().destroyed());
}

}  // namespace
}  // namespace bs
