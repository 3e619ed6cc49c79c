#pragma once

#include "platform/core/SingleInstance.h"
#include "progress/ShopItemType.h"
#include "ui/UIScreen.h"

#include <cstdint>

namespace bs {

/// The shop screen. Only what the save record and the data assets need so far; the shop work
/// fills in the screen.
class UIShop : public UIScreen, public SingleInstance<UIShop> {
public:
    static constexpr UIType kType = UIType::Shop;
    UIShop() : UIScreen(kType) {}
    using ShopItemType = bs::ShopItemType;
    static constexpr int kShopItemCount = bs::kShopItemCount;

    void OnCreate() override;
    /// Shows the save record's equipped item on the hero.
    void EquipShopItem();
};

}  // namespace bs
