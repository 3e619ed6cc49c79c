/*
 * Checks how IAPController sets up, buys, credits and restores in-app purchases. Most tests put a
 * recording store in place of PurchaseService: Setup passes it the product list, Ready answers
 * back, a buy leaves only a line in its call log, and Sell plays the store handing over a paid
 * product. Credit lands in the save, and completion reaches the store on a later frame. The save's
 * age range and the fixture's global overrides steer each case, so the age has to be set before
 * Setup. The last test runs the same road through DesktopPurchaseService and its confirmation
 * buttons.
 */
#include "platform/app/Application.h"
#include "platform/app/FileSystem.h"
#include "platform/app/Network.h"
#include "platform/core/GameObject.h"
#include "platform/services/DesktopPurchaseService.h"
#include "platform/services/PurchaseConfirmation.h"
#include "platform/services/PurchaseService.h"
#include "platform/ui/Button.h"
#include "progress/GameController.h"
#include "progress/SaveGameController.h"
#include "progress/SaveGameFile.h"
#include "services/IAPController.h"
#include "support/TempDir.h"
#include "ui/ScreenFixture.h"
#include "ui/dialogs/UIInfo.h"
#include "ui/kit/UIAction.h"
#include "ui/kit/UIScreens.h"
#include "ui/menus/UIIAPShop.h"

#include <gmock/gmock.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace bs {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Age = AgeRangeType;
using Pack = IAPController::CurrencyProductType;

/// A store that writes down every call made to it and answers only when told.
struct RecordingStore : PurchaseService, StoreController, ExtensionProvider, AppleExtensions {
    // One line per recorded call, in order, made of a verb and the product ids. FindProduct,
    // RemoveListener and GetAppleExtensions leave no line, so an expectation lists only what the
    // controller asked for.
    std::vector<std::string> calls;
    // Rebuilt by Initialize in the builder's order. With the default packs, index 0 is the
    // remove-ads product and indexes 1 to 3 are the packs; tests rely on those places.
    std::vector<Product> products;
    // Not owned, and null until Initialize runs. Ready and Sell use it unchecked, so call them
    // only after a Setup that reached the store.
    PurchaseListener* listener = nullptr;

    // Does not answer the listener. Readiness waits for Ready, which lets a test look at the
    // controller between the two.
    void Initialize(PurchaseListener& l, const ConfigurationBuilder& builder) override {
        listener = &l;
        std::string line = "initialize";
        products.clear();
        for (const ProductDefinition& d : builder.products()) {
            line += " " + d.id + (d.type == ProductType::NonConsumable ? "(non-consumable)" : "");
            products.push_back(Product{d, true, {}});
        }
        calls.push_back(line);
    }
    void RemoveListener(PurchaseListener& l) override {
        // Compares addresses, so a listener that was already replaced cannot unhook its successor.
        if (listener == &l) listener = nullptr;
    }
    // The result points into products, so it is good only until that vector is next changed or
    // refilled.
    const Product* FindProduct(std::string_view id) const override {
        for (const Product& p : products) {
            if (p.definition.id == id) return &p;
        }
        return nullptr;
    }
    // Only noted: no ProcessPurchase or failure follows. A test that wants the sale to go through
    // plays it with Sell.
    void InitiatePurchase(const Product& p) override { calls.push_back("purchase " + p.definition.id); }
    void ConfirmPendingPurchase(const Product& p) override { calls.push_back("complete " + p.definition.id); }
    AppleExtensions* GetAppleExtensions() override { return this; }
    // The callback is dropped, so no test here sees a restore finish; restored products are played
    // with Sell.
    void RestoreTransactions(std::function<void(bool)>) override { calls.push_back("restore"); }

    // One object plays both the store controller and the extension provider, hence itself twice.
    void Ready() { listener->OnInitialized(*this, *this); }
    // Builds the product from the two strings without looking in products, so ids the store never
    // listed can be sold too. An empty transaction stands for a store that gives none.
    PurchaseProcessingResult Sell(const std::string& id, const std::string& transaction = {}) {
        Product p;
        p.definition.id = id;
        p.transactionID = transaction;
        return listener->ProcessPurchase(p);
    }
};

