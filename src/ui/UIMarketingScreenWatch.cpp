#include "ui/UIMarketingScreenWatch.h"

#include "services/UIMarketingController.h"
#include "ui/UIController.h"

namespace bs {

void UIMarketingScreenWatch::OnUpdate() {
    UIController* ui = UIController::Instance;
    UIMarketingController* marketing = UIMarketingController::Instance;
    if (ui == nullptr || marketing == nullptr) return;
    const UIType now = ui->ActiveUI();
    if (now == last_) return;
    const UIType before = last_;
    last_ = now;
    if (now == UIType::MainMenu) {
        if (firstDisplay_) {
            firstDisplay_ = false;
            waiting_ = StartRoutine(WaitForFirstIcon());
        } else {
            if (!marketing->RemoveAdsDisplayed()) marketing->DisplayRemoveAds();
            marketing->DisplayCrossPromotion();
        }
    } else if (now == UIType::Game) {
        marketing->HideRemoveAds();
        marketing->UpdateCrossPromotionGame();
        marketing->HideCrossPromotion();
    } else if (before == UIType::MainMenu) {
        if (waiting_) StopRoutine(waiting_);
        marketing->HideCrossPromotion();
    }
}

Routine UIMarketingScreenWatch::WaitForFirstIcon() {
    while (UIMarketingController::Instance != nullptr && !UIMarketingController::Instance->CrossPromotionGameLoaded()) {
        co_await WaitForSeconds{0.1f};
    }
    waiting_ = {};
    UIMarketingController* marketing = UIMarketingController::Instance;
    if (marketing == nullptr || last_ != UIType::MainMenu) co_return;
    marketing->DisplayRemoveAds();
    marketing->DisplayCrossPromotion();
}

}  // namespace bs
