// Buying a coin pack as a player does: a tap on the pack's BUY in the coin shop, a tap on the
// store's own question, and what reaches the disk in which order.
#include "services/CoinShopFixture.h"
#include "ui/dialogs/UIInfo.h"

#include <gmock/gmock.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

namespace bs {
namespace {

using ::testing::IsEmpty;
using ::testing::SizeIs;
using T = UIType;

class CoinPackPurchaseTest : public test::CoinShopTest {
protected:
    ~CoinPackPurchaseTest() override {
        FileSystem::SetFaultHook({});
        SaveGameController::SetBackgroundWrites(false);
    }
};

// The coins are on disk, in the same save as the transaction, before the store hears that the
// sale is complete; a slow disk keeps the sale pending for as long as it takes.
TEST_F(CoinPackPurchaseTest, ThePackIsPaidOnDiskBeforeTheStoreIsToldItIsComplete) {
    WaitFor(T::IAPShop);
    const int coins = save->SaveGameData().Coin;
    TapBuy(kLargePack);
    TapQuestion("Buy");
    RunFor(0.5, kDt);
    EXPECT_EQ(save->SaveGameData().Coin, coins + 2000);
    EXPECT_EQ(SavedRecord().Coin, coins + 2000);
    ASSERT_THAT(SavedRecord().CreditedPurchaseList, SizeIs(1));
    EXPECT_THAT(Ledger().pending, IsEmpty());

    // The next sale meets a disk that holds every write of the save until it is let go.
    SaveGameController::SetBackgroundWrites(true);
    TapBuy(kLargePack);
    std::atomic<bool> held{true};
    FileSystem::SetFaultHook([&held](std::string_view path, std::string_view) {
        while (held && path.find("GameData.dat") != std::string_view::npos)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return 0;
    });
    TapQuestion("Buy");
    RunFor(0.5, kDt);
    EXPECT_EQ(save->SaveGameData().Coin, coins + 4000);  // the player sees them at once
    EXPECT_EQ(SavedRecord().Coin, coins + 2000);
    ASSERT_THAT(Ledger().pending, SizeIs(1));  // charged, not complete
    const std::string transaction = Ledger().pending[0].transaction;
    held = false;
    save->FlushSaves();
    RunFor(0.2, kDt);
    FileSystem::SetFaultHook({});
    EXPECT_EQ(SavedRecord().Coin, coins + 4000);
    EXPECT_EQ(SavedRecord().CreditedPurchaseList.front(), transaction);
    EXPECT_THAT(Ledger().pending, IsEmpty());
}

// A save that cannot be written refuses the purchase before the store's question, so no money is
// taken, and says so; once the disk takes writes again the same tap buys.
TEST_F(CoinPackPurchaseTest, ASaveThatCannotBeWrittenRefusesThePurchaseWithANotice) {
    WaitFor(T::IAPShop);
    const int coins = save->SaveGameData().Coin;
    FileSystem::SetFaultHook([](std::string_view path, std::string_view operation) {
        return path.find("GameData.dat") != std::string_view::npos && operation == "write" ? ENOSPC : 0;
    });
    TapBuy(kLargePack);
    EXPECT_FALSE(Store().ConfirmationShowing());
    WaitFor(T::Info);
    EXPECT_EQ(UI().UIInfo()->Info(), UIInfo::InfoType::PurchaseRefusedNoSave);
    EXPECT_THAT(Ledger().pending, IsEmpty());
    EXPECT_EQ(save->SaveGameData().Coin, coins);

    FileSystem::SetFaultHook({});
    Tap("OkButton");
    WaitFor(T::IAPShop);
    TapBuy(kLargePack);
    TapQuestion("Buy");
    RunFor(0.5, kDt);
    EXPECT_EQ(SavedRecord().Coin, coins + 2000);
}

}  // namespace
}  // namespace bs
