/*
 * Turns changes of the active screen into marketing calls. Each update compares the active screen
 * with the last one seen and acts only on a difference; the first menu visit is left to a routine
 * that waits for the icon.
 */
#include "ui/UIMarketingScreenWatch.h"

#include "services/UIMarketingController.h"
#include "ui/UIController.h"

namespace bs {

void UIMarketingScreenWatch::OnUpdate() {
    UIController* ui = UIController::Instance;
    UIMarketingController* marketing = UIMarketingController::Instance;
    // Returns before the screen is recorded, so a change is still noticed once both controllers
    // exist.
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
    for (float waited = 0.0f; waited < kMaxIconWait; waited += 0.1f) {
        // Looked at before each wait, so an icon already loaded costs no delay.
        if (UIMarketingController::Instance == nullptr || UIMarketingController::Instance->CrossPromotionGameLoaded()) break;
        co_await WaitForSeconds{0.1f};
    }
    waiting_ = {};
    UIMarketingController* marketing = UIMarketingController::Instance;
    // A run started during the wait does not stop this routine; this check keeps the elements from
    // appearing over play.
    if (marketing == nullptr || last_ != UIType::MainMenu) co_return;
    marketing->DisplayRemoveAds();
    // The panel without its icon would be an empty frame.
    if (marketing->CrossPromotionGameLoaded()) marketing->DisplayCrossPromotion();
}

}  // namespace bs
