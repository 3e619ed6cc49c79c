#pragma once

#include <cstdint>

namespace bs {

/// Indexes the save record's owned-items array and the shop data asset: ShopItemN is N - 1.
/// UIShop::ShopItemType names it too; it lives here so the record and the asset need not see the
/// shop screen.
enum class ShopItemType : std::int32_t {
    ShopItem1,
    ShopItem2,
    ShopItem3,
    ShopItem4,
    ShopItem5,
    ShopItem6,
    ShopItem7,
    ShopItem8,
    ShopItem9,
    ShopItem10,
    ShopItem11,
    ShopItem12,
    ShopItem13,
    ShopItem14,
    ShopItem15,
    ShopItem16,
    ShopItem17,
    ShopItem18,
    ShopItem19,
    ShopItem20,
    ShopItem21,
    ShopItem22,
    ShopItem23,
    ShopItem24,
    ShopItem25,
    ShopItem26,
    ShopItem27,
    ShopItem28,
    ShopItem29,
    ShopItem30,
    ShopItem31,
    ShopItem32,
    ShopItem33,
    ShopItem34,
    ShopItem35,
    ShopItem36,
    ShopItem37,
    ShopItem38,
    ShopItem39,
    ShopItem40,
    ShopItem41,
    ShopItem42,
    ShopItem43,
    ShopItem44,
    ShopItem45,
    ShopItem46,
    ShopItem47,
    ShopItem48,
    ShopItem49,
    ShopItem50
};
inline constexpr int kShopItemCount = static_cast<int>(ShopItemType::ShopItem50) + 1;

}  // namespace bs
