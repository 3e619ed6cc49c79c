/*
 * Fills one shop page from two sources: the item's definition in the shop asset and the player's
 * save record. UpdateDisplay writes what the definition fixes, while UpdateItemInfoDisplay writes
 * what changes with purchases, equipping and the balance, so the shop can refresh the second part
 * alone. The page's sibling index, read once in OnCreate, selects both the definition and the
 * ownership slot, and a tap passes it on to the shop.
 */
#include "ui/menus/UIShopItem.h"

#include "platform/core/GameObject.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "progress/AssetController.h"
#include "progress/SaveGameController.h"
#include "ui/menus/UIShop.h"

#include <fmt/format.h>

#include <cmath>
#include <iterator>
#include <string>
#include <utility>

namespace bs {
namespace {

// Points into the loaded asset, not to a copy; null while the assets are not loaded or when they
// have no such item.
const ShopItemData* DataOf(int index) {
    const AssetController& assets = AssetController::Get();
    if (!assets.loaded()) return nullptr;
    const auto type = static_cast<ShopItemType>(index);
    return assets.ShopItemAsset().Contains(type) ? &assets.ShopItemAsset().Get(type) : nullptr;
}

}  // namespace

void UIShopItem::SetParts(const Parts& parts) {
    parts_ = parts;
    // Kept as a handle beside the raw pointer in `parts_`, so InteractItem does nothing once the
    // shop is gone.
    shop_ = parts.shop;
}

// The component sits on its page, one of the pager's content: its place there is its item.
void UIShopItem::OnCreate() { index_ = transform().GetSiblingIndex(); }

void UIShopItem::UpdateDisplay() {
    const ShopItemData* data = DataOf(index_);
    if (data == nullptr) return;
    // Written through one kept buffer: the shop fills every page each time it opens.
    const auto show = [this]<class... Args>(TextLabel* label, fmt::format_string<Args...> format, Args&&... args) {
        if (label == nullptr) return;
        text_.clear();
        fmt::format_to(std::back_inserter(text_), format, std::forward<Args>(args)...);
        label->SetText(text_);
    };
    show(parts_.titleText, "<b>{}</b>", data->Title);
    if (parts_.itemImage != nullptr && !data->Sprite.empty()) {
        if (RenderSystem* rs = RenderSystem::Current())
            parts_.itemImage->SetSprite(rs->LoadSprite(data->Sprite, 16.0f, {0.5f, 0.5f}));
    }
    show(parts_.priceText, "{}", data->Price);
    // Rounds to whole tenths first and then splits them: 3.46 becomes 35 tenths and shows as 3.5.
    const long speedTenths = std::lround(data->MovementSpeed * 10.0f);
    show(parts_.statsText, "Speed {}.{}   Turn {}", speedTenths / 10, speedTenths % 10, std::lround(data->TurnSpeed));
}

void UIShopItem::UpdateItemInfoDisplay() {
    const SaveGameData& record = SaveGameController::Get().SaveGameData();
    const bool owned = index_ >= 0 && index_ < kShopItemCount && record.OwnShopItemArray[static_cast<std::size_t>(index_)];
    // Hiding the parent takes the coin icon away together with the price text.
    if (parts_.priceText != nullptr && parts_.priceText->transform().parent() != nullptr) {
        parts_.priceText->transform().parent()->gameObject().SetActive(!owned);
    }
    if (parts_.itemInfoText == nullptr) return;
    if (owned) {
        parts_.itemInfoText->SetText(index_ == record.CurrentEquippedShopItem ? equippedConstant : tapToEquipConstant);
    } else {
        parts_.itemInfoText->SetText(tapToPurchaseConstant);
    }
    // Green promises the tap works; a purse short of the price gets the warning colour instead.
    const ShopItemData* data = DataOf(index_);
    // An owned item is always ready, whatever the balance. At a price of 500, 500 coins are enough
    // and 499 are not; an unowned item without a definition gets the short colour.
    const bool affordable = owned || (data != nullptr && record.Coin >= data->Price);
    parts_.itemInfoText->SetColor(affordable ? parts_.readyColor : parts_.shortColor);
}

void UIShopItem::InteractItem() {
    if (UIShop* shop = shop_.get()) shop->InteractItem(index_);
}

}  // namespace bs
