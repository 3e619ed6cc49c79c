// A purchase in the shop is one step: whatever goes wrong around the tap, the item is paid and
// owned, or neither, both in memory and in the save file.
#include "PlayerTestSteps.h"
#include "platform/app/FileSystem.h"
#include "progress/AssetController.h"
#include "progress/GameController.h"
#include "progress/SaveGameFile.h"
#include "support/Need.h"
#include "ui/menus/UIShop.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <stdexcept>
#include <string>

namespace bs {
namespace {

constexpr int kItem = 1;  // the second page: the first item is everyone's

class ShopPurchaseTest : public test::PlayerSteps {
protected:
    ShopPurchaseTest() : PlayerSteps({.pressPlay = false, .build = Application::BuildKind::QA}) {
        // What a case wants done while the bank tells its listeners about the purchase.
        GameController::Get().AddCoinListener([this](float) {
            if (duringPayment) duringPayment();
            return true;
        });
        Tap("ShopButton");
        WaitFor(T::Shop);
        Tap("NextPage");
        RunFor(0.8, kDt);
    }
    ~ShopPurchaseTest() override { FileSystem::SetFaultHook({}); }

    int Price() const { return AssetController::Get().ShopItemAsset().Get(static_cast<ShopItemType>(kItem)).Price; }
    /// The item's page, tapped in its middle as a finger would.
    void TapTheItem() {
        UIShop& shop = test::Need(UIShop::Instance);
        TapOn(test::Need(shop.ShopItemArray().at(kItem).get()).gameObject());
    }
    SaveGameData Saved() {
        save->FlushSaves();
        return SaveGameFile::Parse(
            FileSystem::ReadAllText(SaveGameController::SaveFilePath(), SaveGameFile::kMaxFileBytes).value_or(""));
    }
    /// The item owned exactly when its price was taken from `purse`.
    static void ExpectPaidAndOwnedOrNeither(const SaveGameData& d, int purse, int price, const char* where) {
        const bool owned = d.OwnShopItemArray[kItem];
        EXPECT_EQ(d.Coin, owned ? purse - price : purse) << where << ": owned " << owned;
    }

    std::function<void()> duringPayment;
};

TEST_F(ShopPurchaseTest, APurchaseIsPaidAndOwnedOrNeitherWhateverHappensAroundTheTap) {
    struct Case {
        const char* name;
        int purseAbovePrice;  // the coins in the bank, less the price
        bool ownedBefore;
        bool diskFull;
        std::function<void(ShopPurchaseTest&)> duringPayment;
        bool ownedAfter;
    };
    const std::vector<Case> cases = {
        {"exactly the price", 0, false, false, {}, true},
        {"one coin short", -1, false, false, {}, false},
        {"already owned", 10, true, false, {}, true},
        {"the disk is full", 5, false, true, {}, true},
        {"a coin listener throws", 5, false, false, [](ShopPurchaseTest&) { throw std::runtime_error("a label broke"); }, true},
        {"a coin listener takes the shop down", 5, false, false,
         [](ShopPurchaseTest&) { Destroy(&test::Need(UIShop::Instance).gameObject()); }, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SaveGameData& d = save->SaveGameData();
        const int price = Price();
        const int purse = price + k.purseAbovePrice;
        d.OwnShopItemArray[kItem] = k.ownedBefore;
        d.CurrentEquippedShopItem = 0;
        d.Coin = purse;
        save->SaveGame();
        const SaveGameData before = Saved();
        if (k.diskFull) {
            FileSystem::SetFaultHook([](std::string_view, std::string_view op) { return op == "write" ? ENOSPC : 0; });
        }
        duringPayment = k.duringPayment ? std::function<void()>([this, &k] { k.duringPayment(*this); }) : std::function<void()>();
        const int paidFor = k.ownedBefore ? 0 : price;
        try {
            TapTheItem();
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "a label broke");
        }
        duringPayment = {};
        EXPECT_EQ(d.OwnShopItemArray[kItem], k.ownedAfter);
        EXPECT_EQ(d.Coin, k.ownedAfter && !k.ownedBefore ? purse - paidFor : purse);
        ExpectPaidAndOwnedOrNeither(d, k.ownedBefore ? purse + price : purse, price, "in memory");
        const SaveGameData onDisk = Saved();
        if (k.diskFull) {
            // The write failed: the file still holds the shop as it was, which is whole too.
            EXPECT_EQ(onDisk.Coin, before.Coin);
            EXPECT_EQ(onDisk.OwnShopItemArray[kItem], before.OwnShopItemArray[kItem]);
            FileSystem::SetFaultHook({});
            save->SaveGame();
        }
        ExpectPaidAndOwnedOrNeither(Saved(), k.ownedBefore ? purse + price : purse, price, "on disk");
        EXPECT_EQ(Saved().OwnShopItemArray[kItem], k.ownedAfter);
        // A short purse is told why nothing was bought, a full disk that the progress is not kept.
        if (k.purseAbovePrice < 0 || k.diskFull) {
            WaitFor(T::Info);
            Tap("OkButton");
            WaitFor(T::Shop);
        }
    }
}

}  // namespace
}  // namespace bs
