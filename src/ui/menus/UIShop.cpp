/*
 * Runs the shop over the save record: showing the screen refreshes the pages, the coin number and
 * the hero, and a tap on a page arrives in InteractItem to buy or equip. The record is the shared
 * state, so changes are written there first and the prompts and the hero's hook follow. SetParts
 * has to come before OnCreate, which collects the item components from the container it was given.
 * Refreshes pass over inactive pages, so the content must be switched on before they run.
 */
#include "ui/menus/UIShop.h"

#include "platform/core/GameObject.h"
#include "progress/AssetController.h"
#include "progress/GameController.h"
#include "progress/SaveGameController.h"
#include "services/AnalyticsController.h"
#include "ui/dialogs/UIInfo.h"
#include "ui/kit/UIController.h"
#include "ui/kit/UIScrollRectSnapScroll.h"
#include "ui/menus/UIProgressLayout.h"

#include <algorithm>

namespace bs {
namespace {

// Gives 0 until the assets are loaded, which makes InteractItem refuse every index until then.
int ItemCount() {
    const AssetController& assets = AssetController::Get();
    return assets.loaded() ? assets.ShopItemAsset().Count() : 0;
}

}  // namespace

void UIShop::SetParts(const Parts& parts) {
    shopItemContainerTransform_ = parts.shopItemContainerTransform != nullptr ? &parts.shopItemContainerTransform->gameObject()
                                                                              : nullptr;
    uiScrollRectSnapScroll_ = parts.uiScrollRectSnapScroll;
    coinText_ = parts.coinText;
    // Sixteen pages of a dozen objects each: on only while the shop is up.
    pages_.Set(parts.pagerRoot);
}

void UIShop::OnCreate() {
    // A screen that fails to claim the single instance stops here, with no items collected.
    if (!ClaimInstance(Lifetime::SceneOnly)) return;
    UIScreen::OnCreate();
    shopItemArray_.clear();
    if (GameObject* container = shopItemContainerTransform_.get()) {
        for (Transform* page : container->transform().children()) {
            // Children without a UIShopItem are skipped; the rest keep their order in the
            // container.
            if (auto* item = page->gameObject().GetComponent<UIShopItem>()) shopItemArray_.emplace_back(item);
        }
    }
}

void UIShop::OnDisplayed() {
    // Has to come first: UpdateAllDisplay skips items that are not active in the hierarchy, so
    // with the pages still off it would fill none of them.
    pages_.Show();
    UpdateAllDisplay();
    UpdateCoinText(0.0f);
    AnalyticsController::CustomEvent("UIShop");
}

void UIShop::OnHidden() {
    // Goes back to the first page while the content is still on; the switch-off comes only after
    // the hide delay.
    if (UIScrollRectSnapScroll* pager = uiScrollRectSnapScroll_.get()) pager->FirstPage();
    pages_.HideAfterTransition(*this, kType);
}

void UIShop::UpdateAllDisplay() {
    for (const Handle<UIShopItem>& item : shopItemArray_) {
        if (!item || !item->gameObject().activeInHierarchy()) continue;
        item->UpdateDisplay();
        item->UpdateItemInfoDisplay();
    }
    EquipShopItem();
}

void UIShop::UpdateItemInfoDisplay() {
    for (const Handle<UIShopItem>& item : shopItemArray_) {
        if (item && item->gameObject().activeInHierarchy()) item->UpdateItemInfoDisplay();
    }
}

void UIShop::InteractItem(int index) {
    // A page past the shop's items (or a stray call) has nothing to sell.
    if (index < 0 || index >= std::min(ItemCount(), kShopItemCount)) return;
    // Taken before the purchase, so the Bought case can tell whether this screen still exists
    // afterwards.
    const Handle<UIShop> self(this);
    switch (GameController::Get().BuyShopItem(static_cast<ShopItemType>(index), 0.2f)) {
        case GameController::PurchaseOutcome::Bought: {
            // The coin listeners have been told: one of them may have taken the shop down.
            if (!self) return;
            UpdateItemInfoDisplay();
            UpdateCoinText(0.2f);
            const auto& owned = SaveGameController::Get().SaveGameData().OwnShopItemArray;
            // Counts every owned item, the new one included: two owned report a single purchase,
            // three or more a multiple one.
            const auto count = std::count(owned.begin(), owned.end(), true);
            AnalyticsController::CustomEvent(count > 2 ? "UIShopItemMultipleBought" : "UIShopItemBought");
            return;
        }
        case GameController::PurchaseOutcome::TooFewCoins:
            if (bs::UIInfo* info = UIController::Get().UIInfo()) {
                info->FailedShopItemPurchase();  // the dialog names the currency itself
            }
            return;
        case GameController::PurchaseOutcome::NoSuchItem: return;
        // Leaves the switch for the equip step below, which the other outcomes never reach.
        case GameController::PurchaseOutcome::AlreadyOwned: break;
    }
    SaveGameData& record = SaveGameController::Get().SaveGameData();
    if (index != record.CurrentEquippedShopItem) {
        // The record changes before EquipShopItem runs, since that method and its hook work from
        // the record and not from `index`.
        record.CurrentEquippedShopItem = index;
        SaveGameController::Get().SaveGame();
        UpdateItemInfoDisplay();
        EquipShopItem();
    }
}

void UIShop::EquipShopItem() {
    SaveGameData& record = SaveGameController::Get().SaveGameData();
    const int k = record.CurrentEquippedShopItem;
    // The range test comes first and guards the array access: an index of -1 or kShopItemCount
    // counts as not owned and is never looked up.
    const bool owned = k >= 0 && k < kShopItemCount && record.OwnShopItemArray[static_cast<std::size_t>(k)];
    if (!owned) {
        // Worn but never bought: the file was edited. The first item is everyone's.
        record.CurrentEquippedShopItem = 0;
        SaveGameController::Get().SaveGame();
        UpdateItemInfoDisplay();
    }
    CallHook("UIShop::Hooks::equipShopItem", hooks_.equipShopItem);
}

void UIShop::UpdateCoinText(float duration) {
    if (TextLabel* text = coinText_.get()) UIProgressLayout::CountCoinLabel(*text, shownCoins_, duration);
}

}  // namespace bs
