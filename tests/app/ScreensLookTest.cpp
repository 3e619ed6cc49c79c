// Small things a player reads off the screens: the shop's prompt says in its colour whether the
// tap will work; the rate prompt's stars are stars; the next mission's hint keeps to its card.
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIMissionCard.h"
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

TEST_F(ScreensLookTest, TheNextMissionsHintKeepsToItsOwnCardAndClearOfItsTitle) {
    WaitFor(UIType::MainMenu);
    Tap("MissionsButton");
    WaitFor(UIType::Mission);
    auto rectOf = [](const GameObject& g) { return static_cast<const RectTransform&>(g.transform()).worldRect(); };
    auto overlap = [](const Rect& a, const Rect& b) {
        return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
    };
    std::vector<TextLabel*> labels;
    UI().Screen(UIType::Mission)->gameObject().GetComponentsInChildren(labels);
    int hints = 0;
    for (const TextLabel* label : labels) {
        if (label->text().find("Finish the mission above") == std::string::npos) continue;
        ++hints;
        const Transform* card = &label->transform();
        while (card != nullptr && card->gameObject().GetComponent<UIMissionCard>() == nullptr) card = card->parent();
        ASSERT_NE(card, nullptr);
        const Rect hint = rectOf(label->gameObject());
        const Rect own = rectOf(card->gameObject());
        EXPECT_TRUE(hint.yMin() >= own.yMin() && hint.yMax() <= own.yMax()) << "the hint leaves its card";
        std::vector<TextLabel*> texts;
        card->gameObject().GetComponentsInChildren(texts);
        for (const TextLabel* text : texts) {
            if (text->gameObject().name() == "Content") EXPECT_FALSE(overlap(hint, rectOf(text->gameObject()))) << "over the title";
        }
        std::vector<UIMissionCard*> cards;
        UI().Screen(UIType::Mission)->gameObject().GetComponentsInChildren(cards);
        for (const UIMissionCard* other : cards) {
            if (&other->transform() != card) EXPECT_FALSE(overlap(hint, rectOf(other->gameObject()))) << "over another card";
        }
    }
    EXPECT_EQ(hints, 1) << "one hint, on the next mission's card";
}

}  // namespace
}  // namespace bs