class IAPControllerTest : public test::ScreenTest {
protected:
    IAPControllerTest() { PurchaseService::SetCurrent(&store); }
    // These settings are global and would leak into the next test. The body runs before the store
    // member is destroyed, so PurchaseService is never left pointing at a dead store.
    ~IAPControllerTest() override {
        FileSystem::SetFaultHook({});
        PurchaseService::SetCurrent(nullptr);
        Application::SetPlatform(Application::RuntimePlatform::Android);
        Network::SetReachabilityOverride(std::nullopt);
    }
    IAPController& iap() { return *IAPController::Instance; }
    // Changes the save in memory only; nothing is written to disk here.
    void SetAge(Age age) { save->SaveGameData().AgeRangeType = age; }
    /// Set up and told ready by the store, as the age gate leaves it.
    void Ready() {
        // Must come before Setup: for a player under thirteen Setup never calls Initialize, and
        // Ready would then go through a null listener.
        SetAge(Age::EighteenAndOlder);
        iap().Setup();
        store.Ready();
        // Drops the initialize line, so tests count calls from an empty log.
        store.calls.clear();
    }
    // Reads the file afresh, to tell what is on disk from what is only in memory. An unreadable
    // file is parsed as empty text.
    SaveGameData Saved() const {
        return SaveGameFile::Parse(FileSystem::ReadAllText(SaveGameController::SaveFilePath(), 1 << 20).value_or(""));
    }
    RecordingStore store;
};

TEST_F(IAPControllerTest, ProductIdsCarryTheProductNameAndThePacksPlaceNotItsKey) {
    EXPECT_EQ(IAPController::ProductIdName(), "bladespire");
    SetAge(Age::ThirteenToSeventeen);
    iap().Setup();
    ASSERT_EQ(store.calls.size(), 1u);
    EXPECT_EQ(store.calls[0],
              "initialize remove_ads_bladespire(non-consumable) currencyproduct1_bladespire "
              "currencyproduct2_bladespire currencyproduct3_bladespire");
    EXPECT_FALSE(iap().IsInitialized());  // until the store says so
    store.Ready();
    EXPECT_TRUE(iap().IsInitialized());
    iap().Setup();  // a later set-up does not initialise twice
    EXPECT_EQ(store.calls.size(), 1u);

    IAPProductData only;
    only.Amount = 40;
    only.Product = ProductType::NonConsumable;
    // The same key twice: the expected line holds a single pack, non-consumable like the first
    // entry, so the second is ignored. Its id ends in 1 because it is first in the list, although
    // its key is CurrencyProduct3.
    iap().SetCurrencyProducts({{Pack::CurrencyProduct3, only}, {Pack::CurrencyProduct3, IAPProductData{}}});
    store.listener = nullptr;
    IAPController::Instance->OnDestroy();  // forget the store, as a fresh start would
    iap().Setup();
    EXPECT_EQ(store.calls.back(), "initialize remove_ads_bladespire(non-consumable) currencyproduct1_bladespire(non-consumable)");
    EXPECT_EQ(iap().CurrencyProduct(Pack::CurrencyProduct3)->ID, "currencyproduct1_bladespire");
    // Lookup goes by key, not by id: currencyproduct1_bladespire exists, but no entry has the key
    // CurrencyProduct1.
    EXPECT_EQ(iap().CurrencyProduct(Pack::CurrencyProduct1), nullptr);
}

