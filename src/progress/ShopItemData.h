#pragma once

#include <cstdint>
#include <string>

namespace bs {

/// One item of the shop as authored in assets/data/shop_items.json: the sword the hero carries
/// and the speeds it gives.
struct ShopItemData {
    std::string Title;
    /// Path of the item's picture under the assets folder.
    std::string Sprite;
    std::int32_t Price = 0;
    /// The hero's movement speed while equipped, world units per second at full stick.
    float MovementSpeed = 3.0f;
    /// The hero's turning rate while equipped, degrees per second.
    float TurnSpeed = 250.0f;
};

}  // namespace bs
