/*
 * Chooses between an installed purchase service and a desktop fallback at each call of Current,
 * and collects the products to register.
 */
#include "platform/services/PurchaseService.h"

#include "platform/services/DesktopPurchaseService.h"

namespace bs {
namespace {
PurchaseService*& Installed() {
    static PurchaseService* service = nullptr;
    return service;
}
}  // namespace

ConfigurationBuilder& ConfigurationBuilder::AddProduct(std::string id, ProductType type, std::string title, std::string price) {
    products_.push_back(ProductDefinition{std::move(id), type, std::move(title), std::move(price)});
    return *this;
}

PurchaseService& PurchaseService::Current() {
    // Built at the first call, even with a service installed; its options are read only then.
    static DesktopPurchaseService fallback(DesktopPurchaseService::OptionsFromSettings());
    return Installed() != nullptr ? *Installed() : fallback;
}

void PurchaseService::SetCurrent(PurchaseService* service) { Installed() = service; }

}  // namespace bs
