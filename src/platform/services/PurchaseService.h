#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bs {

/// How a product is registered with the store.
enum class ProductType { Consumable, NonConsumable, Subscription };

/// One product the game sells, as it registers it. `title` and `price` are for a store that has
/// no catalogue of its own (the desktop one shows them in its confirmation); a phone's store
/// shows its own.
struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
    std::string title;
    std::string price;
};

/// A product as the store knows it after initialising. A product handed to ProcessPurchase also
/// names the sale: the store's id of that one transaction (empty for a store that keeps none).
struct Product {
    ProductDefinition definition;
    bool availableToPurchase = true;
    std::string transactionID;
};

/// The products the game asks the store for, in the order they were added.
class ConfigurationBuilder {
public:
    ConfigurationBuilder& AddProduct(std::string id, ProductType type, std::string title = {}, std::string price = {});
    const std::vector<ProductDefinition>& products() const { return products_; }

private:
    std::vector<ProductDefinition> products_;
};

/// The initialised store: its products and the purchase call. Owned by the service; valid until
/// the service initialises again or is destroyed.
class StoreController {
public:
    virtual ~StoreController() = default;
    /// The product of that id (exact, ordinal), or null when the store does not list it.
    virtual const Product* FindProduct(std::string_view id) const = 0;
    /// Starts a purchase; the answer comes later through the listener (on the main thread).
    virtual void InitiatePurchase(const Product& product) = 0;
    /// Finishes a purchase that ProcessPurchase answered Pending (the product as it was handed
    /// over, transaction and all). Until then the store hands it over again at every start.
    virtual void ConfirmPendingPurchase(const Product& product) = 0;
};

/// The restore of earlier purchases, as Apple platforms offer it.
class AppleExtensions {
public:
    virtual ~AppleExtensions() = default;
    /// Restored products arrive through the listener's ProcessPurchase; `done` is told whether the
    /// restore ran. Both on the main thread.
    virtual void RestoreTransactions(std::function<void(bool ok)> done) = 0;
};

/// The platform-specific parts of the initialised store. Owned by the service like the store.
class ExtensionProvider {
public:
    virtual ~ExtensionProvider() = default;
    virtual AppleExtensions* GetAppleExtensions() = 0;
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ProductUnavailable,
    UserCancelled,
    PaymentDeclined,
    Unknown,
    ExistingPurchasePending,
};
/// Complete: the purchase is finished and never handed over again. Pending: the game finishes it
/// later with ConfirmPendingPurchase, once what it granted is safely kept; until then the store
/// keeps it and hands it over again at the next start.
enum class PurchaseProcessingResult { Complete, Pending };

/// Who hears the store's answers. Every call comes on the main thread, never from inside the call
/// that caused it (a purchase's answer comes at a later frame).
class PurchaseListener {
public:
    virtual ~PurchaseListener() = default;
    virtual void OnInitialized(StoreController& controller, ExtensionProvider& extensions) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const Product& product) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

/// The platform's in-app purchase service. The shell installs the platform's; without one, the
/// desktop service (a local ledger in the data folder) serves.
class PurchaseService {
public:
    virtual ~PurchaseService() = default;
    /// Registers the products and starts initialising; the listener hears the outcome later. The
    /// listener must stay alive or be removed with RemoveListener.
    virtual void Initialize(PurchaseListener& listener, const ConfigurationBuilder& builder) = 0;
    /// Forgets the listener: nothing more is delivered to it (call it before it is destroyed).
    virtual void RemoveListener(PurchaseListener& listener) = 0;

    /// The installed service; never null (falls back to the desktop service).
    static PurchaseService& Current();
    /// Installs a service the caller keeps alive; null goes back to the desktop service. Take a
    /// service out before destroying it: listeners then no longer call it.
    static void SetCurrent(PurchaseService* service);
};

}  // namespace bs
