#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Vector2.h"
#include "ui/UIElements.h"
#include "ui/UIType.h"

namespace bs {

class GameObject;
class RectTransform;
class Scene;
class Transform;
class UIRectPunchScaleAnimator;
class UIRectScaleAnimator;

/// The main menu's remove-ads button: it slides in from a top corner while the menu is up, ads
/// are on and the player may buy, and starts the remove-ads purchase. It follows the screen stack
/// itself: shown when the main menu comes to the top, hidden when play starts, when it is clicked
/// and for good once the purchase has turned ads off.
class UIRemoveAds : public Component {
public:
    /// Which top corner the button slides from.
    enum class RemoveAdsType { TopLeft = 0, TopRight = 1 };

    RemoveAdsType removeAdsType = RemoveAdsType::TopRight;

    /// `removeAdsObject` is the button, a child of this component's object (the corner it hangs in).
    void SetRemoveAdsObject(GameObject* removeAdsObject);

    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

    /// Slides the button in, unless ads are off, the network is unreachable, the player is under
    /// thirteen or the main menu is not the active screen.
    void DisplayRemoveAds();
    /// Puts the button away at once.
    void HideRemoveAds();
    /// The button's action: buys remove-ads and puts the button away.
    void RemoveAdsClicked();
    bool RemoveAdsDisplayed() const { return removeAdsDisplayed_; }

    /// Where the button rests, hidden, for a corner (anchored position; the shown one is (0, 0)).
    static Vector2 HiddenPosition(RemoveAdsType type);
    static constexpr float kSlideSeconds = 0.5f;

private:
    RectTransform* Rect() const;

    Handle<GameObject> removeAdsObject_;
    Handle<UIRectPunchScaleAnimator> punch_;
    Handle<UIRectScaleAnimator> pulse_;
    UIType lastActiveUI_ = UIType::Display;
    bool removeAdsDisplayed_ = false;
};

/// The button's look: a small gold-framed plaque in a corner holder that is scaled up, so that
/// the slide's short distances (85 of the holder's units) take it clear off a 1080 x 1920 canvas.
struct RemoveAdsDef {
    UIRemoveAds::RemoveAdsType corner = UIRemoveAds::RemoveAdsType::TopRight;
    /// Canvas units between the shown button and the canvas's edges.
    float margin = 36.0f;
    float holderScale = 2.5f;
    /// In the holder's units.
    Vector2 buttonSize{62.0f, 62.0f};
    float border = 4.0f;
    UILabelDef label{{"Label", &RectExtension::SetStretchStretchAnchor, {}, {}}, 17.0f};
    const char* text = "<b><#FFD54AFF>NO\nADS</color></b>";
};

/// Builds the button in the top corner of `parent` (the main menu's screen object) and returns it.
UIRemoveAds* MakeRemoveAds(Scene& scene, Transform* parent, const RemoveAdsDef& def = {});

}  // namespace bs
