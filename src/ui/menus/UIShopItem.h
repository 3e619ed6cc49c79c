#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <string>

namespace bs {

class Image;
class TextLabel;
class UIShop;

/// One page of the shop: an item's picture, name, speeds and price, and what a tap on it does
/// now (buy, equip, or nothing: it is worn already).
class UIShopItem : public Component {
public:
    static constexpr const char* equippedConstant = "EQUIPPED";
    static constexpr const char* tapToEquipConstant = "TAP TO EQUIP";
    static constexpr const char* tapToPurchaseConstant = "TAP TO PURCHASE";

    struct Parts {
        UIShop* shop = nullptr;
        TextLabel* titleText = nullptr;
        Image* itemImage = nullptr;
        /// Its parent is the price group (the price and the coin icon).
        TextLabel* priceText = nullptr;
        TextLabel* itemInfoText = nullptr;
        TextLabel* statsText = nullptr;
        /// The prompt's colour when its action can be taken (equip, or buy with coins enough), and
        /// when the purse is short of the price.
        Color readyColor = Color::white();
        Color shortColor = Color::white();
    };
    void SetParts(const Parts& parts);

    void OnCreate() override;

    /// The item's definition on the page.
    void UpdateDisplay();
    /// The state prompt, and the price while the item is not owned.
    void UpdateItemInfoDisplay();
    /// The page's button.
    void InteractItem();

    int Index() const { return index_; }
    const Parts& ItemParts() const { return parts_; }

private:
    Parts parts_;
    std::string text_;
    Handle<UIShop> shop_;
    int index_ = 0;
};

}  // namespace bs
