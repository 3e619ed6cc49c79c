// Small things a player reads off the screens: the shop's prompt says in its colour whether the
// tap will work.
#include "ui/UIProgressLayout.h"
#include "world/PlayerFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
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

}  // namespace
}  // namespace bs
