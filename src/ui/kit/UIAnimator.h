#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenManager.h"

namespace bs {

class GameObject;
class RectTransform;
class UIAction;

/// Moves one screen on and off: its object's first child is the screen's content panel, which
/// the animator slides or scales. It also puts the shared dimmed background (the UI controller's)
/// behind its screen and away again. Every tween runs on real time, so screens move while play is
/// frozen (time scale 0).
class UIAnimator : public Component {
public:
    enum class DisplayAnimationType {
        TopToCenter,
        RightToCenter,
        BottomToCenter,
        LeftToCenter,
        ScaleSmallToNormalAtCenter,
        ScaleBigToNormalAtCenter
    };
    enum class HideAnimationType {
        CenterToTop,
        CenterToRight,
        CenterToBottom,
        CenterToLeft,
        ScaleNormalToSmallAtCenter,
        ScaleNormalToBigAtCenter
    };

    DisplayAnimationType displayAnimation = DisplayAnimationType::ScaleSmallToNormalAtCenter;
    HideAnimationType hideAnimation = HideAnimationType::ScaleNormalToSmallAtCenter;
    Ease displayEase = Ease::OutBack;
    Ease hideEase = Ease::OutBack;
    float displayDuration = 0.14f;
    float hideDuration = 0.09f;
    /// How far off the centre a slid-out panel and the put-away background go (canvas units).
    /// 1000 clears a 480 x 320 canvas; a larger canvas sets it beyond its own edges.
    float offscreenDistance = 1000.0f;

    void OnCreate() override;

    void DisplayAnimation();
    void HideAnimation();
    void DisplayBackgroundAnimation();
    void HideBackgroundAnimation();
    /// The content panel to the centre at once (the scale is left alone).
    void DisplayUI();
    /// The content panel below the screen at once (the scale is left alone).
    void HideUI();
    /// Every screen of this animator's UI controller off, then this one on, at once.
    void DisplayUIAndHideOthers();

    /// The content panel: the first child's rectangle as found at creation.
    RectTransform* UIRect() const;
    RectTransform* BackgroundRect() const;
    UIAction* BackgroundButton() const { return backgroundButton_.get(); }

private:
    /// The content panel now: the first child that is not the dimmed background.
    RectTransform* FirstChildRect() const;
    /// Ends the panel's running tweens where they stand, so an older one cannot undo a newer.
    void StopPanelTweens(RectTransform& panel) const;
    static TweenCallback CullWhenDone(RectTransform& panel);

    // Rectangles are reached through their objects, which know when they are gone.
    Handle<GameObject> backgroundObject_;
    Handle<GameObject> uiObject_;
    Handle<UIAction> backgroundButton_;
};

}  // namespace bs
