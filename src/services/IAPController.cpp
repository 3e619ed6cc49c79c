/*
 * Sells the coin packs and the removal of ads through the installed purchase service. Setup gives
 * each product its id and registers them all; the service hands back its store objects in
 * OnInitialized, and from then on the Buy methods can start a purchase. The result comes back
 * separately through ProcessPurchase, which finds the product by the same ids. Setup,
 * registration, buying and restoring each ask for the player's age again and do nothing for those
 * younger than thirteen.
 */
#include "services/IAPController.h"

#include "platform/app/Application.h"
#include "progress/SaveGameController.h"
#include "services/AdController.h"
#include "services/UIPrivacyController.h"
#include "util/StringExtension.h"

#include <algorithm>
#include <cctype>

namespace bs {
namespace {

/// How long the coin counter takes to count a pack up.
constexpr float kCoinCountSeconds = 0.2f;

bool YoungerThanThirteen() { return IAPController::PlayerYoungerThanThirteen(); }

}  // namespace

// The live age gate wins over the saved answer. With neither at hand the age stays None, which
// does not count as younger than thirteen.
bool IAPController::PlayerYoungerThanThirteen() {
    // Before the age gate exists the saved answer still holds.
    AgeRangeType age = AgeRangeType::None;
    if (UIPrivacyController::Instance != nullptr) {
        age = UIPrivacyController::Instance->AgeRange();
    } else if (const SaveGameController* save = SaveGameController::Instance) {
        age = save->SaveGameData().AgeRangeType;
    }
    return age == AgeRangeType::YoungerThanThirteen;
}

IAPController::CurrencyProductDictionary IAPController::GameCurrencyProducts() {
    using T = CurrencyProductType;
    const auto coins = [](int amount, const char* price) {
        // The id stays empty until Setup fills it in.
        return IAPProductData{amount, price, ProductType::Consumable, IAPProductData::CurrencyType::Coin, ""};
    };
    // Sized against the shop: the small pack buys a mid-price item, the large one most of a row.
    return {{T::CurrencyProduct1, coins(250, "$0.99")},
            {T::CurrencyProduct2, coins(750, "$1.99")},
            {T::CurrencyProduct3, coins(2000, "$4.99")}};
}

// "Star Game" becomes "stargame", the ending shared by all product ids.
std::string IAPController::ProductIdName() {
    std::string name = StringExtension::RemoveWhiteSpaces(Application::productName());
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

void IAPController::OnCreate() { ClaimInstance(); }

void IAPController::OnDestroy() {
    // Only the installed service is still alive for sure: one taken out may be gone already.
    if (service_ != nullptr && service_ == &PurchaseService::Current()) service_->RemoveListener(*this);
    service_ = nullptr;
    iStoreController_ = nullptr;
    iExtensionProvider_ = nullptr;
}

void IAPController::SetCurrencyProducts(CurrencyProductDictionary products) {
    currencyProductDictionary_.clear();
    for (auto& entry : products) {
        // CurrencyProduct searches the list being built, so of several entries with the same type
        // the first is kept.
        if (CurrencyProduct(entry.first) == nullptr) currencyProductDictionary_.push_back(std::move(entry));
    }
}

// The pointer leads into the list itself and is no longer valid once SetCurrencyProducts clears
// it.
const IAPProductData* IAPController::CurrencyProduct(CurrencyProductType type) const {
    for (const auto& [key, data] : currencyProductDictionary_) {
        if (key == type) return &data;
    }
    return nullptr;
}

void IAPController::Setup() {
    if (YoungerThanThirteen()) return;
    const std::string name = ProductIdName();
    removeAdsProductID_ = "remove_ads_" + name;
    int n = 1;
    // Numbers follow the order of the list, not the type: the first pack of "Star Game" gets
    // "currencyproduct1_stargame". Reordering the packs therefore gives them other ids.
    for (auto& entry : currencyProductDictionary_) entry.second.ID = "currencyproduct" + std::to_string(n++) + "_" + name;
    InitializePurchasing();
}

void IAPController::InitializePurchasing() {
    // Needs the ids from Setup, as products are registered under them. Once a store is connected,
    // a further call changes nothing.
    if (YoungerThanThirteen() || IsInitialized()) return;
    ConfigurationBuilder builder;
    builder.AddProduct(removeAdsProductID_, ProductType::NonConsumable, "Remove Ads", removeAdsPrice);
    for (const auto& [key, data] : currencyProductDictionary_) {
        builder.AddProduct(data.ID, data.Product, std::to_string(data.Amount) + " Coins", data.Price);
    }
    // Remembered so that OnDestroy can tell whether the service it registered with is still the
    // installed one.
    service_ = &PurchaseService::Current();
    service_->Initialize(*this, builder);
}

bool IAPController::IsInitialized() const {
    // The age is part of the answer, so an age below thirteen given later shuts the shop even
    // though the store pointers are still set.
    return !YoungerThanThirteen() && iStoreController_ != nullptr && iExtensionProvider_ != nullptr;
}

void IAPController::BuyNoAdsProduct() {
    if (YoungerThanThirteen()) return;
    BuyProductID(removeAdsProductID_);
}

void IAPController::BuyCurrencyProduct(CurrencyProductType type) {
    if (YoungerThanThirteen()) return;
    if (const IAPProductData* pack = CurrencyProduct(type)) BuyProductID(pack->ID);
}

void IAPController::BuyProductID(const std::string& productId) {
    if (YoungerThanThirteen() || !IsInitialized()) return;
    // An unknown id, or a product the store does not offer at the moment, ends here without any
    // message.
    const Product* product = iStoreController_->FindProduct(productId);
    if (product != nullptr && product->availableToPurchase) iStoreController_->InitiatePurchase(*product);
}

void IAPController::RestorePurchases() {
    if (YoungerThanThirteen() || !IsInitialized()) return;
    if (Application::platform() != Application::RuntimePlatform::IPhonePlayer) return;
    if (AppleExtensions* apple = iExtensionProvider_->GetAppleExtensions()) apple->RestoreTransactions([](bool) {});
}

void IAPController::OnInitialized(StoreController& controller, ExtensionProvider& extensions) {
    if (YoungerThanThirteen()) return;
    // Both objects belong to the service; only their addresses are kept, and OnDestroy drops them.
    iStoreController_ = &controller;
    iExtensionProvider_ = &extensions;
}

// Failures stay silent: the buttons simply do nothing until a later start gets a store.
void IAPController::OnInitializeFailed(InitializationFailureReason /*reason*/) {}
void IAPController::OnPurchaseFailed(const Product& /*product*/, PurchaseFailureReason /*reason*/) {}

PurchaseProcessingResult IAPController::ProcessPurchase(const Product& product) {
    const std::string& id = product.definition.id;
    // Before Setup the id is empty, and without the first test a product with an empty id would
    // count as the removal of ads.
    if (!removeAdsProductID_.empty() && id == removeAdsProductID_) {
        SaveGameController& save = SaveGameController::Get();
        save.SaveGameData().AdsEnabled = false;
        // The choice is saved before the ads are hidden, so it is kept even when no ad controller
        // exists. A repeated delivery merely writes the same value again.
        save.SaveGame();
        if (AdController* ads = AdController::Instance) ads->HideAllAds();
    } else {
        for (const auto& [key, data] : currencyProductDictionary_) {
            // Setup numbers the packs, so their ids differ and at most one entry matches: the
            // second default pack adds 750 coins.
            if (!data.ID.empty() && data.ID == id && data.Currency == IAPProductData::CurrencyType::Coin &&
                hooks_.addCoin) {
                hooks_.addCoin(data.Amount, kCoinCountSeconds);
            }
        }
    }
    // Finished at once in every case: nothing is left for the store to offer again.
    return PurchaseProcessingResult::Complete;
}

}  // namespace bs
