// A player's first start of the publish build, from an empty data folder, by taps and keys only:
// the birth-date form answered as a child, a teenager or an adult, and what each may then see,
// buy and send. The servers are the development server on loopback, one for the banner feed and
// one for the cross-promotion list, so each can be counted on its own.
#include "DevServer.h"
#include "platform/app/Network.h"
#include "platform/app/Settings.h"
#include "platform/render/Screen.h"
#include "platform/services/DesktopAdService.h"
#include "platform/services/DesktopPurchaseService.h"
#include "platform/ui/TextLabel.h"
#include "services/UIMarketingController.h"
#include "support/DevServerFixture.h"
#include "world/PlayerFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>

namespace bs {
namespace {

using T = UIType;
using Platform = Application::RuntimePlatform;

/// The two servers and the settings that point the game at them, the cipher the feed needs, and
/// an ad network of our own to ask whether it was set up; all in place before the scene is built.
struct Servers {
    /// `listMode` is how the cross-promotion server answers.
    explicit Servers(DevServerMode listMode = DevServerMode::Normal) : saved(Settings::values()) {
        Network::SetReachabilityOverride(Network::Reachability::ReachableViaLocalAreaNetwork);
        Settings::Set({{"servers", {{"crossPromotion", list.BaseUrl(listMode)}, {"bannerFeed", feed.BaseUrl()}}},
                       {"custom_banner",
                        {{"aes_key", "Kp7sW2qZ9vLm4Xc8Rt1Yb6Nf3Hd5Jg0A"},
                         {"aes_iv_base64", "XrRRhEYwnNjVRO5oMZN8LSiMcXvInWY/f7lriJ4SLuA="}}},
                       {"ads", {{"androidPublisherId", 42}}},
                       {"purchases", {{"confirm", "ask"}}}});
        AdService::SetCurrent(&network);
    }
    ~Servers() {
        AdService::SetCurrent(nullptr);
        Settings::Set(saved);
        Network::SetReachabilityOverride(std::nullopt);
    }
    nlohmann::ordered_json saved;
    DevServer feed;
    DevServer list;
    DesktopAdService network;
};

class FirstStartTest : public Servers, public test::PlayerSceneTest {
protected:
    explicit FirstStartTest(Platform platform = Platform::Android, DevServerMode listMode = DevServerMode::Normal)
        : Servers(listMode),
          PlayerSceneTest({.pressPlay = false, .build = Application::BuildKind::Publish, .platform = platform}) {}

    /// Frames on the wall clock, as the game runs them: long enough for a loopback request to land.
    void Wall(double seconds) {
        test::WallFramesUntil(
            engine, [] { return false; }, seconds);
    }
    int Requests() const { return feed.requestCount() + list.requestCount(); }

