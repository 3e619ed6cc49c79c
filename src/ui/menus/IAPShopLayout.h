#pragma once

#include "ui/kit/UIElements.h"

#include <array>

namespace bs {

/// The coin shop at 1080 x 1920 portrait: a tall stone frame with the title, one framed row per
/// coin pack (coin, amount, price, a gold BUY) and the back button. A row exists per pack slot;
/// a slot without a pack is left out.
struct IAPShopDef {
    UIRectDef frame{"Frame", &RectExtension::SetMiddleCenterAnchor, {940.0f, 1560.0f}, {}};
    float frameBorder = 12.0f;
    UILabelDef title{{"Title", &RectExtension::SetTopCenterAnchor, {820.0f, 140.0f}, {0.0f, -120.0f}}, 84.0f};
    UILabelDef subtitle{{"Subtitle", &RectExtension::SetTopCenterAnchor, {820.0f, 80.0f}, {0.0f, -215.0f}}, 44.0f};
    const char* subtitleText = "<#C8BFB4FF>Fill your purse for the climb</color>";

    /// The first row's place; each next row sits `rowStep` lower.
    UIRectDef row{"Pack", &RectExtension::SetTopCenterAnchor, {820.0f, 270.0f}, {0.0f, -440.0f}};
    float rowStep = 310.0f;
    float rowBorder = 10.0f;
    /// Bigger packs show more coins: row n shows the first n + 1 of these.
    std::array<UIImageDef, 3> coins{{
        {{"Coin", &RectExtension::SetMiddleLeftAnchor, {96.0f, 96.0f}, {80.0f, 0.0f}}, "sprites/hud_coin.png"},
        {{"Coin", &RectExtension::SetMiddleLeftAnchor, {96.0f, 96.0f}, {120.0f, 24.0f}}, "sprites/hud_coin.png"},
        {{"Coin", &RectExtension::SetMiddleLeftAnchor, {96.0f, 96.0f}, {160.0f, -16.0f}}, "sprites/hud_coin.png"},
    }};
    UILabelDef amount{{"Amount", &RectExtension::SetMiddleLeftAnchor, {340.0f, 90.0f}, {385.0f, 30.0f}},
                      60.0f,
                      TextLabel::Alignment::Left};
    UILabelDef price{{"Price", &RectExtension::SetMiddleLeftAnchor, {340.0f, 70.0f}, {385.0f, -50.0f}},
                     48.0f,
                     TextLabel::Alignment::Left};
    UIRectDef buyButton{"BuyButton", &RectExtension::SetMiddleRightAnchor, {220.0f, 130.0f}, {-135.0f, 0.0f}};
    UILabelDef buyLabel{{"Label", &RectExtension::SetStretchStretchAnchor, {}, {}}, 60.0f};
    const char* buyText = "<b><#FFD54AFF>BUY</color></b>";
    /// The amount in the title's gold, the word smaller beside it.
    const char* amountFormat = "<b><#FFD54AFF>{}</color></b> <size=40><#E8E0D4FF>coins</color></size>";
    const char* priceFormat = "<#9FE07AFF>{}</color>";
};

}  // namespace bs
