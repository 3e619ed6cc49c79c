#include "platform/app/Culture.h"
#include "platform/core/Clock.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "progress/GameController.h"
#include "progress/SaveGameController.h"
#include "support/GameSceneFixture.h"
#include "support/Need.h"
#include "ui/kit/UIViewCoin.h"
#include "ui/kit/UIViewScore.h"
#include "ui/run/HudTemplates.h"

#include <gtest/gtest.h>

#include <locale>
#include <string>

namespace bs {
namespace {

/// The real HUD template over the game's controllers.
class HudTest : public test::GameSceneTest {
protected:
    HudTest() {
        Culture::SetCurrent(std::locale::classic());  // English digit groups
        hud = MakeHud(scene());
    }
    ~HudTest() override { Culture::ResetToProcessLocale(); }

    const TextLabel& Label(const char* name) const {
        for (const Transform* child : hud.root->transform().children()) {
            if (child->gameObject().name() == name) {
                if (const auto* label = child->gameObject().GetComponent<TextLabel>()) return *label;
            }
        }
        throw std::logic_error(std::string("the HUD has no label ") + name);
    }

    Hud hud;
};

TEST_F(HudTest, HeartsStandInARowFromTheDefinitionAndTheBarStartsEmpty) {
    const HudDef def;
    for (std::size_t i = 0; i < hud.heartImages.size(); ++i) {
        ASSERT_NE(hud.heartImages[i], nullptr);
        EXPECT_EQ(&hud.heartImages[i]->gameObject(), hud.heartObjects[i]);
        EXPECT_EQ(hud.heartObjects[i]->transform().parent(), &hud.root->transform());
        const auto& rect = static_cast<const RectTransform&>(hud.heartObjects[i]->transform());
        const Vector2 expected = def.heart.rect.position + def.heartStep * static_cast<float>(i);
        EXPECT_FLOAT_EQ(rect.anchoredPosition().x, expected.x);
        EXPECT_FLOAT_EQ(rect.anchoredPosition().y, expected.y);
    }
    ASSERT_NE(hud.waveBar, nullptr);
    EXPECT_FLOAT_EQ(hud.waveBar->fillAmount(), 0.0f);
    ASSERT_NE(hud.canvas, nullptr);
    EXPECT_EQ(hud.root->transform().parent(), &hud.canvas->transform());
}

// The game's own counters (the in-game screen's, which the game controller updates) start on the
// saved numbers, written with digit groups inside the HUD's rich text.
TEST_F(HudTest, CountersStartOnTheSavedNumbersWithDigitGroups) {
    SaveGameData& data = save->SaveGameData();
    data.Score = 7;
    data.Coin = 1234567;
    UIViewScore& score = test::Need(controllers.uiScreens.hud.score);
    UIViewCoin& coins = test::Need(controllers.uiScreens.hud.coins);
    Frames(1);
    EXPECT_EQ(test::Need(score.Label()).text(), "<b>ROOM 7</b>");
    EXPECT_EQ(test::Need(coins.Label()).text(), "<#FFD54AFF>1,234,567</color>");
    EXPECT_EQ(coins.coinAmount(), 1234567);
}

// A count runs on game time from the shown number to the saved one: at once for no duration,
// standing still while play is frozen, and a new count goes on from wherever the last one got to.
TEST_F(HudTest, CountersCountOnGameTimeAndRestartFromTheShownNumber) {
    UIViewCoin& coins = test::Need(controllers.uiScreens.hud.coins);
    UIViewScore& score = test::Need(controllers.uiScreens.hud.score);
    game->SetCoin(0, 0.0f);
    game->SetScore(0, 0.0f);
    Frames(1);
    ASSERT_EQ(coins.coinAmount(), 0);

    game->SetScore(40, 0.0f);
    EXPECT_EQ(score.scoreAmount(), 40) << "no duration: the target at once";

    game->AddCoin(100, 1.0f);
    RunFor(0.5, 0.05f);
    const int halfWay = coins.coinAmount();
    EXPECT_NEAR(halfWay, 50, 6);

    Time::SetTimeScale(0.0f);
    RunFor(2.0, 0.05f);
    EXPECT_EQ(coins.coinAmount(), halfWay) << "frozen play freezes the count";
    Time::SetTimeScale(1.0f);

    game->AddCoin(100, 1.0f);  // 200 saved now
    Frames(1, 0.05f);
    EXPECT_GE(coins.coinAmount(), halfWay);
    EXPECT_LT(coins.coinAmount(), halfWay + 20) << "the second count starts where the first stood";
    RunFor(1.1, 0.05f);
    EXPECT_EQ(coins.coinAmount(), 200);
    EXPECT_EQ(test::Need(coins.Label()).text(), "<#FFD54AFF>200</color>");

    game->RemoveCoin(150, 0.5f);  // counting down works the same way
    RunFor(0.6, 0.05f);
    EXPECT_EQ(coins.coinAmount(), 50);
}

}  // namespace
}  // namespace bs
