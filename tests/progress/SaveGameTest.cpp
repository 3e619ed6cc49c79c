#include "platform/app/Application.h"
#include "platform/app/FileSystem.h"
#include "progress/SaveGameController.h"
#include "progress/SaveGameFile.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <filesystem>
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
    };
    Quit(Start());
    const std::string digest = SaveGameFile::DigestOf(FileText());
    const std::vector<Case> cases = {
        {"coin balance", "\"Coin\": 0", "\"Coin\": 9999"},
        {"whitespace only", "\"Coin\": 0", "\"Coin\":  0"},
        {"other digest", digest, std::string(64, 'a')},
        {"digest removed", "\"" + digest + "\"", "null"},
    };
    const std::string original = FileText();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        WriteFile(original);
        EditFile(k.from, k.to);
        const std::string edited = FileText();
        SaveGameController* c = Start();
        EXPECT_TRUE(c->Hacked());
        if (k.to == "\"Coin\": 9999") {
            EXPECT_EQ(c->SaveGameData().Coin, 9999);
        }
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
        {"mission out of range", R"({"CurrentMissionType": 50})"},
        {"equipped item negative", R"({"CurrentEquippedShopItem": -1})"},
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
