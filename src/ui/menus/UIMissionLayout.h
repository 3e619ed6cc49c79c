#pragma once

#include "ui/kit/UIElements.h"
#include "ui/menus/UIMission.h"
#include "ui/menus/UIProgressLayout.h"

namespace bs {

/// The mission screen on the 1080 x 1920 canvas: a tall frame with the coin counter at its top
/// right, the list of cards between the title and the back button.
struct MissionScreenDef {
    Vector2 frameSize{1020.0f, 1800.0f};
    UIRectDef coinContainer{"CoinCounter", &RectExtension::SetTopRightAnchor, {300.0f, 96.0f}, {-210.0f, -150.0f}};
    UIImageDef coinIcon{{"CoinIcon", &RectExtension::SetMiddleRightAnchor, {72.0f, 72.0f}, {-44.0f, 0.0f}},
                        "sprites/hud_coin.png"};
    UILabelDef coinText{{"Coins", &RectExtension::SetMiddleLeftAnchor, {200.0f, 90.0f}, {100.0f, 0.0f}},
                        56.0f,
                        TextLabel::Alignment::Right};
    /// The list, between the title and the back button.
    UIRectDef list{"MissionList", &RectExtension::SetMiddleCenterAnchor, {940.0f, 1260.0f}, {0.0f, -10.0f}};
    Color listBackground{0.07f, 0.06f, 0.09f, 1.0f};
    Vector2 cardSize{900.0f, 210.0f};
    float cardSpacing = 22.0f;
    int flyingCoins = 20;
    Vector2 flyingCoinSize{64.0f, 64.0f};
    UIMission::CoinAnimationType animation = UIMission::CoinAnimationType::SlideToCoinIcon;
    float animationDuration = 0.4f;

    // The card's parts (left to right: the text and the progress, the reward).
    UILabelDef content{{"Content", &RectExtension::SetTopLeftAnchor, {560.0f, 80.0f}, {320.0f, -58.0f}},
                       50.0f,
                       TextLabel::Alignment::Left};
    UILabelDef counter{{"Counter", &RectExtension::SetBottomLeftAnchor, {300.0f, 70.0f}, {190.0f, 52.0f}},
                       44.0f,
                       TextLabel::Alignment::Left};
    UIRectDef reward{"Reward", &RectExtension::SetMiddleRightAnchor, {220.0f, 100.0f}, {-140.0f, 10.0f}};
    UIImageDef rewardCoin{{"CoinIcon", &RectExtension::SetMiddleLeftAnchor, {64.0f, 64.0f}, {40.0f, 0.0f}},
                          "sprites/hud_coin.png"};
    UILabelDef rewardText{{"Amount", &RectExtension::SetMiddleRightAnchor, {140.0f, 80.0f}, {-70.0f, 0.0f}},
                          56.0f,
                          TextLabel::Alignment::Left};
    UILabelDef tapToClaim{{"TapToClaim", &RectExtension::SetBottomRightAnchor, {380.0f, 60.0f}, {-210.0f, 44.0f}}, 38.0f};
    UILabelDef claimed{{"Claimed", &RectExtension::SetMiddleRightAnchor, {260.0f, 80.0f}, {-150.0f, 0.0f}}, 50.0f};
    UILabelDef incomplete{{"Incomplete", &RectExtension::SetStretchStretchAnchor, {}, {}}, 56.0f};
    /// The next mission's hint, on a strip of its own along the card's foot: clear of the card's
    /// title above it, and over the progress line, which a locked mission does not need.
    UIRectDef lockedInfoStrip{"LockedInfo", &RectExtension::SetBottomCenterAnchor, {880.0f, 84.0f}, {0.0f, 48.0f}};
    UILabelDef lockedInfo{{"Text", &RectExtension::SetStretchStretchAnchor, {}, {}}, 40.0f};
    Color locked{0.04f, 0.03f, 0.06f, 0.82f};
    const char* tapToClaimText = "<b><#57FF6DFF>TAP TO CLAIM</color></b>";
    const char* claimedText = "<b><#57FF6DFF>CLAIMED</color></b>";
    const char* incompleteText = "<b><#FF5765FF>NOT COMPLETE YET</color></b>";
    const char* lockedInfoText = "<#FFD54AFF>Finish the mission above to unlock</color>";
};

}  // namespace bs
