#include "services/IAPController.h"

#include "debug/Debug.h"
#include "platform/app/Application.h"
#include "platform/app/FaultExit.h"
#include "platform/services/PurchaseSteps.h"
#include "progress/GameController.h"
#include "progress/SaveGameController.h"
#include "services/AdController.h"
#include "services/UIPrivacyController.h"
#include "util/Hook.h"
#include "util/StringExtension.h"

#include <algorithm>
#include <cctype>

namespace bs {
namespace {

/// How long the coin counter takes to count a pack up.
constexpr float kCoinCountSeconds = 0.2f;

bool YoungerThanThirteen() { return IAPController::PlayerYoungerThanThirteen(); }

}  // namespace

bool IAPController::PlayerYoungerThanThirteen() {
    // Before the age gate exists the saved answer still holds.
    const AgeRangeType age = UIPrivacyController::Instance != nullptr ? UIPrivacyController::Instance->AgeRange()
                                                                      : SaveGameController::Get().SaveGameData().AgeRangeType;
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

std::string IAPController::ProductIdName() {
    std::string name = StringExtension::RemoveWhiteSpaces(Application::productName());
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

void IAPController::OnCreate() { ClaimInstance(); }

void IAPController::OnUpdate() { CompleteSaved(); }

// A phone may end a paused game without another frame, and a game that ends has no next frame:
// what is saved by then is completed now rather than handed over again at the next start.
void IAPController::OnApplicationPause(bool paused) {
    if (!paused || awaiting_.empty()) return;
    SaveGameController::Get().FlushSaves();
    CompleteSaved();
}

void IAPController::CompleteSaved() {
    if (awaiting_.empty()) return;
    const std::uint64_t saved = SaveGameController::Get().SavedNumber();
    std::vector<Awaiting> due;
    for (auto it = awaiting_.begin(); it != awaiting_.end();) {
        if (it->save <= saved) {
            due.push_back(std::move(*it));
            it = awaiting_.erase(it);
        } else {
            ++it;
        }
    }
    for (const Awaiting& a : due) {
        FaultExit::At(PurchaseSteps::kSaved);
        // Without a store (it went away) the purchase stays open there and comes back next start.
        if (iStoreController_ == nullptr) continue;
        iStoreController_->ConfirmPendingPurchase(a.product);
        Debug::Log("IAPController - " + a.product.definition.id + " is saved and completed with the store");
    }
}

void IAPController::OnDestroy() {
    // Only the installed service is still alive for sure: one taken out may be gone already.
    const bool serviceAlive = service_ != nullptr && service_ == &PurchaseService::Current();
    if (!serviceAlive) iStoreController_ = nullptr;
    OnApplicationPause(true);
    if (serviceAlive) service_->RemoveListener(*this);
    service_ = nullptr;
    iStoreController_ = nullptr;
    iExtensionProvider_ = nullptr;
    awaiting_.clear();  // left open with the store, which hands them over again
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
    const Product* product = iStoreController_->FindProduct(productId);
    if (product == nullptr || !product->availableToPurchase) return;
    // Money is taken only when what it buys can be kept: a save that cannot reach the disk (an
    // edited file, one that cannot be opened, a full disk) would lose it at the next start.
    std::string why;
    if (!SaveGameController::Get().SaveAndWait(&why)) {
        Debug::LogWarning("IAPController - the purchase of " + productId + " is refused before the store is asked: " + why);
        CallHook("IAPController::Hooks::purchaseRefused", hooks_.purchaseRefused);
        return;
    }
    ++asked_;
    iStoreController_->InitiatePurchase(*product);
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
void IAPController::OnPurchaseFailed(const Product& /*product*/, PurchaseFailureReason /*reason*/) {
    if (asked_ > 0) --asked_;
}

PurchaseProcessingResult IAPController::ProcessPurchase(const Product& product) {
    const std::string& id = product.definition.id;
    SaveGameController& save = SaveGameController::Get();
    const bool handedOver = !product.transactionID.empty() &&
                            std::any_of(awaiting_.begin(), awaiting_.end(), [&product](const Awaiting& a) {
                                return a.product.transactionID == product.transactionID;
                            });
    if (handedOver) return PurchaseProcessingResult::Pending;  // the store asked twice; it is on its way
    const bool earlier = asked_ == 0;
    if (asked_ > 0) --asked_;
    if (!removeAdsProductID_.empty() && id == removeAdsProductID_) {
        save.SaveGameData().AdsEnabled = false;
        AdController::Get().HideAllAds();
    } else {
        for (const auto& [key, data] : currencyProductDictionary_) {
            if (!data.ID.empty() && data.ID == id && data.Currency == IAPProductData::CurrencyType::Coin) {
                PayCoins(product, data, earlier);
            }
        }
    }
    save.SaveGame();
    FaultExit::At(PurchaseSteps::kCredited);
    // Completed only once the save holding it is on disk (OnUpdate looks): until then the store
    // keeps it and hands it over again at the next start, and the save's list of transactions
    // keeps that from paying twice. A save that cannot be written never completes it.
    if (save.CanSave()) awaiting_.push_back({product, save.SaveNumber()});
    return PurchaseProcessingResult::Pending;
}

void IAPController::PayCoins(const Product& product, const IAPProductData& pack, bool earlier) {
    std::vector<std::string>& credited = SaveGameController::Get().SaveGameData().CreditedPurchaseList;
    const std::string& transaction = product.transactionID;
    if (!transaction.empty() && std::find(credited.begin(), credited.end(), transaction) != credited.end()) {
        Debug::Log("IAPController - " + product.definition.id + " (transaction " + transaction +
                   ") was paid before; the store is told it is complete");
        return;
    }
    if (!transaction.empty()) {
        // Newest first. Added at the end and turned to the front: GCC 12 at -O3 sees a null string
        // in the reallocation of an insert at the front.
        credited.push_back(transaction);
        std::rotate(credited.begin(), credited.end() - 1, credited.end());
        if (credited.size() > SaveGameData::kMaxCreditedPurchases) credited.resize(SaveGameData::kMaxCreditedPurchases);
    }
    // AddCoin saves: the transaction is in the record before it.
    GameController::Get().AddCoin(pack.Amount, kCoinCountSeconds);
    Debug::Log("IAPController - " + product.definition.id + " paid " + std::to_string(pack.Amount) + " coins" +
               (transaction.empty() ? std::string() : " (transaction " + transaction + ")") +
               (earlier ? ", bought in an earlier session and not paid until now" : ""));
}

}  // namespace bs
