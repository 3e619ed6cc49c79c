#pragma once

#include "progress/ShopItemData.h"
#include "progress/ShopItemType.h"

#include <string>
#include <vector>

namespace bs {

/// The shop's items, "ShopItem1" up to at most "ShopItem50" without gaps (the shop pages are
/// numbered by position). The loader refuses gaps, unknown keys and an empty table.
class ShopItemAsset {
public:
    static constexpr const char* kFileName = "shop_items.json";
    /// Reads `jsonPath`; throws AssetError naming the file and the key.
    static ShopItemAsset LoadFrom(const std::string& jsonPath);
    static std::string Name(ShopItemType type);

    int Count() const { return static_cast<int>(ShopItemDictionary.size()); }
    bool Contains(ShopItemType type) const { return static_cast<int>(type) >= 0 && static_cast<int>(type) < Count(); }
    /// An item the asset lacks (a save record edited to a higher index) answers the first item,
    /// which every player owns, instead of reading past the table.
    const ShopItemData& Get(ShopItemType type) const;

    std::vector<ShopItemData> ShopItemDictionary;
};

}  // namespace bs
