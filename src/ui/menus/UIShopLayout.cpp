/*
 * Builds the shop's objects and wires them to the screen. The coin counter and coin shop button
 * come first, then a pager with one page per item, then the card on each page with its UIShopItem
 * and tap action. The parts are gathered in a UIShop::Parts along the way and handed over in one
 * call at the end.
 */
#include "ui/menus/UIShopLayout.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "progress/AssetController.h"
#include "services/ObjectDisabledOnUnderAge.h"
#include "ui/kit/ScreenTemplates.h"
#include "ui/kit/SnapScrollTemplate.h"
#include "ui/kit/UIAction.h"
#include "ui/kit/UIController.h"
#include "ui/menus/UIProgressLayout.h"
#include "ui/menus/UIShop.h"

#include <algorithm>

namespace bs {
using namespace UIProgressLayout;

void MakeScreenPanel(Scene& scene, UIShop& screen, const ScreenDef& screenDef, const UIDef& def) {
    const ShopScreenDef& d = def.shop;
    Transform* inside = UIProgressLayout::MakePanel(scene, screen, screenDef, def, d.frameSize);
    const AssetController& assets = AssetController::Get();
    // The cap keeps each page's index within the ownership slots that UIShop checks against.
    // Without loaded assets a single page is still built, though UpdateDisplay leaves it unfilled.
    const int items = assets.loaded() ? std::min(assets.ShopItemAsset().Count(), UIShop::kShopItemCount) : 1;

    UIShop::Parts parts;
    GameObject* coins = MakeUIRect(scene, inside, d.coins);
    MakeUIImage(scene, &coins->transform(), d.coinIcon);
    parts.coinText = MakeUILabel(scene, &coins->transform(), d.coinText);
    parts.coinText->SetColor(kGold);
    // Coin packs are purchases, which a player under 13 never reaches.
    UIAction* coinShop = MakeTextButton(scene, inside, d.coinShop, "<b>COIN SHOP</b>",
                                        [] { UIController::Get().DisplayUIIAPShop(); });
    coinShop->gameObject().AddComponent<ObjectDisabledOnUnderAge>();

    // A copy, because the page list is filled in here while the shared definition stays as it is.
    SnapScrollDef pagerDef = d.pager;
    // One clear entry per item: its length sets how many pages the pager gets, and the card drawn
    // on each page supplies the visible background.
    pagerDef.pages.assign(static_cast<std::size_t>(items), Color{0, 0, 0, 0});
    SnapScroll pager = MakeSnapScroll(scene, inside, pagerDef);
    if (pager.previousPicture != nullptr) MakeArrow(scene, *pager.previousPicture, true, pagerDef.buttonColor);
    if (pager.nextPicture != nullptr) MakeArrow(scene, *pager.nextPicture, false, pagerDef.buttonColor);
    parts.uiScrollRectSnapScroll = pager.snap;
    parts.shopItemContainerTransform = pager.content;
    parts.pagerRoot = pager.root;

    for (GameObject* page : pager.pages) {
        Image* card = MakeFrame(scene, &page->transform(), d.card);
        // As in MakeTextButton, the tap goes on the frame's outer edge, the parent of the image
        // MakeFrame returns.
        GameObject& control = card->transform().parent()->gameObject();
        if (auto* edge = control.GetComponent<Image>()) edge->SetRaycastTarget(true);
        Transform* in = &card->transform();
        UIShopItem::Parts item;
        item.shop = &screen;
        item.titleText = MakeUILabel(scene, in, d.title);
        item.titleText->SetColor(kGold);
        Image* frame = MakeColourBlock(scene, in, d.pictureFrame, kInk);
        item.itemImage = MakeUIImage(scene, &frame->transform(), d.picture);
        item.statsText = MakeUILabel(scene, in, d.stats);
        // The icon and the price text share this parent because UpdateItemInfoDisplay switches the
        // text's parent off once the item is owned.
        GameObject* price = MakeUIRect(scene, in, d.price);
        MakeUIImage(scene, &price->transform(), d.priceCoin);
        item.priceText = MakeUILabel(scene, &price->transform(), d.priceText);
        item.priceText->SetColor(kGold);
        item.itemInfoText = MakeUILabel(scene, in, d.info);
        item.readyColor = kGreen;
        item.shortColor = kShortOfCoins;
        item.itemInfoText->SetColor(kGreen);
        // Added to the page and not to the card inside it: OnCreate takes the item index from its
        // own object's place among its siblings, and only the pages are ordered by item.
        auto* component = page->AddComponent<UIShopItem>();
        component->SetParts(item);
        // The click action holds a handle, so a tap after the component is destroyed does nothing.
        Handle<UIShopItem> self(component);
        AttachUIAction(control, [self] {
            if (UIShopItem* i = self.get()) i->InteractItem();
        });
    }
    // Comes last, when the pages are complete: SetParts also switches the pager root off until the
    // shop is first shown.
    screen.SetParts(parts);
}

}  // namespace bs
