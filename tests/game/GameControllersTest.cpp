/*
 * Checks that a built game scene ties its controllers to their classes' shared instances, and that
 * a missing controller or data folder raises an error. Tests on the scene fixture compare its
 * `controllers` bundle with what the static accessors return, and inspect the pools built from a
 * pool table. That table comes from the options handed to the fixture's constructor, so a swap has
 * to be made before the scene exists. The last two tests do without that fixture, since they need
 * a build that fails and a process with no world controller.
 */
#include "game/GameControllers.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "progress/AssetController.h"
#include "progress/AssetError.h"
#include "progress/FairnessController.h"
#include "progress/GameController.h"
#include "progress/SaveGameController.h"
#include "services/AnalyticsController.h"
#include "services/AttributionController.h"
#include "support/GameSceneFixture.h"
#include "ui/kit/UIController.h"
#include "world/CameraFollow.h"
#include "world/PoolController.h"
#include "world/WorldController.h"

#include <gmock/gmock.h>

namespace bs {
namespace {

using test::GameSceneTest;

class GameControllersTest : public GameSceneTest {};

TEST_F(GameControllersTest, EveryControllerIsItsClasssInstanceAndReachedWithoutACheck) {
    const GameControllers& c = controllers;
    EXPECT_EQ(&SaveGameController::Get(), &c.save);
    EXPECT_EQ(&AssetController::Get(), &c.assets);
    EXPECT_EQ(&AudioController::Get(), &c.audio);
    EXPECT_EQ(&AnalyticsController::Get(), &c.analytics);
    EXPECT_EQ(&AttributionController::Get(), &c.attribution);
    EXPECT_EQ(&GameController::Get(), &c.game);
    EXPECT_EQ(&FairnessController::Get(), &c.fairness);
    EXPECT_EQ(&PoolController::Get(), &c.pools);
    EXPECT_EQ(&UIController::Get(), &c.ui);
    EXPECT_EQ(&WorldController::Get(), &c.world);
    EXPECT_EQ(Camera::main(), &c.camera);
    // The camera and its follower must be on one scene object, not on two.
    EXPECT_EQ(&c.cameraFollow.gameObject(), &c.camera.gameObject());
    EXPECT_TRUE(c.assets.loaded());
}

TEST_F(GameControllersTest, TheGamesPoolsAreBuiltUnlessATestSwapsThemOut) {
    for (const auto& [type, data] : GamePools().objects) {
        const PoolData* pool = controllers.pools.Pool(type);
        // Stops here on a missing pool, since the next line reads through the pointer.
        ASSERT_NE(pool, nullptr) << PoolController::Name(type);
        EXPECT_EQ(static_cast<int>(pool->PooledObjectList.size()), data.Amount) << PoolController::Name(type);
    }
}

class SwappedControllersTest : public GameSceneTest {
protected:
    // Static because it runs as the argument of the base constructor, before this object's own
    // part exists.
    static GameControllerOptions Bare() {
        GameControllerOptions options;
        PoolData rooms;
        rooms.ObjectTemplate = [](Scene& s) { return s.CreateObject("BareRoom"); };
        rooms.Amount = 2;
        options.pools = PoolTable{.objects = {{PoolController::PoolType::Dungeon, rooms}}, .particles = {}};
        return options;
    }
    SwappedControllersTest() : GameSceneTest(Bare()) {}
};

TEST_F(SwappedControllersTest, APoolTableFromTheOptionsReplacesTheGames) {
    ASSERT_NE(controllers.pools.Pool(PoolController::PoolType::Dungeon), nullptr);
    EXPECT_EQ(controllers.pools.Pool(PoolController::PoolType::Dungeon)->PooledObjectList.size(), 2u);
    // The swapped table lists no Enemy, so null shows that the options' table stands alone and is
    // not merged with another.
    EXPECT_EQ(controllers.pools.Pool(PoolController::PoolType::Enemy), nullptr);
}

class MissingAssetsTest : public test::EngineTest {};

// A scene built on a folder without data must stop at once, naming the file, rather than start
// with controllers that quietly find nothing.
TEST_F(MissingAssetsTest, AnUnreadableAssetsFolderStopsTheBuild) {
    test::TempDir empty;
    Application::SetPersistentDataPath(empty.path());
    AudioDevice::UseDeviceFreeBackend();
    GameControllerOptions options;
    options.assetsPath = empty.path();
    options.logging = false;
    EXPECT_THROW(BuildGameControllers(scene(), options), AssetError);
}

// A controller the scene is built with is reached without a check; when a scene lacks it, the
// caller learns which one, instead of skipping its work in silence.
TEST(SingleInstanceGetTest, AMissingControllerThrowsNamingItsClass) {
    // An instance left over from an earlier test would let Get succeed, so make sure there is
    // none.
    ASSERT_EQ(WorldController::Instance, nullptr);
    try {
        WorldController::Get();
        // Reached only when Get did not throw; without it a silent return would pass.
        FAIL() << "Get answered without an instance";
    } catch (const std::logic_error& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("WorldController"));
    }
}

}  // namespace
}  // namespace bs