TEST_F(IAPControllerTest, APlayerUnderThirteenNeverReachesTheStore) {
    SetAge(Age::YoungerThanThirteen);
    // Restoring reaches the store only on iPhone. On another platform the restore below would stay
    // silent whatever the age.
    Application::SetPlatform(Application::RuntimePlatform::IPhonePlayer);
    iap().Setup();
    iap().BuyNoAdsProduct();
    iap().BuyCurrencyProduct(Pack::CurrencyProduct1);
    iap().RestorePurchases();
    EXPECT_THAT(store.calls, IsEmpty());
    EXPECT_FALSE(iap().IsInitialized());

    // Set up while older, then the answer changes: the ready store is not used either.
    Ready();
    // The age is read at each call, not remembered from Setup, so a controller that was ready
    // stops being so.
    SetAge(Age::YoungerThanThirteen);
    EXPECT_FALSE(iap().IsInitialized());
    iap().BuyNoAdsProduct();
    iap().BuyCurrencyProduct(Pack::CurrencyProduct2);
    iap().RestorePurchases();
    iap().Setup();
    EXPECT_THAT(store.calls, IsEmpty());
}

TEST_F(IAPControllerTest, BuyingStartsOnlyWhenReadyAndForAListedProduct) {
    SetAge(Age::EighteenAndOlder);
    iap().Setup();
    store.calls.clear();
    iap().BuyNoAdsProduct();  // not ready yet
    EXPECT_THAT(store.calls, IsEmpty());
    store.Ready();
    iap().BuyNoAdsProduct();
    iap().BuyCurrencyProduct(Pack::CurrencyProduct2);
    // Index 1 is currencyproduct1, since remove-ads comes first. The product is still found but
    // may not be bought.
    store.products[1].availableToPurchase = false;
    iap().BuyCurrencyProduct(Pack::CurrencyProduct1);
    store.products.pop_back();  // the store no longer lists pack 3
    iap().BuyCurrencyProduct(Pack::CurrencyProduct3);
    EXPECT_THAT(store.calls, ElementsAre("purchase remove_ads_bladespire", "purchase currencyproduct2_bladespire"));
}

// Every sale is answered Pending and completed with the store only at the frame after the save
// that holds it is on disk; one the store hands over again pays nothing more.
TEST_F(IAPControllerTest, APurchasePaysWhatItSellsOnceAndIsCompletedOnceSaved) {
    Ready();
    const int coins = save->SaveGameData().Coin;
    struct Sale {
        const char* id;
        const char* transaction;
        int pays;
    };
    const Sale sales[] = {
        {"currencyproduct2_bladespire", "t-1", 750},
        {"currencyproduct2_bladespire", "t-1", 0},  // handed over again: paid already
        {"currencyproduct3_bladespire", "t-2", 2000},
        {"currencyproduct9_bladespire", "t-3", 0},  // nobody sells it
        {"REMOVE_ADS_BLADESPIRE", "t-4", 0},        // ids compare exactly
        {"currencyproduct1_bladespire", "", 250},   // a store without transaction ids
    };
    // Adds up to coins + 750 + 0 + 2000 + 0 + 0 + 250, so 3000 more by the end of the loop.
    int expected = coins;
    for (const Sale& sale : sales) {
        EXPECT_EQ(store.Sell(sale.id, sale.transaction), PurchaseProcessingResult::Pending) << sale.id;
        expected += sale.pays;
        EXPECT_EQ(save->SaveGameData().Coin, expected) << sale.id << " " << sale.transaction;
    }
    // No frame has run yet, so the credit was written to disk within the sale itself.
    EXPECT_EQ(Saved().Coin, expected);
    // Newest first, and only paid sales that have an id: t-3 and t-4 paid nothing, and the last
    // sale had no transaction to note.
    EXPECT_THAT(Saved().CreditedPurchaseList, ElementsAre("t-2", "t-1"));
    EXPECT_TRUE(save->SaveGameData().AdsEnabled);
    EXPECT_THAT(store.calls, IsEmpty());  // not before the frame sees the save on disk
    Frames(1);
    // Six sales but five completions: t-1 was handed over twice and is completed once. Sales that
    // paid nothing are completed as well.
    EXPECT_THAT(store.calls, ElementsAre("complete currencyproduct2_bladespire", "complete currencyproduct3_bladespire",
                                         "complete currencyproduct9_bladespire", "complete REMOVE_ADS_BLADESPIRE",
                                         "complete currencyproduct1_bladespire"));
    EXPECT_EQ(iap().PurchasesAwaitingSave(), 0u);

    // A premium pack pays nothing here.
    auto packs = iap().CurrencyProducts();
    // packs is a copy, so the change counts only once it is handed back through
    // SetCurrencyProducts.
    packs[0].second.Currency = IAPProductData::CurrencyType::PremiumCoin;
    iap().SetCurrencyProducts(packs);
    store.Sell("currencyproduct1_bladespire", "t-5");
    EXPECT_EQ(save->SaveGameData().Coin, expected);

    // No frame has run since the t-5 sale, so its completion is still to come and heads the list
    // expected below.
    store.calls.clear();
    EXPECT_EQ(store.Sell("remove_ads_bladespire", "t-6"), PurchaseProcessingResult::Pending);
    EXPECT_FALSE(save->SaveGameData().AdsEnabled);
    EXPECT_FALSE(Saved().AdsEnabled);
    Frames(1);
    EXPECT_THAT(store.calls, ElementsAre("complete currencyproduct1_bladespire", "complete remove_ads_bladespire"));
    EXPECT_EQ(save->SaveGameData().Coin, expected);
}

