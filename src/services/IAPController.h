#pragma once

#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"

namespace bs {

/// In-app purchases: remove-ads and the coin packs. A stand-in until the purchase service is
/// wired in: nothing is sold, and the service never reports itself ready.
class IAPController : public Component, public SingleInstance<IAPController> {
public:
    void OnCreate() override;

    /// Computes the product ids and initialises the purchase service (age gate, 13 and older).
    void Setup();
    /// True once the service is ready and the player may buy.
    bool IsInitialized() const;
    /// Starts the purchase of the remove-ads product (the remove-ads button).
    void BuyNoAdsProduct();
    /// Asks the service to restore earlier purchases (the options screen's restore button).
    void RestorePurchases();
};

}  // namespace bs
