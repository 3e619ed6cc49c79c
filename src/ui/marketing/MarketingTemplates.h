#pragma once

#include "animation/ScaleAnimators.h"
#include "platform/core/Color.h"
#include "services/UIMarketingController.h"
#include "ui/kit/UIPalette.h"

namespace bs {

class GameObject;
class Scene;
class Transform;

/// The main menu's marketing elements: a remove-ads button in a top corner and a framed tile with
/// another game's icon, both drawn as the game's flat stone-and-ink blocks.
///
/// The slide offsets of UIMarketingController (85 units out of sight, 24 or 8 in) are in the
/// elements' own units; the elements hang in a layer scaled by `scale`, so on the 1080-wide canvas
/// the button and the tile are 160 units across and the offsets grow with them.
struct MarketingDef {
    UIMarketingController::CrossPromotionType crossPromotionType = UIMarketingController::CrossPromotionType::Bottom;
    UIMarketingController::RemoveAdsType removeAdsType = UIMarketingController::RemoveAdsType::TopRight;
    float scale = 2.0f;
    /// Element units: small enough that 85 units out of sight is out of sight.
    float side = 80.0f;
    float border = 5.0f;
    float iconSide = 64.0f;
    Color buttonEdge = UIPalette::kGold;
    Color buttonFill = UIPalette::kBrown;
    Color tileEdge = UIPalette::kStone;
    Color tileFill = UIPalette::kPanelInk;
    const char* removeAdsText = "<b><#FFD54AFF>NO ADS</color></b>";
    float removeAdsFontSize = 17.0f;
    long requestTimeoutMs = 15000;
    PunchScaleAnimatorDef punch{};
    ScaleAnimatorDef pulse{};
};

struct MarketingBuilt {
    UIMarketingController* controller = nullptr;
    GameObject* crossPromotion = nullptr;
    GameObject* removeAds = nullptr;
};

/// Builds the elements under `menu` (the main menu screen's object), and the controller on an
/// object of its own at the scene's root so its requests outlive the menu's comings and goings.
/// `ownPublisherId` answers our id on the maker's ad platform for the running platform.
MarketingBuilt MakeMarketingElements(Scene& scene, Transform& menu, std::function<int()> ownPublisherId,
                                     const MarketingDef& def = {});

}  // namespace bs
