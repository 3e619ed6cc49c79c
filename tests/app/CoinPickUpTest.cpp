// A coin picked up in play, as a player meets it: steered into, it banks one coin and its worth
// floats up over the HUD in the currency's colour, then goes back to its pool.
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "progress/GameController.h"
#include "world/PlayerFixture.h"
#include "world/PoolController.h"

#include <gtest/gtest.h>

namespace bs {
namespace {

class CoinPickUpTest : public test::PlayerSceneTest {
protected:
    /// The floating texts now shown.
    std::vector<TextLabel*> ShownWorths() const {
        std::vector<TextLabel*> shown;
        for (GameObject* g : PoolController::Get().Pool(PoolController::PoolType::Text)->PooledObjectList) {
            if (g->activeInHierarchy()) shown.push_back(g->GetComponent<TextLabel>());
        }
        return shown;
    }
};

TEST_F(CoinPickUpTest, ItsWorthFloatsUpOverTheHudAndGoesBack) {
    WaitFor(UIType::MainMenu);
    Tap("PlayButton");
    PlayUntilTheRunStarts();
    ParkEnemies(Room(0));
    const int coins = save->SaveGameData().Coin;
    const Vector2 at = HeroAt();
    world->SpawnGameCoin(GameCoin::CoinType::Default, {at.x, at.y + 1.5f});
    ASSERT_TRUE(ShownWorths().empty());
    Steer({0.0f, 1.0f});
    for (int i = 0; i < 120 && save->SaveGameData().Coin == coins; ++i) Frames(1, kDt);
    LetGo();
    ASSERT_EQ(save->SaveGameData().Coin, coins + 1);

    const std::vector<TextLabel*> shown = ShownWorths();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->text(), "+1");
    const Color currency = GameController::Get().CurrencyColor();
    EXPECT_EQ(shown[0]->color().r, currency.r);  // its alpha is already on the way out
    EXPECT_EQ(shown[0]->color().g, currency.g);
    EXPECT_EQ(shown[0]->color().b, currency.b);
    EXPECT_EQ(shown[0]->transform().parent(), PoolController::Get().uiCanvasRect());
    const float startY = static_cast<RectTransform&>(shown[0]->transform()).anchoredPosition().y;
    RunFor(0.5, kDt);
    EXPECT_GT(static_cast<RectTransform&>(shown[0]->transform()).anchoredPosition().y, startY) << "it rises";
    RunFor(0.7, kDt);
    EXPECT_TRUE(ShownWorths().empty()) << "back in its pool after a second";
}

}  // namespace
}  // namespace bs
