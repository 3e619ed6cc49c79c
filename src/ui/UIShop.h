#pragma once

#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"
#include "progress/ShopItemType.h"

#include <cstdint>

namespace bs {

/// The shop screen. Only what the save record and the data assets need so far; the shop work
/// fills in the screen.
class UIShop : public Component, public SingleInstance<UIShop> {
public:
    using ShopItemType = bs::ShopItemType;
    static constexpr int kShopItemCount = bs::kShopItemCount;

    void OnCreate() override;
    /// Shows the save record's equipped item on the hero.
    void EquipShopItem();
};

}  // namespace bs
