// Small things a player reads off the screens: the shop's prompt says in its colour whether the
// tap will work; the rate prompt's stars are stars; the next mission's hint keeps to its card;
// the menu's NO ADS button goes with the menu.
#include "platform/app/Network.h"
#include "platform/render/Screen.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/menus/UIMissionCard.h"
#include "ui/menus/UIProgressLayout.h"
#include "world/PlayerFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace bs {
namespace {

// Opens menu screens in the test scene and measures what they show: label colours, picture sizes
// and rectangles in world space. The tests move about with Tap and WaitFor as a player would, then
// collect components under a screen's game object and pick out the relevant ones by object name or
// text. Those names and texts are therefore part of what the tests depend on. The online variant
// has to set network reachability before the scene is built, which it does through the order of
// its base classes.
class ScreensLookTest : public test::PlayerSceneTest {
protected:
    /// The prompt of the shop page in view.
    TextLabel& ShownPrompt() {
        std::vector<TextLabel*> labels;
        UI().Screen(UIType::Shop)->gameObject().GetComponentsInChildren(labels);
        for (TextLabel* label : labels) {
            // Name and text must both match, and the first hit is returned. As the result is a
            // reference, finding none is reported by the exception below.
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
    // The purse is filled while the shop is closed, so the second reading comes from a newly
    // opened page. Nothing here asks an open page to change colour.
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
        // rfind with position 0 is a starts-with test: "Star1" would count and "BigStar" would
        // not. "StarSlider" shares the prefix and has to be excluded by name.
        if (name.rfind("Star", 0) != 0 || name == "StarSlider") continue;
        ++stars;
        std::vector<Image*> pieces;
        image->gameObject().GetComponentsInChildren(pieces, true);
        // The search includes the object it starts from, so a count of one means the star itself
        // and no further images beneath it.
        EXPECT_EQ(pieces.size(), 1u) << name << " is drawn from pieces";
        const Vector2 size = static_cast<const RectTransform&>(image->transform()).sizeDelta();
        EXPECT_FLOAT_EQ(size.x, size.y) << name << " is not a square picture";
    }
    // The exact count also keeps the checks in the loop from passing unused if the stars were
    // renamed.
    EXPECT_EQ(stars, 5);
}

TEST_F(ScreensLookTest, TheNextMissionsHintKeepsToItsOwnCardAndClearOfItsTitle) {
    WaitFor(UIType::MainMenu);
    Tap("MissionsButton");
    WaitFor(UIType::Mission);
    // World rectangles are used because the labels and cards hang under different parents, so
    // their local positions cannot be compared.
    auto rectOf = [](const GameObject& g) { return static_cast<const RectTransform&>(g.transform()).worldRect(); };
    // The comparisons are strict, so rectangles that only share an edge do not overlap: spans 0 to
    // 10 and 10 to 20 give 10 < 10, which is false.
    auto overlap = [](const Rect& a, const Rect& b) {
        return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
    };
    std::vector<TextLabel*> labels;
    UI().Screen(UIType::Mission)->gameObject().GetComponentsInChildren(labels);
    int hints = 0;
    for (const TextLabel* label : labels) {
        if (label->text().find("Finish the mission above") == std::string::npos) continue;
        ++hints;
        // Climbs from the label to its nearest ancestor that is a mission card. If there is none
        // the climb ends at null, which the assertion after it catches.
        const Transform* card = &label->transform();
        while (card != nullptr && card->gameObject().GetComponent<UIMissionCard>() == nullptr) card = card->parent();
        ASSERT_NE(card, nullptr);
        const Rect hint = rectOf(label->gameObject());
        const Rect own = rectOf(card->gameObject());
        EXPECT_TRUE(hint.yMin() >= own.yMin() && hint.yMax() <= own.yMax()) << "the hint leaves its card";
        std::vector<TextLabel*> texts;
        card->gameObject().GetComponentsInChildren(texts);
        for (const TextLabel* text : texts) {
            if (text->gameObject().name() == "Content") {
                EXPECT_FALSE(overlap(hint, rectOf(text->gameObject()))) << "over the title";
            }
        }
        std::vector<UIMissionCard*> cards;
        UI().Screen(UIType::Mission)->gameObject().GetComponentsInChildren(cards);
        for (const UIMissionCard* other : cards) {
            // Cards are told apart by the address of their transform; without this the hint would
            // be tested against the card it belongs to and fail.
            if (&other->transform() != card) {
                EXPECT_FALSE(overlap(hint, rectOf(other->gameObject()))) << "over another card";
            }
        }
    }
    EXPECT_EQ(hints, 1) << "one hint, on the next mission's card";
}

/// Online from the start, so the menu offers NO ADS.
struct OnlineFirst {
    OnlineFirst() { Network::SetReachabilityOverride(Network::Reachability::ReachableViaLocalAreaNetwork); }
    // Clearing the override keeps the forced network state from leaking into tests that run later
    // in the same process.
    ~OnlineFirst() { Network::SetReachabilityOverride(std::nullopt); }
};

// Base classes are constructed in the order listed, so the override is in force before the scene
// fixture is built, and it is removed only after that fixture is gone. Swapping the two would
// build the scene before the network is set.
class OnlineScreensLookTest : private OnlineFirst, public ScreensLookTest {};

TEST_F(OnlineScreensLookTest, TheMenusNoAdsButtonLeavesWithTheMenu) {
    WaitFor(UIType::MainMenu);
    RunFor(3.0, kDt);  // the promotion list is given up on, and the button slides in
    GameObject* noAds = Control("RemoveAds");
    ASSERT_NE(noAds, nullptr) << "the menu offers NO ADS";
    ASSERT_TRUE(noAds->activeInHierarchy()) << "the menu offers it";
    const Rect screen{0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    // Counts a button as visible when it is active and any part of it lies inside the screen. A
    // button may therefore leave either by being deactivated or by moving fully outside.
    auto onScreen = [&screen](const GameObject& g) {
        const Rect r = static_cast<const RectTransform&>(g.transform()).worldRect();
        return g.activeInHierarchy() && r.xMin() < screen.xMax() && r.xMax() > screen.xMin() && r.yMin() < screen.yMax() &&
               r.yMax() > screen.yMin();
    };
    EXPECT_TRUE(onScreen(*noAds));
    // Each round starts and ends on the main menu, so the next button can be tapped. Checking
    // after the return as well catches a button that leaves once and stays away.
    for (const auto& [button, type] :
         {std::pair{"OptionsButton", UIType::Options}, std::pair{"ShopButton", UIType::Shop},
          std::pair{"MissionsButton", UIType::Mission}, std::pair{"CreditsButton", UIType::Credits}}) {
        Tap(button);
        WaitFor(type);
        EXPECT_FALSE(onScreen(*noAds)) << "it peeks out over " << UITypeName(type);
        Tap("BackButton");
        WaitFor(UIType::MainMenu);
        EXPECT_TRUE(onScreen(*noAds)) << "back with the menu from " << UITypeName(type);
    }
}

}  // namespace
}  // namespace bs
