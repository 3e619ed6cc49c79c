#pragma once

#include "platform/core/Object.h"
#include "platform/core/SingleInstance.h"
#include "progress/ShopItemType.h"
#include "ui/kit/UIScreen.h"
#include "ui/menus/UIProgressLayout.h"
#include "ui/menus/UIShopItem.h"
#include "util/Hook.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace bs {

class Scene;
class TextLabel;
class Transform;
class UIScrollRectSnapScroll;
struct ScreenDef;
struct UIDef;

/// The shop screen: one page per item in a paging list. Items are bought with coins (never on
/// credit: a short purse gets the info dialog) and then worn one at a time; the hero takes the
/// worn item's look and speeds.
class UIShop : public UIScreen, public SingleInstance<UIShop> {
public:
    static constexpr UIType kType = UIType::Shop;
    UIShop() : UIScreen(kType) {}
    using ShopItemType = bs::ShopItemType;
    static constexpr int kShopItemCount = bs::kShopItemCount;

    struct Parts {
        Transform* shopItemContainerTransform = nullptr;
        UIScrollRectSnapScroll* uiScrollRectSnapScroll = nullptr;
        /// The pager with its pages and buttons, on only while the shop is up.
        GameObject* pagerRoot = nullptr;
        TextLabel* coinText = nullptr;
    };
    void SetParts(const Parts& parts);

    /// The hero, who wears the bought items, sits in the layer above the screens; the composition
    /// root hands the hook in. Required: an unset one throws when the shop dresses the hero.
    struct Hooks {
        std::function<void()> equipShopItem;  // the hero wears the save record's item, with its speeds
    };
    void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }

    void OnCreate() override;

    void UpdateAllDisplay();
    void UpdateItemInfoDisplay();
    /// Buys the item, or equips it once owned; the worn item's tap does nothing.
    void InteractItem(int index);
    /// The hero wears the save record's equipped item. An item the record says is worn but not
    /// owned (an edited file) is taken off for the first one.
    void EquipShopItem();

    const std::vector<Handle<UIShopItem>>& ShopItemArray() const { return shopItemArray_; }
    UIScrollRectSnapScroll* SnapScroll() const { return uiScrollRectSnapScroll_.get(); }
    /// Counts the screen's coin number to the save record's balance over `duration` seconds.
    void UpdateCoinText(float duration);

protected:
    void OnDisplayed() override;
    void OnHidden() override;

private:
    Handle<GameObject> shopItemContainerTransform_;
    Handle<UIScrollRectSnapScroll> uiScrollRectSnapScroll_;
    Handle<TextLabel> coinText_;
    std::vector<Handle<UIShopItem>> shopItemArray_;
    Hooks hooks_;
    UIProgressLayout::ContentWhileShown pages_;
    int shownCoins_ = 0;
};

/// The shop's layout (UIShopLayout.cpp).
void MakeScreenPanel(Scene& scene, UIShop& screen, const ScreenDef& screenDef, const UIDef& def);

}  // namespace bs