// A save that cannot reach the disk refuses every purchase before the store is asked, so no
// money is taken for what would be lost, and the notice says so; a save that works again buys.
TEST_F(IAPControllerTest, NothingIsAskedOfTheStoreWhileProgressCannotBeSaved) {
    Ready();
    const std::string path = SaveGameController::SaveFilePath();
    const std::string good = FileSystem::ReadAllText(path, 1 << 20).value_or("");
    std::string edited = good;
    // The key with its colon and space is 8 characters, so 9 also takes the first digit: 120
    // becomes 920. The balance must not already begin with 9, or nothing would be edited.
    edited.replace(edited.find("\"Coin\": "), 9, "\"Coin\": 9");
    struct Case {
        const char* what;
        std::function<void()> spoil;
    };
    // The edited save comes last: an edited run stays so until the next start.
    const std::vector<Case> cases = {
        {"a full disk",
         [] { FileSystem::SetFaultHook([](std::string_view, std::string_view op) { return op == "write" ? ENOSPC : 0; }); }},
        {"a save that cannot be opened",
         [&] {
             // A directory in the file's place cannot be read as a save. The file has to go first,
             // as a directory cannot be created over it.
             std::filesystem::remove(path);
             std::filesystem::create_directory(path);
             save->LoadGame();
         }},
        {"an edited save",
         [&] {
             FileSystem::WriteAllTextAtomic(path, edited);
             save->LoadGame();
         }},
    };
    for (const Case& c : cases) {
        // The full-disk case does not reload the save, so there the refusal has to arise within
        // the buy call itself.
        c.spoil();
        iap().BuyCurrencyProduct(Pack::CurrencyProduct3);
        iap().BuyNoAdsProduct();
        EXPECT_THAT(store.calls, IsEmpty()) << c.what;
        EXPECT_EQ(ui->ActiveUI(), T::Info) << c.what;
        EXPECT_EQ(ui->UIInfo()->Info(), UIInfo::InfoType::PurchaseRefusedNoSave) << c.what;
        // Closes the notice, so the next case's check cannot pass on one left over from this case.
        ui->UIHide();
        Settle();
        // Put right (the edited run is not: it stays refused).
        FileSystem::SetFaultHook({});
        // True only for the second case. It also shows that a refusal does not stick: once the
        // good file is loaded, the same buy goes through.
        if (std::filesystem::is_directory(path)) {
            std::filesystem::remove(path);
            FileSystem::WriteAllTextAtomic(path, good);
            save->LoadGame();
            iap().BuyCurrencyProduct(Pack::CurrencyProduct3);
            EXPECT_THAT(store.calls, ElementsAre("purchase currencyproduct3_bladespire")) << c.what;
            store.calls.clear();
        }
    }
}