    /// The birth-date form answered by a player `age` years old, born in December.
    void AnswerTheForm(int age) { AnswerTheAgeForm(age); }
    bool Visible(const std::string& name) { return Shown(name) != nullptr; }
    /// The text of the label `label` inside the shown object `parent`.
    std::string LabelText(const std::string& parent, const std::string& label) {
        const GameObject* holder = Shown(parent);
        const Transform* at = holder != nullptr ? holder->transform().Find(label) : nullptr;
        const TextLabel* text = at != nullptr ? at->gameObject().GetComponent<TextLabel>() : nullptr;
        return text != nullptr ? text->text() : std::string("(no label)");
    }
};

struct AgeCase {
    const char* name;
    int age;
    bool feedAsked;
    bool listAsked;
};

class FirstStartByAgeTest : public FirstStartTest, public ::testing::WithParamInterface<AgeCase> {};

// Nothing leaves the device before the form is answered, whatever the answer will be; then the
// list goes out from 13 on and the banner feed from 18 on, and a child's start sends nothing at
// all, from the first frame to the last, through a run and back to the menu.
TEST_P(FirstStartByAgeTest, NothingIsSentBeforeTheAnswerAndOnlyWhatTheAgeAllowsAfter) {
    const AgeCase c = GetParam();
    Wall(1.0);
    EXPECT_EQ(Requests(), 0) << "asked before the age was known";
    EXPECT_FALSE(network.initializedAppId().has_value()) << "the ad network was set up before the age was known";

    AnswerTheForm(c.age);
    ASSERT_FALSE(HasFatalFailure());
    if (c.listAsked) {
        EXPECT_TRUE(test::WallFramesUntil(engine, [&] { return list.requestCount() > 0; }));
    }
    if (c.feedAsked) {
        EXPECT_TRUE(test::WallFramesUntil(engine, [&] { return feed.requestCount() > 0; }));
    }
    Tap("PlayButton");
    PlayUntilTheRunStarts();
    // Half a second of play on the game's clock, then the wall-clock wait for stray requests
    // while paused: on a loaded machine wall-clock frames of play could let the hero die first.
    RunFor(0.5, kDt);
    Tap("PauseButton");
    WaitFor(T::Pause);
    Wall(0.5);
    Tap("MenuButton");
    WaitFor(T::MainMenu);
    Wall(1.0);
    EXPECT_EQ(feed.requestCount() > 0, c.feedAsked);
    EXPECT_EQ(list.requestCount() > 0, c.listAsked);
    EXPECT_EQ(network.initializedAppId().has_value(), c.age >= 13) << "a child gets no ad network at all";
}

INSTANTIATE_TEST_SUITE_P(Ages, FirstStartByAgeTest,
                         ::testing::Values(AgeCase{"Child", 8, false, false}, AgeCase{"Teen", 15, false, true},
                                           AgeCase{"Adult", 30, true, true}),
                         [](const auto& param) { return std::string(param.param.name); });

struct GateCase {
    const char* name;
    Platform platform;
    int age;
    bool offers;   // purchases, links out and video offers
    bool restore;  // the restore button: Apple's store only
};

class FirstStartGatesTest : public FirstStartTest, public ::testing::WithParamInterface<GateCase> {
protected:
    FirstStartGatesTest() : FirstStartTest(GetParam().platform) {}
};

// What a player under 13 cannot use is not there to tap: no coin shop, no restore, no links out
// of the game, no video offers, and a run that ends goes straight to the game-over screen instead
// of offering a continue that could only fail. An adult finds them all (restore on iOS only).
TEST_P(FirstStartGatesTest, WhatAPlayerCannotUseIsNotOffered) {
    const GateCase c = GetParam();
    AnswerTheForm(c.age);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(Visible("RewardVideoCoinsButton") && !c.offers) << "a video offer without an ad network";

    Tap("CreditsButton");
    WaitFor(T::Credits);
    EXPECT_EQ(Visible("MoreGamesButton"), c.offers);
    EXPECT_EQ(Visible("FollowUsButton"), c.offers);
    Tap("BackButton");
    WaitFor(T::MainMenu);

    Tap("OptionsButton");
    WaitFor(T::Options);
    EXPECT_EQ(Visible("RestoreButton"), c.restore);
    Tap("BackButton");
    WaitFor(T::MainMenu);

    Tap("ShopButton");
    WaitFor(T::Shop);
    EXPECT_EQ(Visible("CoinShopButton"), c.offers);
    Tap("BackButton");
    WaitFor(T::MainMenu);
    if (c.offers) return;

    Tap("PlayButton");
    PlayUntilTheRunStarts();
    hero->LoseHealth(3);
    bool offered = false;
    for (int i = 0; i < 400 && UI().ActiveUI() != T::GameOver; ++i) {
        offered = offered || UI().ActiveUI() == T::GameContinue;
        Frames(1, kDt);
    }
    EXPECT_FALSE(offered);
    EXPECT_EQ(UI().ActiveUI(), T::GameOver);
    EXPECT_EQ(Shown("RewardVideoCoinsButton"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Players, FirstStartGatesTest,
                         ::testing::Values(GateCase{"ChildOnAndroid", Platform::Android, 8, false, false},
                                           GateCase{"ChildOnTheDesktop", Platform::Editor, 8, false, false},
                                           GateCase{"AdultOnAndroid", Platform::Android, 30, true, false},
                                           GateCase{"AdultOnIPhone", Platform::IPhonePlayer, 30, true, true}),
                         [](const auto& param) { return std::string(param.param.name); });

// The coin packs are reached from the shop: menu, shop, its coin-shop button, a pack bought and
// confirmed, the coins in the purse.
TEST_F(FirstStartTest, TheShopLeadsToTheCoinShopWhereAPackIsBought) {
    AnswerTheForm(30);
    ASSERT_FALSE(HasFatalFailure());
    Tap("ShopButton");
    WaitFor(T::Shop);
    Tap("CoinShopButton");
    WaitFor(T::IAPShop);
    const int before = save->SaveGameData().Coin;
    Tap("BuyButton");
    for (int i = 0; i < 100 && !Visible("Buy"); ++i) Frames(1, kDt);
    Tap("Buy");
    for (int i = 0; i < 200 && save->SaveGameData().Coin == before; ++i) Frames(1, kDt);
    EXPECT_EQ(save->SaveGameData().Coin, before + 250) << "the first pack's coins";
    // Back leads to the shop, whose purse shows them.
    Press(KeyCode::Escape);
    WaitFor(T::Shop);
    RunFor(1.0, kDt);
    EXPECT_EQ(LabelText("CoinCounter", "Coins"), "250");
}

/// The menu's marketing elements over a list server that answers slowly, as a poor network does.
class FirstStartMarketingTest : public FirstStartTest {
protected:
    FirstStartMarketingTest() : FirstStartTest(Platform::Android, DevServerMode::Slow) {}
    UIMarketingController& Marketing() { return *UIMarketingController::Instance; }
    bool OnScreen(const std::string& name) {
        const GameObject* object = Shown(name);
        if (object == nullptr) return false;
        const Vector3 at = object->transform().position();
        return at.x >= 0.0f && at.x <= static_cast<float>(Screen::width()) && at.y >= 0.0f &&
               at.y <= static_cast<float>(Screen::height());
    }
};

// The first visit to the menu waits for the first game to promote, however long it takes, and
// the remove-ads button arrives with it; both leave with the menu when another screen comes, the
// button stays put on the way back, and a run hides both and has another game chosen.
TEST_F(FirstStartMarketingTest, TheMenuBringsTheButtonAndTheGameTogetherAndARunHidesThem) {
    AnswerTheForm(30);
    ASSERT_FALSE(HasFatalFailure());
    bool early = false;
    const bool loaded = test::WallFramesUntil(
        engine,
        [&] {
            early = early || Marketing().RemoveAdsDisplayed();
            return Marketing().CrossPromotionGameLoaded();
        },
        20.0);
    ASSERT_TRUE(loaded) << "the slow server's icon never came";
    EXPECT_FALSE(early) << "the button came before the game it arrives with";
    RunFor(1.0, kDt);
    EXPECT_TRUE(Marketing().RemoveAdsDisplayed());
    EXPECT_TRUE(Marketing().CrossPromotionDisplayed());
    EXPECT_TRUE(OnScreen("RemoveAds"));

    Tap("ShopButton");
    WaitFor(T::Shop);
    EXPECT_FALSE(OnScreen("RemoveAds")) << "the menu's button peeks out over the shop";
    EXPECT_FALSE(Marketing().CrossPromotionDisplayed());
    Tap("BackButton");
    WaitFor(T::MainMenu);
    EXPECT_TRUE(Marketing().RemoveAdsDisplayed());
    EXPECT_TRUE(Marketing().CrossPromotionDisplayed());

    const int asked = list.requestCount();
    Tap("PlayButton");
    EXPECT_FALSE(Marketing().RemoveAdsDisplayed());
    EXPECT_FALSE(Marketing().CrossPromotionDisplayed());
    EXPECT_TRUE(test::WallFramesUntil(
        engine, [&] { return list.requestCount() > asked; }, 10.0))
        << "no other game's icon was asked for";
}

}  // namespace
}  // namespace bs
