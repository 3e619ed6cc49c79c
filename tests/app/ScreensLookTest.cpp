// Small things a player reads off the screens: the shop's prompt says in its colour whether the
// tap will work; the rate prompt's stars are stars.
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIProgressLayout.h"
#include "world/PlayerFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace bs {
namespace {

class ScreensLookTest : public test::PlayerSceneTest {
protected:
    /// The prompt of the shop page in view.
    TextLabel& ShownPrompt() {
        std::vector<TextLabel*> labels;
        UI().Screen(UIType::Shop)->gameObject().GetComponentsInChildren(labels);
        for (TextLabel* label : labels) {
            if (label->gameObject().name() == "Info" && label->text() == "TAP TO PURCHASE") return *label;
        }
        throw std::logic_error("no page asks to purchase");
    }
};

TEST_F(ScreensLookTest, APromptToPurchaseIsGreenOnlyWhenThePurseCoversThePrice) {
    WaitFor(UIType::MainMenu);
    Tap("ShopButton");
    WaitFor(UIType::Shop);
    Tap("NextPage");
    RunFor(1.0, kDt);
    ASSERT_EQ(save->SaveGameData().Coin, 0);
    EXPECT_EQ(ShownPrompt().color(), UIProgressLayout::kShortOfCoins) << "a new player cannot pay for the second sword";

    Tap("BackButton");
    WaitFor(UIType::MainMenu);
    save->SaveGameData().Coin = 100000;
    Tap("ShopButton");
    WaitFor(UIType::Shop);
    Tap("NextPage");
    RunFor(1.0, kDt);
    EXPECT_EQ(ShownPrompt().color(), UIProgressLayout::kGreen) << "enough coins: the tap buys it";
}

TEST_F(ScreensLookTest, TheRatePromptsStarsAreStarPicturesNotCrossesOfBlocks) {
    const UIScreen* rate = UI().Screen(UIType::RateGame);
    ASSERT_NE(rate, nullptr);
    std::vector<Image*> images;
    rate->gameObject().GetComponentsInChildren(images, true);
    int stars = 0;
    for (const Image* image : images) {
        const std::string& name = image->gameObject().name();
        if (name.rfind("Star", 0) != 0 || name == "StarSlider") continue;
        ++stars;
        std::vector<Image*> pieces;
        image->gameObject().GetComponentsInChildren(pieces, true);
        EXPECT_EQ(pieces.size(), 1u) << name << " is drawn from pieces";
        const Vector2 size = static_cast<const RectTransform&>(image->transform()).sizeDelta();
        EXPECT_FLOAT_EQ(size.x, size.y) << name << " is not a square picture";
    }
    EXPECT_EQ(stars, 5);
}

}  // namespace
}  // namespace bs
