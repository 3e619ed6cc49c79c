/*
 * Tests the shop from a tap on a page to its effects on the record, the save file, the page texts,
 * the analytics and the hero. InteractItem is the single entry for a tap, and the item's state
 * decides the outcome: an item not owned is bought or refused, an owned one is put on, and the
 * worn one is left alone. Equipping copies the item's speeds to the hero in the scene. Expected
 * prices and speeds are read from the shop asset, so the tests follow its data.
 */
#include "platform/core/GameObject.h"
#include "platform/ui/TextLabel.h"
#include "ui/kit/UIScrollRectSnapScroll.h"
#include "ui/menus/UIShop.h"
#include "world/HeroTemplates.h"
#include "world/PlayerController.h"

#include "ProgressScreenFixture.h"
#include "ui/dialogs/UIInfo.h"

#include <stdexcept>

namespace bs::test {
namespace {

// The real shop (assets/data/shop_items.json: item 2 costs 50, item 3 100) opened from the menu,
// with the game's hero in the scene to wear what is equipped.
class UIShopTest : public ProgressScreenTest {
protected:
    // The hero is made in the initialiser list, so it is in the scene before the shop opens.
    UIShopTest() : hero(MakeHero(scene())->GetComponent<PlayerController>()) { Open(); }
    void Open() {
        Reach(T::Shop);
        Settle();
    }
    UIShop& shop = *ui->UIShop();
    UIScrollRectSnapScroll& Pager() const {
        UIScrollRectSnapScroll* pager = shop.SnapScroll();
        if (pager == nullptr) throw std::logic_error("no pager");
        return *pager;
    }
    PlayerController* hero;
    const ShopItemData& Item(int i) const { return assets->ShopItemAsset().Get(static_cast<ShopItemType>(i)); }
    // Fails by exception for both kinds of bad page: at() throws for an index outside the array,
    // and the null check covers an empty entry.
    const UIShopItem::Parts& Page(int i) const {
        const UIShopItem* item = shop.ShopItemArray().at(static_cast<std::size_t>(i)).get();
        if (item == nullptr) throw std::logic_error("no page");
        return item->ItemParts();
    }
    static const TextLabel& Label(const TextLabel* label) {
        if (label == nullptr) throw std::logic_error("no label");
        return *label;
    }
    std::string Info(int i) const { return Label(Page(i).itemInfoText).text(); }
    std::string Price(int i) const { return Label(Page(i).priceText).text(); }
    // Judges by the object around the price label, not by the label itself. A label without a
    // parent counts as not shown.
    bool PriceShown(int i) const {
        const Transform* group = Label(Page(i).priceText).transform().parent();
        return group != nullptr && group->gameObject().activeSelf();
    }
};

TEST_F(UIShopTest, EveryItemHasAPageAndOnlyTheFirstIsOwnedAndWornAtFirst) {
    ASSERT_EQ(static_cast<int>(shop.ShopItemArray().size()), assets->ShopItemAsset().Count());
    EXPECT_EQ(Info(0), "EQUIPPED");
    EXPECT_FALSE(PriceShown(0));
    EXPECT_EQ(Info(1), "TAP TO PURCHASE");
    EXPECT_TRUE(PriceShown(1));
    EXPECT_EQ(Price(1), std::to_string(Item(1).Price));
    EXPECT_EQ(analytics.Count("UIShop"), 1);
}

TEST_F(UIShopTest, ExactlyThePriceBuysTheItemAndLeavesNothingAndTheItemIsNotWornYet) {
    const int price = Item(1).Price;
    // The smallest balance that can buy: at a price of 50, 50 coins pass and leave 0.
    record().Coin = price;
    shop.InteractItem(1);
    EXPECT_EQ(record().Coin, 0);
    EXPECT_TRUE(record().OwnShopItemArray[1]);
    // Buying and wearing are separate taps, so the equipped index and the hero's speed must still
    // be those of item 0.
    EXPECT_EQ(record().CurrentEquippedShopItem, 0);
    EXPECT_EQ(Info(1), "TAP TO EQUIP");
    EXPECT_FALSE(PriceShown(1));
    EXPECT_EQ(hero->movementSpeed, Item(0).MovementSpeed);
    // Parsed while the shop is still open: a purchase is saved at once, without waiting for the
    // screen to close.
    const SaveGameData saved = SaveGameFile::Parse(FileText());
    EXPECT_TRUE(saved.OwnShopItemArray[1]);
    EXPECT_EQ(saved.Coin, 0);
    EXPECT_EQ(analytics.Count("UIShopItemBought"), 1);  // two owned, counting the first

    // The second purchase makes three owned items with the first one, and it is reported under a
    // different event name.
    record().Coin = Item(2).Price;
    shop.InteractItem(2);
    EXPECT_EQ(analytics.Count("UIShopItemMultipleBought"), 1);
    EXPECT_EQ(ui->ActiveUI(), T::Shop);
}

TEST_F(UIShopTest, OneCoinTooFewShowsTheNoticeAndChangesNothing) {
    record().Coin = Item(1).Price - 1;
    // Brings the file level with the record before the snapshot, so the whole text can be compared
    // after the refused purchase.
    save->SaveGame();
    const std::string before = FileText();
    shop.InteractItem(1);
    EXPECT_EQ(ui->ActiveUI(), T::Info);
    const UIInfo* info = ui->UIInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(Label(info->Title()).text(), "<b>Purchase</b>");
    EXPECT_EQ(Label(info->Message()).text(), "Purchase failed, not enough <#FFFFFFFF>coins</color>.");
    EXPECT_EQ(record().Coin, Item(1).Price - 1);
    EXPECT_FALSE(record().OwnShopItemArray[1]);
    EXPECT_EQ(FileText(), before);
    EXPECT_EQ(analytics.Count("UIShopItemBought"), 0);
}

TEST_F(UIShopTest, EquippingAnOwnedItemDressesTheHeroAndTappingTheWornOneSavesNothing) {
    // Ownership is set directly, so the tap goes straight to equipping and no coins are involved.
    record().OwnShopItemArray[3] = true;
    shop.InteractItem(3);
    EXPECT_EQ(record().CurrentEquippedShopItem, 3);
    EXPECT_EQ(Info(3), "EQUIPPED");
    // Two pages change with one tap: the item taken off must offer itself again.
    EXPECT_EQ(Info(0), "TAP TO EQUIP");
    EXPECT_FLOAT_EQ(hero->movementSpeed, Item(3).MovementSpeed);
    EXPECT_FLOAT_EQ(hero->turnRate, Item(3).TurnSpeed);
    EXPECT_EQ(SaveGameFile::Parse(FileText()).CurrentEquippedShopItem, 3);

    record().Coin = 7;  // changed in memory only: a save now would write it
    const std::string before = FileText();
    shop.InteractItem(3);
    EXPECT_EQ(FileText(), before);
}

TEST_F(UIShopTest, AnItemWornButNotOwnedIsTakenOffForTheFirst) {
    record().CurrentEquippedShopItem = 4;  // an edited file: worn, never bought
    // Applies the equipped index from the record. As item 4 is not owned, it falls back to item 0
    // and corrects the record, the page texts and the hero together.
    shop.EquipShopItem();
    EXPECT_EQ(record().CurrentEquippedShopItem, 0);
    EXPECT_EQ(Info(4), "TAP TO PURCHASE");
    EXPECT_EQ(Info(0), "EQUIPPED");
    EXPECT_FLOAT_EQ(hero->movementSpeed, Item(0).MovementSpeed);
    // A tap on an item not owned buys (or is refused), it never equips.
    record().Coin = 0;
    // With no coins the tap cannot buy, so item 4 must end up neither owned nor worn.
    shop.InteractItem(4);
    EXPECT_EQ(record().CurrentEquippedShopItem, 0);
    EXPECT_FALSE(record().OwnShopItemArray[4]);
    // A page past the shop's items has nothing to sell.
    shop.InteractItem(assets->ShopItemAsset().Count());
    // Count() and -1 are the nearest indexes outside the valid range of 0 to Count() - 1, and both
    // must be ignored.
    shop.InteractItem(-1);
    EXPECT_EQ(record().CurrentEquippedShopItem, 0);
}

TEST_F(UIShopTest, ClosingTheShopReturnsTheListToItsFirstPage) {
    Pager().SetPage(3);
    Settle();
    // Stops the test if the pager never left page 0, since the final check would then pass without
    // proving anything.
    ASSERT_EQ(Pager().CurrentPage(), 3);
    ui->UIHide();
    Settle();
    EXPECT_EQ(Pager().CurrentPage(), 0);
}

TEST_F(UIShopTest, AResetClearsMissionsAndShopAndTheHeroWearsTheFirstItemAgain) {
    record().OwnShopItemArray[2] = true;
    record().OwnShopItemArray[5] = true;
    shop.InteractItem(5);
    // Makes sure the hero really wears item 5 first; otherwise its return to item 0's speed would
    // show nothing.
    ASSERT_FLOAT_EQ(hero->movementSpeed, Item(5).MovementSpeed);
    record().MissionCounterArray[0] = 3;
    record().MissionClaimedCounterArray[0] = 1;
    missions.SetMission(MissionController::MissionType::Mission4);
    record().AdsEnabled = false;

    game->ResetProgress();
    const SaveGameData saved = SaveGameFile::Parse(FileText());
    // The same checks run on the live record and on the parsed file, so a reset that stayed in
    // memory would fail on the second round.
    const SaveGameData* both[] = {&record(), &saved};
    for (const SaveGameData* d : both) {
        EXPECT_EQ(d->CurrentEquippedShopItem, 0);
        EXPECT_TRUE(d->OwnShopItemArray[0]);
        // Together with the check that entry 0 is owned, a count of one means that items 2 and 5
        // are gone.
        EXPECT_EQ(std::count(d->OwnShopItemArray.begin(), d->OwnShopItemArray.end(), true), 1);
        EXPECT_EQ(d->CurrentMissionType, MissionController::MissionType::Mission1);
        EXPECT_EQ(d->MissionCounterArray[0], 0);
        EXPECT_EQ(d->MissionClaimedCounterArray[0], 0);
        EXPECT_FALSE(d->AdsEnabled);  // a bought removal of ads stays
    }
    // The mission controller and the hero hold their own copies of this state, so a reset record
    // alone would not be enough.
    EXPECT_EQ(missions.CurrentMissionType(), MissionController::MissionType::Mission1);
    EXPECT_FLOAT_EQ(hero->movementSpeed, Item(0).MovementSpeed);
}

}  // namespace
}  // namespace bs::test