TEST_F(IAPControllerTest, RestoreAsksTheStoreOnlyOnIPhone) {
    iap().RestorePurchases();  // not set up
    Ready();
    for (auto platform : {Application::RuntimePlatform::Android, Application::RuntimePlatform::Editor}) {
        Application::SetPlatform(platform);
        iap().RestorePurchases();
    }
    EXPECT_THAT(store.calls, IsEmpty());
    Application::SetPlatform(Application::RuntimePlatform::IPhonePlayer);
    iap().RestorePurchases();
    EXPECT_THAT(store.calls, ElementsAre("restore"));
    // What the restore brings back arrives as a purchase.
    store.Sell("remove_ads_bladespire");
    // A restored product takes the same ProcessPurchase path as a bought one, here without a
    // transaction id.
    EXPECT_FALSE(save->SaveGameData().AdsEnabled);
}

TEST_F(IAPControllerTest, TheCoinShopShowsThePacksAndItsButtonsBuyThem) {
    Ready();
    Reach(T::IAPShop);
    Settle();
    UIIAPShop& shop = *ui->ScreenOf<UIIAPShop>();
    ASSERT_TRUE(Shows(T::IAPShop));
    std::vector<std::string> texts;
    for (const auto& row : shop.Rows()) texts.push_back(row.amount->text() + " | " + row.price->text());
    EXPECT_THAT(texts, ElementsAre(::testing::HasSubstr("250"), ::testing::HasSubstr("750"), ::testing::HasSubstr("2,000")));
    EXPECT_THAT(texts[2], ::testing::HasSubstr("$4.99"));
    shop.Rows()[1].buy->Press();
    EXPECT_THAT(store.calls, ElementsAre("purchase currencyproduct2_bladespire"));

    // Two packs: the third row goes.
    auto packs = iap().CurrencyProducts();
    packs.pop_back();
    iap().SetCurrencyProducts(packs);
    shop.Refresh();
    GameObject* second = shop.Rows()[1].row.get();
    GameObject* third = shop.Rows()[2].row.get();
    // The third row is switched off, not removed, so Rows still has an entry for it. The pointers
    // are checked before they are used below.
    ASSERT_TRUE(second != nullptr && third != nullptr);
    EXPECT_TRUE(second->activeSelf());
    EXPECT_FALSE(third->activeSelf());
}

/// The whole road on the desktop store: the button, the store's question, the ledger, a new start.
class IAPDesktopStoreTest : public test::ScreenTest {
protected:
    ~IAPDesktopStoreTest() override { PurchaseService::SetCurrent(nullptr); }
    // Presses the first active button of that name. FAIL ends only this helper, so the test
    // carries on after a missing button.
    void Press(const char* name) {
        std::vector<Button*> buttons;
        engine.FindComponents(buttons, true);
        for (Button* b : buttons) {
            if (b->gameObject().name() == name && b->gameObject().activeInHierarchy()) return b->OnSubmit();
        }
        FAIL() << "no button " << name;
    }
    DesktopPurchaseService store;
};

TEST_F(IAPDesktopStoreTest, RemovingAdsSurvivesAResetOfTheSave) {
    PurchaseService::SetCurrent(&store);
    save->SaveGameData().AgeRangeType = Age::EighteenAndOlder;
    IAPController::Instance->Setup();
    Frames(2);
    ASSERT_TRUE(IAPController::Instance->IsInitialized());
    IAPController::Instance->BuyNoAdsProduct();
    ASSERT_TRUE(store.ConfirmationShowing());
    Press("Buy");
    Frames(1);
    EXPECT_FALSE(save->SaveGameData().AdsEnabled);

    // The save is reset; the store's next start (Android) hands the purchase back.
    save->SaveGameData().AdsEnabled = true;
    // Only the ads flag is put back; the rest of the save, CreditedPurchaseList included, stays as
    // the purchase left it.
    save->SaveGame();
    // Without this the next Setup would find the controller already initialised and not ask the
    // store again.
    IAPController::Instance->OnDestroy();
    IAPController::Instance->Setup();
    Frames(2);
    // Nothing was bought or pressed since the reset, so only the store handing the purchase back
    // can have turned ads off.
    EXPECT_FALSE(save->SaveGameData().AdsEnabled);
}

}  // namespace
}  // namespace bs
