#pragma once

#include "platform/services/PurchaseService.h"

#include <cstdint>
#include <string>

namespace bs {

/// One coin pack: what it pays, what the shop shows, how the store registers it.
struct IAPProductData {
    /// Which bank the pack pays into. Premium coins are not a bank of this game: such a pack is
    /// completed without a reward.
    enum class CurrencyType { Coin = 0, PremiumCoin = 1 };

    std::int32_t Amount = 0;
    /// Shown to the player; the store charges its own.
    std::string Price;
    ProductType Product = ProductType::Consumable;
    CurrencyType Currency = CurrencyType::Coin;
    /// The store's id, computed at set-up.
    std::string ID;
};

}  // namespace bs
