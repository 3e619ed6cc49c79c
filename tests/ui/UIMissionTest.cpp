#include "platform/core/GameObject.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/TextLabel.h"
#include "ui/menus/UIMission.h"

#include "ProgressScreenFixture.h"

#include <stdexcept>
#include <vector>

namespace bs::test {
namespace {

using MT = MissionController::MissionType;
using Anim = UIMission::CoinAnimationType;

// The real mission screen, opened from the menu, with the first missions of the game's ladder
// (room 3, 5, 7, ...) done as far as each test needs.
class UIMissionTest : public ProgressScreenTest {
protected:
    // Bound while the fixture is being constructed, so the base class must already have created ui
    // and its mission screen.
    UIMission& screen = *ui->UIMission();

    /// Missions before `current` are full; `current` is the one being worked on.
    void Complete(int current) {
        // The index is zero-based: Complete(1) fills Mission1 and makes Mission2 the current one,
        // and Complete(0) fills nothing.
        for (int i = 0; i < current; ++i) {
            MissionData& d = assets->MissionAsset().Get(static_cast<MT>(i));
            d.CurrentCounter = d.MaxCounter;
            // The counter is kept in the mission asset and in the saved record. Both are written
            // so that the two agree whichever one is read.
            record().MissionCounterArray[static_cast<std::size_t>(i)] = d.MaxCounter;
        }
        missions.SetMission(static_cast<MT>(current));
    }
    void Open() {
        Reach(T::Mission);
        Settle();
    }
    UIMissionCard& Card(int i) {
        UIMissionCard* card = screen.Card(i);
        // Throws because a fatal gtest assertion cannot be used in a function that returns a
        // value. The test then fails with the card's index instead of dereferencing null.
        if (card == nullptr) throw std::logic_error("no card " + std::to_string(i));
        return *card;
    }
    ScrollRect& List() {
        ScrollRect* list = screen.MissionScrollRect();
        if (list == nullptr) throw std::logic_error("no mission list");
        return *list;
    }
    // Looks at the object's own flag and not at its parents'. A missing object counts as inactive,
    // so an expectation of false also passes when the part does not exist.
    bool Active(GameObject* g) const { return g != nullptr && g->activeSelf(); }
    std::string RewardText(int i) { return std::string(Card(i).CardParts().coinRewardText->text()); }
};

TEST_F(UIMissionTest, AClaimPaysAtOnceAndEndsAfterItsAnimationWithScreenHidingBack) {
    const struct {
        const char* what;
        Anim animation;
        int reward;
        // Time from the claim until the back action returns. For the slide, 20 coins have 19 gaps
        // of 0.025 s, which is 0.475 s, and a further 0.4 s makes 0.875 s. For the rise, 7 gaps of
        // 0.05 s plus 0.4 / 3 s make about 0.483 s.
        double seconds;
        // Coins in the air, which need not equal the reward: 50 coins slide as 20, 8 coins rise as
        // 8, and the text animation sends none.
        int flying;
    } cases[] = {
        {"5 coins, text only", Anim::OnlyText, 5, 0.65, 0},
        {"100 coins, text only", Anim::OnlyText, 100, 1.0, 0},
        {"50 coins sliding: 20 coins 0.025 s apart", Anim::SlideToCoinIcon, 50, 0.875, 20},
        {"8 coins rising", Anim::RisingCoin, 8, 0.4 / 3.0 + 0.05 * 7, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Complete(1);
        // Every case claims Mission1 again, so the claim left by the case before has to be erased.
        record().MissionClaimedCounterArray.fill(0);
        assets->MissionAsset().Get(MT::Mission1).RewardAmount = c.reward;
        screen.coinAnimationType = c.animation;
        Open();
        Card(0).OnStart();  // takes the screen's animation again, as at its first frame
        const int before = record().Coin;
        Card(0).ClaimReward();
        // Checked before any frame runs: the money does not wait for the animation.
        EXPECT_EQ(record().Coin, before + c.reward);
        EXPECT_EQ(record().MissionClaimedCounterArray[0], 1);
        EXPECT_FALSE(ui->UIHideEnabled());
        EXPECT_FALSE(List().enabled());
        EXPECT_EQ(screen.CoinsOut(), c.flying);
        const double took = TimeUntil([this] { return ui->UIHideEnabled(); });
        // Allows one and a half steps of 1/240 s, about 0.006 s, since the end can only be noticed
        // on a frame.
        EXPECT_NEAR(took, c.seconds, 1.5 / 240.0);
        EXPECT_EQ(screen.CoinsOut(), 0);
        EXPECT_TRUE(List().enabled());
        EXPECT_TRUE(Active(Card(0).CardParts().claimedTextObject));
        EXPECT_FALSE(Active(Card(0).CardParts().rewardContainerObject));
        // Saved with the claim, and the balance there too.
        const SaveGameData saved = SaveGameFile::Parse(FileText());
        // Compared with the file parsed anew, not with the live record, which would match even if
        // nothing had been written.
        EXPECT_EQ(saved.MissionClaimedCounterArray[0], 1);
        EXPECT_EQ(saved.Coin, before + c.reward);
        BackToLaunch();
    }
    // Counted over the whole loop: one event for each of the four cases.
    EXPECT_EQ(analytics.Count("UIMissionClaimed"), 4);
}

TEST_F(UIMissionTest, TheRewardCountsDownToZeroWithDigitGroups) {
    Complete(1);
    assets->MissionAsset().Get(MT::Mission1).RewardAmount = 2500;
    screen.coinAnimationType = Anim::OnlyText;
    Open();
    Card(0).OnStart();
    Card(0).ClaimReward();
    Frames(1, 1.0f / 240.0f);
    // Compares where the comma stands, index 1 in "2,500". One frame into the countdown the number
    // still has four digits, so a text without digit groups would give npos and fail.
    EXPECT_EQ(RewardText(0).find(','), std::string("2,500").find(',')) << RewardText(0);
    TimeUntil([this] { return ui->UIHideEnabled(); }, 10.0);
    EXPECT_EQ(RewardText(0), "0");
}

TEST_F(UIMissionTest, NoClaimRunsWhereItMayNot) {
    Complete(2);  // Mission1 and Mission2 full, Mission3 at 0 of 7
    screen.coinAnimationType = Anim::SlideToCoinIcon;
    Open();
    const int coins = record().Coin;

    // While one claim plays, another full card does nothing.
    Card(0).ClaimReward();
    ASSERT_EQ(record().MissionClaimedCounterArray[0], 1);
    // Card 1 is full and would pay on its own. Only the claim still running on card 0 stops it.
    Card(1).ClaimReward();
    EXPECT_EQ(record().MissionClaimedCounterArray[1], 0);
    // Waits for the first claim to end, or the refusals below could be put down to it and not to
    // the cards' own state.
    TimeUntil([this] { return ui->UIHideEnabled(); });

    // A claimed card, a locked card and the incomplete current card pay nothing.
    const int paid = record().Coin;
    EXPECT_GT(paid, coins);
    Card(0).ClaimReward();
    Card(3).ClaimReward();
    Card(2).ClaimReward();
    EXPECT_EQ(record().Coin, paid);
    // A refused claim must not switch the back action off, as no animation would follow to switch
    // it on again.
    EXPECT_TRUE(ui->UIHideEnabled());
    EXPECT_EQ(record().MissionClaimedCounterArray[2], 0);
}

TEST_F(UIMissionTest, TheIncompleteFlashPlaysOnceThroughAndASecondTapDoesNotRestartIt) {
    // No mission is completed here, so card 0 is the current, unfinished one, and claiming it
    // flashes the text.
    Open();
    TextLabel& flash = *Card(0).CardParts().incompleteText;
    EXPECT_EQ(flash.color().a, 0.0f);
    Card(0).ClaimReward();
    RunFor(0.15);
    const float rising = flash.color().a;
    EXPECT_GT(rising, 0.3f);
    Card(0).ClaimReward();  // in the middle of the flash
    RunFor(0.03);
    // A restart would have dropped the alpha back to the beginning of the flash. A value above the
    // earlier one shows that the first flash went on.
    EXPECT_GT(flash.color().a, rising);
    RunFor(1.0);
    EXPECT_EQ(flash.color().a, 0.0f);
    Card(0).ClaimReward();  // over: a new flash
    RunFor(0.15);
    EXPECT_GT(flash.color().a, 0.3f);
}

TEST_F(UIMissionTest, ACardWhoseMiddleIsOutsideTheListCannotBeClaimed) {
    // Fills missions 0 to 11, so card 10 is claimable in every respect but its position in the
    // list.
    Complete(12);
    Open();
    EXPECT_TRUE(Card(0).InView());
    ASSERT_FALSE(Card(10).InView());  // below the list's bottom edge
    Card(10).ClaimReward();
    EXPECT_EQ(record().MissionClaimedCounterArray[10], 0);
    EXPECT_TRUE(ui->UIHideEnabled());
}

TEST_F(UIMissionTest, TheNextLockedCardTellsHowToUnlockItAndLaterOnesShowThePadlock) {
    // Gives one card in each state: 0 is claimable, 1 is current, 2 is the next locked one and 3
    // is a later one.
    Complete(1);
    Open();
    const auto& open = Card(0).CardParts();
    EXPECT_FALSE(Active(open.lockedBackgroundObject));
    EXPECT_TRUE(Active(open.tapToClaimTextObject));
    const auto& current = Card(1).CardParts();
    EXPECT_FALSE(Active(current.lockedBackgroundObject));
    EXPECT_FALSE(Active(current.tapToClaimTextObject));
    // The second mission of the ladder needs 5 and has no progress yet.
    EXPECT_EQ(std::string(current.counterText->text()), "0/5");
    const auto& next = Card(2).CardParts();
    EXPECT_TRUE(Active(next.lockedBackgroundObject));
    EXPECT_TRUE(Active(next.lockedInfoTextObject));
    EXPECT_FALSE(Active(next.lockedImageObject));
    const auto& later = Card(3).CardParts();
    EXPECT_TRUE(Active(later.lockedImageObject));
    EXPECT_FALSE(Active(later.lockedInfoTextObject));
    // Every card of the ladder (it ends with Mission50) is there.
    EXPECT_EQ(screen.MissionArray().size(), static_cast<std::size_t>(kMissionCount));
    EXPECT_TRUE(Card(kMissionCount - 1).gameObject().activeSelf());
    EXPECT_EQ(analytics.Count("UIMission"), 1);
}

TEST_F(UIMissionTest, CardsAfterTheLastMissionOfTheLadderAreNeverShown) {
    missions.SetLastMissionType(MT::Mission5);
    Open();
    // Mission5 has index 4, so cards 0 to 4 are shown. The cards after it still exist but are
    // inactive.
    for (int i = 0; i < kMissionCount; ++i) EXPECT_EQ(Card(i).gameObject().activeSelf(), i <= 4) << i;
}

TEST_F(UIMissionTest, ClosingScrollsBackToTheTopAndReturnsTheFlyingCoins) {
    Complete(1);
    Open();
    Card(0).ClaimReward();
    // The animation type is not set in this test, so this makes sure that coins really are in
    // flight before the screen closes.
    ASSERT_GT(screen.CoinsOut(), 0);
    List().SetNormalizedPosition({0.0f, 0.3f});
    screen.Hide(true);  // directly: the back action is refused during a claim
    EXPECT_EQ(screen.CoinsOut(), 0);
    // 1 is the top of the list, so the scroll to 0.3 above has been undone.
    EXPECT_NEAR(List().verticalNormalizedPosition(), 1.0f, 1e-4f);
}

// The finished last mission of the ladder: a later, shorter run never lowers its full counter, and
// its reward is still there to claim on the missions screen.
TEST_F(UIMissionTest, TheFullLastMissionKeepsItsCounterThroughShorterRunsAndStaysClaimable) {
    // The game's own ladder counts every run's rooms (the screen walks switch that off).
    std::vector<MT> all;
    for (int i = 0; i < kMissionCount; ++i) all.push_back(static_cast<MT>(i));
    missions.SetScoreMissionTypeGroupList(all);
    Complete(kMissionCount - 1);
    const MissionData& last = assets->MissionAsset().Get(MT::Mission50);
    const int full = last.MaxCounter;
    auto counter = [this] { return record().MissionCounterArray[static_cast<std::size_t>(MT::Mission50)]; };
    // One run from the menu that climbs to room `rooms` and is left through the pause screen.
    auto climb = [this](int rooms) {
        ui->DisplayUIMainMenu();
        ui->DisplayUIGame();
        PlayPastTheStart();
        for (int room = 2; room <= rooms; ++room) game->AddScore(1, 0.0f);
        ui->DisplayUIPause();
        ui->DisplayUIMainMenu();
        Settle();
    };
    climb(full + 2);
    ASSERT_EQ(counter(), full);
    ASSERT_TRUE(missions.MissionsComplete());
    for (const int rooms : {1, 2, full - 1}) {
        SCOPED_TRACE(rooms);
        climb(rooms);
        EXPECT_EQ(counter(), full);
        EXPECT_EQ(last.CurrentCounter, full);
        EXPECT_EQ(missions.CurrentMissionType(), MT::Mission50);
        EXPECT_TRUE(missions.MissionsComplete());
    }

    record().MissionClaimedCounterArray.fill(1);
    record().MissionClaimedCounterArray[static_cast<std::size_t>(MT::Mission50)] = 0;
    ui->DisplayUIMission();
    Settle();
    List().SetVerticalNormalizedPosition(0.0f);  // scrolled down to the last card
    Settle();
    UIMissionCard& card = Card(kMissionCount - 1);
    EXPECT_TRUE(Active(card.CardParts().tapToClaimTextObject));
    const int before = record().Coin;
    card.ClaimReward();
    EXPECT_EQ(record().Coin, before + last.RewardAmount);
    EXPECT_EQ(record().MissionClaimedCounterArray[static_cast<std::size_t>(MT::Mission50)], 1);
}

}  // namespace
}  // namespace bs::test
