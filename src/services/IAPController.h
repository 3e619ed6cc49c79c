#pragma once

#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"
#include "platform/services/PurchaseService.h"
#include "services/IAPProductData.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace bs {

/// In-app purchases: the remove-ads product and the coin packs, through the platform's purchase
/// service. Players younger than thirteen never reach the service: every call returns at once for
/// them, before anything is asked of it.
class IAPController : public Component, public SingleInstance<IAPController>, public PurchaseListener {
public:
    enum class CurrencyProductType { CurrencyProduct1 = 0, CurrencyProduct2 = 1, CurrencyProduct3 = 2 };
    /// The coin packs in the order they are registered and numbered ("currencyproduct1_..." is the
    /// first entry, whatever its key). A key appears once.
    using CurrencyProductDictionary = std::vector<std::pair<CurrencyProductType, IAPProductData>>;
    /// The game's packs.
    static CurrencyProductDictionary GameCurrencyProducts();

    /// The dialogs sit in the layer above this one; the composition root hands them in. Required:
    /// an unset one throws when it is called.
    struct Hooks {
        std::function<void()> purchaseRefused;  // tells the player nothing was bought: progress cannot be saved
    };
    void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }

    void OnCreate() override;
    void OnUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    /// Computes the product ids and initialises the purchase service (age gate, 13 and older).
    void Setup();
    /// True once the service is ready and the player may buy.
    bool IsInitialized() const;
    /// Starts the purchase of the remove-ads product (the remove-ads button). Every purchase is
    /// refused before the store is asked, with the player told why, while progress cannot be saved:
    /// what is bought must reach the disk before the store is told it is complete.
    void BuyNoAdsProduct();
    /// Starts the purchase of a coin pack (the coin shop's buttons). A key with no pack does nothing.
    void BuyCurrencyProduct(CurrencyProductType type);
    /// Asks the service to restore earlier purchases (the options screen's restore button). Only
    /// Apple's stores have the call; elsewhere the store restores at start by itself.
    void RestorePurchases();

    /// Replaces the packs (before Setup; a repeated key keeps its first entry).
    void SetCurrencyProducts(CurrencyProductDictionary products);
    const CurrencyProductDictionary& CurrencyProducts() const { return currencyProductDictionary_; }
    /// The pack of that key, or null.
    const IAPProductData* CurrencyProduct(CurrencyProductType type) const;
    const std::string& RemoveAdsProductID() const { return removeAdsProductID_; }
    /// The price the remove-ads button's store question shows where the store has none.
    std::string removeAdsPrice = "$2.99";

    /// The age rule every purchase entry point obeys: the age gate's answer, or the saved one
    /// before the gate exists.
    static bool PlayerYoungerThanThirteen();
    /// The application's product name as the ids carry it: lower case, no white space.
    static std::string ProductIdName();

    /// Purchases granted whose save is not yet known to be on disk: the store has not been told
    /// they are complete.
    std::size_t PurchasesAwaitingSave() const { return awaiting_.size(); }

    // PurchaseListener
    void OnInitialized(StoreController& controller, ExtensionProvider& extensions) override;
    void OnInitializeFailed(InitializationFailureReason reason) override;
    PurchaseProcessingResult ProcessPurchase(const Product& product) override;
    void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override;

private:
    void InitializePurchasing();
    void BuyProductID(const std::string& productId);
    /// Tells the store of every purchase whose save is on disk that it is complete.
    void CompleteSaved();
    /// Pays a coin pack once per transaction: one the save lists already is not paid again.
    void PayCoins(const Product& product, const IAPProductData& pack, bool earlier);

    /// A purchase granted in the record and the save that holds it.
    struct Awaiting {
        Product product;
        std::uint64_t save = 0;
    };
    std::vector<Awaiting> awaiting_;
    /// Purchases asked of the store in this run and not yet answered: a purchase handed over
    /// without one is one paid for in an earlier session.
    int asked_ = 0;

    Hooks hooks_;
    StoreController* iStoreController_ = nullptr;
    ExtensionProvider* iExtensionProvider_ = nullptr;
    /// The service this controller listens to; told when the controller goes.
    PurchaseService* service_ = nullptr;
    std::string removeAdsProductID_;
    CurrencyProductDictionary currencyProductDictionary_ = GameCurrencyProducts();
};

}  // namespace bs
