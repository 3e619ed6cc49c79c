/*
 * Checks how the game's JSON tables are loaded, in two directions. The shipped data must load and
 * hold values the game can work with, and data with a single fault must make LoadAll throw an
 * AssetError that names the file and the key. Faulty data is written into a fresh copy of the data
 * folder for each case, so the shipped files stay as they are and faults never add up. The
 * remaining tests cover an empty folder, reading before loading and an item beyond the shop's
 * table.
 */
#include "platform/app/Application.h"
#include "platform/app/FileSystem.h"
#include "progress/AssetController.h"
#include "progress/MissionController.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "ui/menus/UIShop.h"
#include "world/Enemy.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

namespace bs {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;

class AssetControllerTest : public test::EngineTest {
protected:
    // Each call adds another controller to the scene, which holds it. A test that makes many has
    // to destroy each one and run a frame before making the next.
    AssetController* Make() { return scene().CreateObject("AssetController")->AddComponent<AssetController>(); }
    /// A copy of the shipped data folder that a case may break.
    static std::string CopyOfShippedAssets(const test::TempDir& into) {
        std::filesystem::create_directories(into.path() + "/data");
        // The copy is flat: copy_file takes regular files only, so a subfolder inside data would
        // make it throw.
        for (const auto& f : std::filesystem::directory_iterator(Application::assetsPath() + "/data")) {
            std::filesystem::copy_file(f.path(), into.path() + "/data/" + f.path().filename().string());
        }
        // The sounds the audio data names, where the audio data expects them.
        std::filesystem::create_directory_symlink(Application::assetsPath() + "/audio", into.path() + "/audio");
        return into.path();
    }
    // Used by the missing-file test, which gives it an empty data folder.
    test::TempDir dir;
};

TEST_F(AssetControllerTest, ShippedAssetsHoldEveryEntryTheGameAsksFor) {
    AssetController* a = Make();
    a->LoadAll(Application::assetsPath());
    const EnemyAsset& enemies = a->EnemyAsset();
    for (auto type : {Enemy::EnemyType::Ghost, Enemy::EnemyType::Bat, Enemy::EnemyType::Skeleton, Enemy::EnemyType::Exploding}) {
        EXPECT_GE(enemies.Get(type).Health, 1) << EnemyAsset::Name(type);
        // The attack range has to lie strictly inside the chase range; equal distances fail as
        // well.
        EXPECT_LT(enemies.Get(type).AttackDistance, enemies.Get(type).ChaseDistance) << EnemyAsset::Name(type);
    }
    // Score missions climb and pay.
    const MissionAsset& missions = a->MissionAsset();
    // Starts at 1 because each mission is compared with the one before it. Counters must rise
    // strictly, so two equal neighbours fail.
    for (int i = 1; i < MissionController::kMissionCount; ++i) {
        const auto& prev = missions.Get(static_cast<MissionController::MissionType>(i - 1));
        const auto& cur = missions.Get(static_cast<MissionController::MissionType>(i));
        EXPECT_GT(cur.MaxCounter, prev.MaxCounter) << i;
        EXPECT_GT(cur.RewardAmount, 0) << i;
    }
    const ShopItemAsset& shop = a->ShopItemAsset();
    EXPECT_GE(shop.Count(), 12);
    EXPECT_EQ(shop.Get(UIShop::ShopItemType::ShopItem1).Price, 0);  // the item every player owns
    // Item 0 is the free one checked above, so prices are required from item 1 on. Sprites are
    // compared between neighbours only.
    for (int i = 1; i < shop.Count(); ++i) {
        const auto& item = shop.Get(static_cast<UIShop::ShopItemType>(i));
        EXPECT_NE(item.Sprite, shop.Get(static_cast<UIShop::ShopItemType>(i - 1)).Sprite);
        EXPECT_GT(item.Price, 0);
    }
    EXPECT_FALSE(a->SpriteAsset().OpenedDoorSprite.empty());
}

TEST_F(AssetControllerTest, BrokenFileStopsTheStartNamingFileAndKey) {
    struct Case {
        const char* file;
        std::string text;
        // Text the error must contain in addition to the file name; it may be any part of the
        // message.
        const char* mustName;
    };
    // Returns a shipped file with the first match of `from` replaced, so `from` must occur first
    // in the entry the case means: the first `"Health": 1,` belongs to Ghost, as the expected
    // message says. If the shipped text changes and `from` is gone, or the file can't be read, the
    // expectation here fails and points at the case itself.
    const auto shipped = [](const std::string& file, const std::string& from, const std::string& to) {
        std::string text = FileSystem::ReadAllText(Application::assetsPath() + "/data/" + file, 1 << 20).value_or("");
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    };
    // 100,000 nested arrays with every bracket closed and a further member behind them: the syntax
    // is correct, so depth is the only ground for refusal. The limit in the messages is 64 levels.
    const std::string deep = "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + ",\"b\":1}";
    // The large numbers are picked to fail at different stages. 1E555 is beyond a double (about
    // 1.8e308) and stops in the parser, whereas 1e20, 3e38 and 2000000000 fit a float or a 32-bit
    // int and must be caught by the range of their key. Repeated members are refused too, rather
    // than letting one value win.
    const std::vector<Case> cases = {
        {"enemies.json", deep, "not valid JSON (at \"a/0/0/0/0/0/0/0/...\": nested deeper than 64 levels)"},
        {"missions.json", deep, "nested deeper than 64 levels"},
        {"shop_items.json", deep, "nested deeper than 64 levels"},
        {"sprites.json", deep, "nested deeper than 64 levels"},
        {"audio.json", deep, "nested deeper than 64 levels"},
        {"enemies.json", shipped("enemies.json", "\"ChaseDistance\": 6.0", "\"ChaseDistance\": 1e20"),
         "EnemyDictionary/Ghost: key \"ChaseDistance\" is 1e+20, outside 0 to 100"},
        {"enemies.json", shipped("enemies.json", "\"ChaseDistance\": 6.0", "\"ChaseDistance\": 1E555"),
         "at \"EnemyDictionary/Ghost/ChaseDistance\": number overflow parsing '1E555'"},
        {"enemies.json", shipped("enemies.json", "\"Health\": 1,", "\"Health\": 1, \"Health\": 1000,"),
         "at \"EnemyDictionary/Ghost\": member \"Health\" appears twice"},
        {"missions.json", shipped("missions.json", "\"RewardAmount\": 10", "\"RewardAmount\": 2000000000"),
         "MissionDictionary/Mission1: key \"RewardAmount\" is 2000000000, outside 0 to 1000000"},
        {"shop_items.json", shipped("shop_items.json", "\"TurnSpeed\": 250", "\"TurnSpeed\": 3e38"),
         "ShopItemDictionary/ShopItem1: key \"TurnSpeed\" is 3e+38, outside 0 to 3600"},
        {"enemies.json", R"({"EnemyDictionary": {"Ghost": {}}})", "EnemyDictionary/Ghost: missing key \"Sprite\""},
        {"enemies.json", "{ not json", "not valid JSON"},
        {"missions.json", R"({"Missions": {}})", "missing key \"MissionDictionary\""},
        {"missions.json", R"({"MissionDictionary": {"Mission51": {}}})", "unknown key \"Mission51\""},
        {"shop_items.json", R"({"ShopItemDictionary": {"ShopItem1": {"Title": "A", "Sprite": "a", "Price": 2.5,
                               "MovementSpeed": 1, "TurnSpeed": 1}}})",
         "\"Price\" must be a whole number"},
        {"shop_items.json", R"({"ShopItemDictionary": {"ShopItem2": {}}})", "missing key \"ShopItem1\""},
        {"sprites.json", R"({"OpenedDoorSprite": "a"})", "missing key \"ClosedDoorSprite\""},
        {"difficulty.json", deep, "nested deeper than 64 levels"},
        {"difficulty.json", shipped("difficulty.json", "\"Hearts\": 3", "\"Hearts\": 4"),
         "Difficulty: key \"Hearts\" is 4, outside 1 to 3"},
        {"difficulty.json", shipped("difficulty.json", "\"FromScore\": 7", "\"FromScore\": 4"),
         "Difficulty/HealthBonus/1: \"FromScore\" must grow"},
        {"difficulty.json", shipped("difficulty.json", "\"TrapChance\": 0.45", "\"TrapChance\": 1.5"),
         "key \"TrapChance\" is 1.5, outside 0 to 1"},
        {"difficulty.json", shipped("difficulty.json", "\"MostTraps\"", "\"MostTrap\""), "unknown key \"MostTrap\""},
        {"difficulty.json", shipped("difficulty.json", "\"Added\": 1", "\"Added\": 1, \"Bonus\": 2"),
         "HealthBonus/0: unknown key \"Bonus\""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mustName);
        // Declared inside the loop so that every case starts from an unedited copy.
        const test::TempDir copy;
        const std::string root = CopyOfShippedAssets(copy);
        ASSERT_TRUE(FileSystem::WriteAllTextAtomic(root + "/data/" + k.file, k.text));
        AssetController* a = Make();
        try {
            a->LoadAll(root);
            // ADD_FAILURE records the problem and carries on, so the controller is still destroyed
            // and the remaining cases still run.
            ADD_FAILURE() << "loaded a broken " << k.file;
        } catch (const AssetError& e) {
            EXPECT_THAT(e.what(), AllOf(HasSubstr(k.file), HasSubstr(k.mustName)));
        }
        // A load that throws must not leave the controller marked as loaded, whichever file was at
        // fault.
        EXPECT_FALSE(a->loaded());
        // The frame lets the destruction take effect before the next case makes its controller.
        Destroy(&a->gameObject());
        Frames(1);
    }
}

TEST_F(AssetControllerTest, MissingFileIsNamed) {
    std::filesystem::create_directories(dir.path() + "/data");
    try {
        Make()->LoadAll(dir.path());
        FAIL();
    } catch (const AssetError& e) {
        // All the files are absent here, so the message also fixes which one is reported:
        // enemies.json.
        EXPECT_THAT(e.what(), HasSubstr("enemies.json: file is missing"));
    }
}

TEST_F(AssetControllerTest, ReadingBeforeLoadingIsRefused) {
    // The cast discards the result; only the throw matters.
    EXPECT_THROW(static_cast<void>(Make()->ShopItemAsset()), AssetError);
}

TEST_F(AssetControllerTest, ShopItemOutsideTheTableAnswersTheFirstItem) {
    AssetController* a = Make();
    a->LoadAll(Application::assetsPath());
    // Compares addresses, not contents: the item beyond the table has to be the very entry of the
    // first one, not an equal copy.
    EXPECT_EQ(&a->ShopItemAsset().Get(UIShop::ShopItemType::ShopItem50),
              &a->ShopItemAsset().Get(UIShop::ShopItemType::ShopItem1));
}

}  // namespace
}  // namespace bs
