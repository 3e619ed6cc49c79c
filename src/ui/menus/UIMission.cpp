/*
 * Runs the mission list screen: it collects the cards at creation, brings them in line with the
 * save record when shown, and lends out the coins that fly during a claim. OnDisplayed turns the
 * list on, hides surplus cards, then updates the rest; OnHidden resets the scroll and takes the
 * coins back. The cards drive a claim themselves and call back for GetPooledCoin, UpdateCoinText
 * and ReturnAllCoins. A coin's active flag is the pool's record of whether it is out.
 */
#include "ui/menus/UIMission.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/TextLabel.h"
#include "progress/MissionController.h"
#include "progress/SaveGameController.h"
#include "services/AnalyticsController.h"
#include "ui/menus/UIProgressLayout.h"

namespace bs {

void UIMission::SetParts(const Parts& parts) {
    coinContainerRect_ = parts.coinContainerRect != nullptr ? &parts.coinContainerRect->gameObject() : nullptr;
    coinRect_ = parts.coinRect != nullptr ? &parts.coinRect->gameObject() : nullptr;
    coinText_ = parts.coinText;
    missionContainerRect_ = parts.missionContainerRect != nullptr ? &parts.missionContainerRect->gameObject() : nullptr;
    missionScrollRect_ = parts.missionScrollRect;
    coins_.assign(parts.coins.begin(), parts.coins.end());
}

void UIMission::OnCreate() {
    UIScreen::OnCreate();
    missionArray_.clear();
    // Cards are numbered here by their place in the array, while a card numbers itself by sibling
    // index; the two agree only if no child without a card sits among them.
    if (RectTransform* container = RectOf(missionContainerRect_)) {
        for (int i = 0; i < container->childCount(); ++i) {
            if (auto* card = container->GetChild(i)->gameObject().GetComponent<UIMissionCard>()) missionArray_.emplace_back(card);
        }
    }
    HideCardsPastTheLadder();
    ScrollToTop();
    // Fifty cards are several hundred objects: on only while the screen is up.
    list_.Set(missionContainerRect_.get());
}

// Cards past the end of the ladder never show; without a ladder in the scene all do. Checked again
// on every display: the ladder's end is a setting that may be made after the screen was built.
void UIMission::HideCardsPastTheLadder() {
    const int last = static_cast<int>(MissionController::Get().LastMissionType());
    for (std::size_t i = 0; i < missionArray_.size(); ++i) {
        if (static_cast<int>(i) > last && missionArray_[i]) missionArray_[i]->gameObject().SetActive(false);
    }
}

RectTransform* UIMission::RectOf(const Handle<GameObject>& g) {
    return g ? dynamic_cast<RectTransform*>(&g->transform()) : nullptr;
}

RectTransform* UIMission::Rect() const { return static_cast<RectTransform*>(&transform()); }

void UIMission::UpdateDisplay() {
    const SaveGameData& record = SaveGameController::Get().SaveGameData();
    const int m = static_cast<int>(record.CurrentMissionType);
    for (std::size_t i = 0; i < missionArray_.size() && i < record.MissionClaimedCounterArray.size(); ++i) {
        UIMissionCard* card = missionArray_[i].get();
        if (card == nullptr || !card->gameObject().activeInHierarchy()) continue;
        // With the current mission at 2, cards 0 to 2 are open and card 3 onwards is locked.
        card->UpdateDisplay(m < static_cast<int>(i), record.MissionClaimedCounterArray[i] != 0);
    }
}

void UIMission::OnDisplayed() {
    // The list has to be on first, because UpdateDisplay skips cards that are inactive in the
    // hierarchy.
    list_.Show();
    HideCardsPastTheLadder();
    UpdateDisplay();
    UpdateCoinText(0.0f);
    if (RectTransform* coins = RectOf(coinContainerRect_)) coins->SetAsLastSibling();
    AnalyticsController::CustomEvent("UIMission");
}

void UIMission::OnHidden() {
    if (RectTransform* coins = RectOf(coinContainerRect_)) coins->SetAsFirstSibling();
    ScrollToTop();
    ReturnAllCoins();
    list_.HideAfterTransition(*this, kType);
}

void UIMission::ScrollToTop() const {
    if (ScrollRect* scroll = missionScrollRect_.get()) {
        scroll->SetNormalizedPosition({0.0f, 1.0f});
        // Leftover scrolling speed would carry the list away from the top again.
        scroll->SetVelocity({});
    }
}

GameObject* UIMission::GetPooledCoin() {
    for (const Handle<GameObject>& coin : coins_) {
        // The caller must activate the coin before asking for another, or it gets the same one.
        if (coin && !coin->activeSelf()) return coin.get();
    }
    return nullptr;
}

void UIMission::ReturnAllCoins() {
    for (const Handle<GameObject>& coin : coins_) {
        if (!coin || !coin->activeSelf()) continue;
        // Stops the flight before the coin goes back, so an old tween cannot move it during its
        // next loan.
        Tween::KillTarget(coin->transform());
        coin->SetActive(false);
    }
}

void UIMission::UpdateCoinText(float duration) {
    if (TextLabel* text = coinText_.get()) UIProgressLayout::CountCoinLabel(*text, shownCoins_, duration);
}

}  // namespace bs
