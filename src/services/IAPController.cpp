#include "services/IAPController.h"

namespace bs {

void IAPController::OnCreate() { ClaimInstance(); }
void IAPController::Setup() {}
bool IAPController::IsInitialized() const { return false; }
void IAPController::BuyNoAdsProduct() {}
void IAPController::RestorePurchases() {}

}  // namespace bs
