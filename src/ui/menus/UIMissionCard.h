#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/tween/Sequence.h"

namespace bs {

class GameObject;
class RectTransform;
class ScrollRect;
class TextLabel;
class UIAction;
class UIMission;
class UIRectScaleAnimator;

/// One card of the mission screen: the mission's text and progress, locked, open (claimable once
/// full) or claimed, and its coin reward. A tap on a full, unclaimed card pays the reward at once
/// and plays the screen's coin animation while the reward number counts down to 0.
class UIMissionCard : public Component {
public:
    enum class CoinAnimationType { SlideToCoinIcon, RisingCoin, OnlyText };

    /// The card's parts, handed over by the layout before the card is created.
    struct Parts {
        UIMission* screen = nullptr;
        TextLabel* contentText = nullptr;
        TextLabel* counterText = nullptr;
        GameObject* lockedBackgroundObject = nullptr;
        GameObject* lockedImageObject = nullptr;
        GameObject* lockedInfoTextObject = nullptr;
        UIAction* missionButton = nullptr;
        GameObject* rewardContainerObject = nullptr;
        GameObject* tapToClaimTextObject = nullptr;
        TextLabel* incompleteText = nullptr;
        GameObject* claimedTextObject = nullptr;
        TextLabel* coinRewardText = nullptr;
        RectTransform* coinRect = nullptr;
        RectTransform* topBoundary = nullptr;
        RectTransform* bottomBoundary = nullptr;
    };
    void SetParts(const Parts& parts);

    void OnCreate() override;
    void OnStart() override;

    void UpdateDisplay(bool isLocked, bool isClaimed);
    /// The card's button. Does nothing unless the card is open, unclaimed, in the visible part of
    /// the list, no other claim is running, and the mission is not after the current one.
    void ClaimReward();
    void AnimateIncompleteText();
    void AnimateCoinReward(int rewardAmount, float duration);
    void CoinSlideAnimation(int rewardAmount, float duration);
    void CoinRiseAnimation(int rewardAmount, float duration);
    void PlayCoinSoundEffect();
    /// Ends a claim: the claimed look, the list scrolls again, the coins go home, hiding is allowed.
    void UpdateMissionAsClaimed();

    int Index() const { return index_; }
    float AnimationDuration() const { return animationDuration_; }
    CoinAnimationType Animation() const { return coinAnimationType_; }
    /// Inside the two boundaries of the visible part of the list (the card's pivot).
    bool InView() const;
    const Parts& CardParts() const { return parts_; }

private:
    Routine CoinCountToTarget(int missionValue, float duration);
    /// Runs `call` after `seconds` of real time, unless the card goes away first.
    void After(float seconds, void (UIMissionCard::*call)());
    void SetActive(GameObject* g, bool active) const;
    void SetScrollEnabled(bool enabled) const;

    Parts parts_;
    Handle<UIMission> screen_;
    Handle<ScrollRect> missionScrollRect_;
    Handle<UIRectScaleAnimator> uiRectScaleAnimator_;
    Sequence incompleteTextAnimationSequence_;
    CoinAnimationType coinAnimationType_ = CoinAnimationType::SlideToCoinIcon;
    float animationDuration_ = 0.4f;
    int index_ = 0;
};

}  // namespace bs
