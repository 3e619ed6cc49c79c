/*
 * Follows a dropped coin from its spawn through pickup, rise and fade back to its pool. The hero
 * touching it pays once, saves at once and starts the rise; a later Setup makes the same object
 * collectable again. A coin that is never touched returns to the pool when the camera has moved
 * far enough above it.
 */
#include "platform/render/SpriteRenderer.h"
#include "world/RoomFixture.h"

#include <gmock/gmock.h>

namespace bs {
namespace {

/// A coin dropped at (2, 2) through the play state machine, the hero away from it.
class GameCoinTest : public test::RoomTest {
protected:
    GameCoinTest() {
        world->SpawnGameCoin(GameCoin::CoinType::Default, {2.0f, 2.0f});
        // The coin is found by looking for the active object in the pool, since the spawn call is
        // not asked for it.
        for (GameObject* g : pools->Pool(PoolType::GameCoin)->PooledObjectList) {
            if (g->activeInHierarchy()) coin = g->GetComponent<GameCoin>();
        }
        Frames(1);
    }
    void Touch() {
        PutHero({2.0f, 2.0f});
        Frames(1);
    }
    void Away() {
        PutHero({-3.0f, -3.0f});
        Frames(1);
    }
    float Alpha() const { return coin->spriteRenderer()->color().a; }

    GameCoin* coin = nullptr;
};

TEST_F(GameCoinTest, SetupPlacesAFullyVisibleCoin) {
    ASSERT_TRUE(coin->gameObject().activeInHierarchy());
    EXPECT_FLOAT_EQ(coin->transform().position().x, 2.0f);
    EXPECT_FLOAT_EQ(coin->transform().position().y, 2.0f);
    ASSERT_NE(coin->spriteRenderer(), nullptr);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
}

TEST_F(GameCoinTest, TouchingItBanksExactlyOneCoinAndSavesIt) {
    save->SaveGameData().Coin = 10;
    Touch();
    EXPECT_EQ(save->SaveGameData().Coin, 11);
    EXPECT_EQ(Count(Sfx::CoinCollect), 1);
    // The bank is on disk, not only in memory.
    save->SaveGameData().Coin = 0;
    // Loading must overwrite the zero just set in memory, which shows that the pickup itself wrote
    // 11 to disk.
    save->LoadGame();
    EXPECT_EQ(save->SaveGameData().Coin, 11);
}

TEST_F(GameCoinTest, ItFloatsUpAndFadesThenGoesBackToItsPool) {
    // The hero leaves straight away, yet the animation runs to its end: 1.5 units up, from y = 2
    // to 3.5, with the alpha at 0.
    Touch();
    Away();
    RunFor(0.3);
    EXPECT_TRUE(Pooled(coin->gameObject()));
    EXPECT_NEAR(coin->transform().position().y, 3.5f, 1e-4f);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);

    // Its next use shows it whole again.
    coin->Setup(GameCoin::CoinType::Default, {0.0f, 5.0f});
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(coin->transform().position().y, 5.0f);
}

TEST_F(GameCoinTest, LeavingAndReenteringWhileItRisesPaysNothingMore) {
    save->SaveGameData().Coin = 0;
    Touch();
    Away();
    PutHero({2.0f, 2.5f});  // where the rising coin is now
    Frames(1);
    // One coin pays once per use, so a second contact during the rise adds neither money nor
    // sound.
    EXPECT_EQ(save->SaveGameData().Coin, 1);
    EXPECT_EQ(Count(Sfx::CoinCollect), 1);
    RunFor(0.3);
    EXPECT_TRUE(Pooled(coin->gameObject()));

    // Its next use pays again.
    coin->gameObject().SetActive(true);
    // The coin went back inactive, so it is activated before Setup, which also makes it payable
    // again.
    coin->Setup(GameCoin::CoinType::Default, {-3.0f, 3.0f});
    PutHero({-3.0f, 3.0f});
    Frames(1);
    EXPECT_EQ(save->SaveGameData().Coin, 2);
}

TEST_F(GameCoinTest, ACoinLeftBehindGoesBackAt42Point5BelowTheCamera) {
    // The limit is the distance below the camera: 44.4 - 2 = 42.4 keeps the coin, 44.5 - 2 = 42.5
    // returns it.
    PutCamera(44.4f);  // 42.4 above the coin
    Frames(2);
    EXPECT_TRUE(coin->gameObject().activeSelf());
    PutCamera(44.5f);
    Frames(1);
    EXPECT_TRUE(Pooled(coin->gameObject()));
}

}  // namespace
}  // namespace bs
