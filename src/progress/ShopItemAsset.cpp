/*
 * Loads the shop's items from JSON and answers lookups by item type. LoadFrom appends the items in
 * number order, so each one's position in the vector equals its enum value, and Get indexes by
 * that value directly. Name turns the same value into the JSON key and the name used in error
 * messages.
 */
#include "progress/ShopItemAsset.h"

#include "debug/Debug.h"
#include "progress/AssetRead.h"

namespace bs {

// Enum values start at 0 and keys at 1: value 0 gives "ShopItem1", value 49 "ShopItem50".
std::string ShopItemAsset::Name(ShopItemType type) { return "ShopItem" + std::to_string(static_cast<int>(type) + 1); }

const ShopItemData& ShopItemAsset::Get(ShopItemType type) const {
    if (Contains(type)) return ShopItemDictionary[static_cast<std::size_t>(type)];
    Debug::LogError(fmt::format("Shop item {} is not in the shop; using {}", Name(type), Name(ShopItemType::ShopItem1)));
    // front() needs at least one item, which LoadFrom ensures by throwing on an empty table.
    return ShopItemDictionary.front();
}

ShopItemAsset ShopItemAsset::LoadFrom(const std::string& jsonPath) {
    const auto root = AssetJson::Load(jsonPath);
    const std::string tableWhere = jsonPath + ": ShopItemDictionary";
    const auto& table = AssetJson::Require(root, "ShopItemDictionary", jsonPath);
    AssetRead::RefuseUnknownKeys(
        table, kShopItemCount, [](int i) { return Name(static_cast<ShopItemType>(i)); }, tableWhere);
    if (table.empty()) throw AssetError(tableWhere + ": missing key \"ShopItem1\"");
    ShopItemAsset asset;
    // The count also exposes gaps: with only ShopItem1 and ShopItem3 it is 2, so the second pass
    // asks for ShopItem2 and the load fails.
    const int count = static_cast<int>(table.size());
    for (int i = 0; i < count; ++i) {
        // With no unknown keys, N entries are ShopItem1..ShopItemN exactly when each is present.
        const std::string name = Name(static_cast<ShopItemType>(i));
        const std::string where = tableWhere + "/" + name;
        const auto& entry = AssetJson::Require(table, name, tableWhere);
        ShopItemData d;
        d.Title = AssetRead::Text(entry, "Title", where);
        d.Sprite = AssetRead::Text(entry, "Sprite", where);
        // Speeds in world units per second and degrees per second (ten turns a second at most).
        d.Price = AssetRead::Int(entry, "Price", where, 0, 1000000);
        d.MovementSpeed = AssetRead::Float(entry, "MovementSpeed", where, 0.0f, 100.0f);
        d.TurnSpeed = AssetRead::Float(entry, "TurnSpeed", where, 0.0f, 3600.0f);
        asset.ShopItemDictionary.push_back(std::move(d));
    }
    return asset;
}

}  // namespace bs
