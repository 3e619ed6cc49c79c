#pragma once

#include "ui/kit/SnapScrollTemplate.h"
#include "ui/kit/UIElements.h"
#include "ui/menus/UIProgressLayout.h"

namespace bs {

/// The shop on the 1080 x 1920 canvas: the coin purse at the top with the way to the coin shop
/// beside it, one item a page in the middle with the page buttons at its sides, the back button at
/// the bottom.
struct ShopScreenDef {
    Vector2 frameSize{1020.0f, 1800.0f};
    UIRectDef coins{"CoinCounter", &RectExtension::SetTopCenterAnchor, {360.0f, 96.0f}, {-200.0f, -290.0f}};
    /// Where a short purse is filled: beside the purse it fills, in the gold and brown of a way on.
    UIProgressLayout::TextButtonDef coinShop = [] {
        UIProgressLayout::TextButtonDef b;
        b.frame.rect = {"CoinShopButton", &RectExtension::SetTopCenterAnchor, {380.0f, 110.0f}, {210.0f, -290.0f}};
        b.frame.border = 8.0f;
        b.fontSize = 46.0f;
        return b;
    }();
    UIImageDef coinIcon{{"CoinIcon", &RectExtension::SetMiddleLeftAnchor, {72.0f, 72.0f}, {44.0f, 0.0f}}, "sprites/hud_coin.png"};
    UILabelDef coinText{{"Coins", &RectExtension::SetMiddleRightAnchor, {250.0f, 90.0f}, {-135.0f, 0.0f}},
                        60.0f,
                        TextLabel::Alignment::Left};
    SnapScrollDef pager = [] {
        SnapScrollDef d;
        d.view = {"Items", &RectExtension::SetMiddleCenterAnchor, {720.0f, 1080.0f}, {0.0f, -40.0f}};
        d.pageButtons = true;
        d.previousButton = {"PreviousPage", &RectExtension::SetMiddleLeftAnchor, {110.0f, 160.0f}, {-80.0f, 0.0f}};
        d.nextButton = {"NextPage", &RectExtension::SetMiddleRightAnchor, {110.0f, 160.0f}, {80.0f, 0.0f}};
        d.background = {0.07f, 0.06f, 0.09f, 1.0f};
        return d;
    }();
    UIFrameDef card{{"Card", &RectExtension::SetStretchStretchAnchor, {-40.0f, -40.0f}, {}},
                    10.0f,
                    UIProgressLayout::kStone,
                    UIProgressLayout::kDarkStone};
    UILabelDef title{{"Title", &RectExtension::SetTopCenterAnchor, {640.0f, 100.0f}, {0.0f, -90.0f}}, 60.0f};
    UIRectDef pictureFrame{"PictureFrame", &RectExtension::SetMiddleCenterAnchor, {420.0f, 420.0f}, {0.0f, 110.0f}};
    UIImageDef picture{{"Picture", &RectExtension::SetMiddleCenterAnchor, {384.0f, 384.0f}, {}}, ""};
    UILabelDef stats{{"Stats", &RectExtension::SetMiddleCenterAnchor, {620.0f, 70.0f}, {0.0f, -160.0f}}, 40.0f};
    UIRectDef price{"Price", &RectExtension::SetBottomCenterAnchor, {320.0f, 90.0f}, {0.0f, 230.0f}};
    UIImageDef priceCoin{{"CoinIcon", &RectExtension::SetMiddleLeftAnchor, {64.0f, 64.0f}, {40.0f, 0.0f}},
                         "sprites/hud_coin.png"};
    UILabelDef priceText{{"Amount", &RectExtension::SetMiddleRightAnchor, {220.0f, 80.0f}, {-120.0f, 0.0f}},
                         56.0f,
                         TextLabel::Alignment::Left};
    UILabelDef info{{"Info", &RectExtension::SetBottomCenterAnchor, {620.0f, 80.0f}, {0.0f, 120.0f}}, 48.0f};
};

}  // namespace bs
