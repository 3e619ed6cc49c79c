#include "platform/app/Culture.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "progress/SaveGameController.h"
#include "support/GameSceneFixture.h"
#include "ui/HudTemplates.h"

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

// The counters read the save record every frame but re-label only on a change.
TEST_F(HudTest, CountersFollowTheSaveRecordWithDigitGroups) {
    SaveGameData& data = save->SaveGameData();
    data.Score = 7;
    data.Coin = 1234567;
    Frames(1);
    EXPECT_EQ(Label("Score").text(), "<b>ROOM 7</b>");
    EXPECT_EQ(Label("Coins").text(), "<#FFD54AFF>1,234,567</color>");
    data.Score = 8;
    data.Coin = 0;
    Frames(1);
    EXPECT_EQ(Label("Score").text(), "<b>ROOM 8</b>");
    EXPECT_EQ(Label("Coins").text(), "<#FFD54AFF>0</color>");
}

}  // namespace
}  // namespace bs
