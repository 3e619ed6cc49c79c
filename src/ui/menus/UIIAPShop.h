#pragma once

#include "platform/core/Object.h"
#include "services/IAPController.h"
#include "ui/kit/UIScreen.h"

#include <array>

namespace bs {

class Scene;
class TextLabel;
class UIAction;
struct ScreenDef;
struct UIDef;

/// The coin shop: the coin packs with their prices and a buy button each. It opens from the shop
/// screen; the packs and prices are the purchase controller's, read each time it opens.
class UIIAPShop final : public UIScreen {
public:
    static constexpr UIType kType = UIType::IAPShop;
    static constexpr int kPackSlots = 3;
    UIIAPShop() : UIScreen(kType) {}

    /// One pack's row: the pack it sells and the parts that show it.
    struct PackRow {
        IAPController::CurrencyProductType type{};
        Handle<GameObject> row;
        Handle<TextLabel> amount;
        Handle<TextLabel> price;
        Handle<UIAction> buy;
    };
    /// The rows and the texts they are written in (fmt formats of the amount and the price).
    void SetRows(std::array<PackRow, kPackSlots> rows, const char* amountFormat, const char* priceFormat) {
        rows_ = std::move(rows);
        amountFormat_ = amountFormat;
        priceFormat_ = priceFormat;
    }
    const std::array<PackRow, kPackSlots>& Rows() const { return rows_; }

    /// What the BUY of the row in `slot` does: buys that row's pack.
    void BuySlot(int slot) const;
    /// Brings the rows in line with the controller's packs: a slot without a pack hides its row.
    void Refresh();

protected:
    void OnDisplayed() override;

private:
    std::array<PackRow, kPackSlots> rows_{};
    const char* amountFormat_ = "{}";
    const char* priceFormat_ = "{}";
};

/// The coin shop's content under its screen object (the layout is UIDef::iapShop).
void MakeScreenPanel(Scene& scene, UIIAPShop& screen, const ScreenDef& screenDef, const UIDef& def);

}  // namespace bs
