/*
 * Builds the coin shop's panel and keeps its rows matched to the purchase controller's pack list.
 * MakeScreenPanel creates one row per slot, gives the row handles and text formats to the screen,
 * then calls Refresh, which fills or hides the rows; OnDisplayed runs Refresh again on each
 * opening. Refresh also records a shown pack's type in its row. A tap on BUY passes only the slot
 * number, so BuySlot buys whatever type the last Refresh stored there.
 */
#include "ui/menus/UIIAPShop.h"

#include "platform/app/Culture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/kit/ScreenTemplates.h"
#include "ui/kit/UIAction.h"
#include "ui/kit/UIController.h"

#include <fmt/format.h>

namespace bs {

void UIIAPShop::BuySlot(int slot) const {
    if (slot < 0 || slot >= kPackSlots) return;
    IAPController::Get().BuyCurrencyProduct(rows_[slot].type);
}

void UIIAPShop::OnDisplayed() { Refresh(); }

void UIIAPShop::Refresh() {
    const IAPController::CurrencyProductDictionary& packs = IAPController::Get().CurrencyProducts();
    for (int slot = 0; slot < kPackSlots; ++slot) {
        PackRow& row = rows_[slot];
        const bool shown = slot < static_cast<int>(packs.size());
        // With two packs, slots 0 and 1 are filled and slot 2 is switched off; packs past the
        // third slot get no row.
        if (GameObject* g = row.row.get()) g->SetActive(shown);
        if (!shown) continue;
        const auto& [type, pack] = packs[static_cast<std::size_t>(slot)];
        row.type = type;
        if (TextLabel* amount = row.amount.get()) {
            // The formats arrive at run time from the layout, so fmt cannot check them while
            // compiling.
            amount->SetText(fmt::format(fmt::runtime(amountFormat_), Culture::FormatGroupedInteger(pack.Amount)));
        }
        if (TextLabel* price = row.price.get()) {
            price->SetText(fmt::format(fmt::runtime(priceFormat_), pack.Price));
        }
    }
}

void MakeScreenPanel(Scene& scene, UIIAPShop& screen, const ScreenDef& screenDef, const UIDef& def) {
    const IAPShopDef& shop = def.iapShop;
    GameObject* panel = MakeUIRect(scene, &screen.gameObject().transform(),
                                   {"Panel", &RectExtension::SetStretchStretchAnchor, {}, {}});
    UIFrameDef frameDef = def.frame;
    frameDef.rect = shop.frame;
    frameDef.border = shop.frameBorder;
    Transform* inside = &MakeFrame(scene, &panel->transform(), frameDef)->transform();

    TextLabel* title = MakeUILabel(scene, inside, shop.title);
    title->SetColor(def.titleColor);
    title->SetText(std::string("<b>") + screenDef.title + "</b>");
    MakeUILabel(scene, inside, shop.subtitle)->SetText(shop.subtitleText);

    Handle<UIIAPShop> handle(&screen);
    std::array<UIIAPShop::PackRow, UIIAPShop::kPackSlots> rows{};
    for (int slot = 0; slot < UIIAPShop::kPackSlots; ++slot) {
        UIFrameDef rowDef = def.frame;
        rowDef.rect = shop.row;
        // With the default layout slot 2 sits at -440 - 310 * 2 = -1060.
        rowDef.rect.position.y -= shop.rowStep * static_cast<float>(slot);
        rowDef.border = shop.rowBorder;
        Image* rowInside = MakeFrame(scene, inside, rowDef);
        Transform* r = &rowInside->transform();
        for (int c = 0; c <= slot && c < static_cast<int>(shop.coins.size()); ++c) MakeUIImage(scene, r, shop.coins[c]);
        UIFrameDef buttonDef = def.backButton;
        buttonDef.rect = shop.buyButton;
        Image* button = MakeFrame(scene, r, buttonDef);
        // MakeFrame hands back the inner fill, whose parent is the edge; the action goes on the
        // edge, so the border belongs to the button too.
        GameObject& control = button->transform().parent()->gameObject();
        if (auto* edge = control.GetComponent<Image>()) edge->SetRaycastTarget(true);
        MakeUILabel(scene, &button->transform(), shop.buyLabel)->SetText(shop.buyText);

        UIIAPShop::PackRow& row = rows[slot];
        row.row = &r->parent()->gameObject();
        row.amount = MakeUILabel(scene, r, shop.amount);
        row.price = MakeUILabel(scene, r, shop.price);
        // The handle is looked up at tap time, so a tap after the screen is gone does nothing.
        row.buy = AttachUIAction(control, [handle, slot] {
            if (UIIAPShop* s = handle.get()) s->BuySlot(slot);
        });
    }

    Image* back = MakeFrame(scene, inside, def.backButton);
    GameObject& backControl = back->transform().parent()->gameObject();
    if (auto* edge = backControl.GetComponent<Image>()) edge->SetRaycastTarget(true);
    MakeUILabel(scene, &back->transform(), def.backLabel)->SetText(def.backText);
    UIAction* backAction = AttachUIAction(backControl, [] { UIController::Get().UIHide(); });
    screen.SetParts(title, nullptr, backAction);
    // The rows must be in place before Refresh, which works on the screen's own copy. The two
    // formats are kept as bare pointers, so their text has to outlive the screen.
    screen.SetRows(std::move(rows), shop.amountFormat, shop.priceFormat);
    screen.Refresh();
}

}  // namespace bs
