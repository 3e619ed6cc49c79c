#include "ui/UIShop.h"

namespace bs {

void UIShop::OnCreate() {
    if (ClaimInstance()) UIScreen::OnCreate();
}

// Filled in by the shop work (it asks the hero to wear the equipped item).
void UIShop::EquipShopItem() {}

}  // namespace bs
