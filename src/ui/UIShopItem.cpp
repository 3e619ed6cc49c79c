/*
 * Fills one page of the shop with its item's data and passes a tap on to the shop. The page's
 * place among its siblings, read once in OnCreate, serves as the item's number for the asset
 * look-up, the ownership array and the purchase, so pages must stand in item order by then.
 * UpdateDisplay writes what comes from the assets, UpdateItemInfoDisplay what depends on the save
 * record.
 */
#include "ui/UIShopItem.h"

#include "platform/core/GameObject.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "progress/AssetController.h"
#include "progress/SaveGameController.h"
#include "ui/UIShop.h"

#include <cmath>
#include <string>

namespace bs {
namespace {

// Null until the assets are loaded or when they hold no such item; UpdateDisplay then leaves the
// page as it was.
const ShopItemData* DataOf(int index) {
    const AssetController* assets = AssetController::Instance;
    if (assets == nullptr || !assets->loaded()) return nullptr;
    const auto type = static_cast<ShopItemType>(index);
    return assets->ShopItemAsset().Contains(type) ? &assets->ShopItemAsset().Get(type) : nullptr;
}

}  // namespace

void UIShopItem::SetParts(const Parts& parts) {
    parts_ = parts;
    shop_ = parts.shop;
}

// The component sits on its page, one of the pager's content: its place there is its item.
void UIShopItem::OnCreate() { index_ = transform().GetSiblingIndex(); }

void UIShopItem::UpdateDisplay() {
    const ShopItemData* data = DataOf(index_);
    if (data == nullptr) return;
    if (parts_.titleText != nullptr) parts_.titleText->SetText("<b>" + data->Title + "</b>");
    if (parts_.itemImage != nullptr && !data->Sprite.empty()) {
        if (RenderSystem* rs = RenderSystem::Current()) parts_.itemImage->SetSprite(rs->LoadSprite(data->Sprite, 16.0f, {0.5f, 0.5f}));
    }
    if (parts_.priceText != nullptr) parts_.priceText->SetText(std::to_string(data->Price));
    if (parts_.statsText != nullptr) {
        // Rounds to one decimal in whole tenths, so the carry comes out right: 2.96 becomes 30
        // tenths and reads 3.0.
        const auto tenths = [](float v) {
            const long t = std::lround(v * 10.0f);
            return std::to_string(t / 10) + "." + std::to_string(t % 10);
        };
        parts_.statsText->SetText("Speed " + tenths(data->MovementSpeed) + "   Turn " +
                                  std::to_string(std::lround(data->TurnSpeed)));
    }
}

void UIShopItem::UpdateItemInfoDisplay() {
    const SaveGameData& record = SaveGameController::Get().SaveGameData();
    // The range check must come before the array read; a page beyond the last item counts as not
    // owned.
    const bool owned = index_ >= 0 && index_ < kShopItemCount && record.OwnShopItemArray[static_cast<std::size_t>(index_)];
    if (parts_.priceText != nullptr && parts_.priceText->transform().parent() != nullptr) {
        // The price label's parent is switched, so whatever else sits under it goes with the
        // number.
        parts_.priceText->transform().parent()->gameObject().SetActive(!owned);
    }
    if (parts_.itemInfoText == nullptr) return;
    if (owned) {
        parts_.itemInfoText->SetText(index_ == record.CurrentEquippedShopItem ? equippedConstant : tapToEquipConstant);
    } else {
        parts_.itemInfoText->SetText(tapToPurchaseConstant);
    }
}

void UIShopItem::InteractItem() {
    if (UIShop* shop = shop_.get()) shop->InteractItem(index_);
}

}  // namespace bs
