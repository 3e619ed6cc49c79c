/*
 * Shows one mission as locked, open, ready or claimed, and carries out the claim when its reward
 * is taken. ClaimReward checks that the claim is allowed, blocks leaving the screen, marks the
 * save record and starts the coin animation and the countdown of the reward number. The timed
 * parts ignore the game's time scale, and each path ends in UpdateMissionAsClaimed, which lifts
 * the block and returns the coins. The card's sibling index, read in OnCreate, picks its mission
 * data and its flag in the save record.
 */
#include "ui/menus/UIMissionCard.h"

#include "animation/ScaleAnimators.h"
#include "platform/app/Culture.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/TextLabel.h"
#include "progress/AssetController.h"
#include "progress/AudioController.h"
#include "progress/GameController.h"
#include "progress/MissionController.h"
#include "progress/SaveGameController.h"
#include "services/AnalyticsController.h"
#include "ui/kit/UIAction.h"
#include "ui/kit/UIController.h"
#include "ui/menus/UIMission.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace bs {
namespace {

// The least number of seconds between two sliding coins. At a duration of 0.4 the floor takes hold
// from 17 coins on, since 0.4 / 16 is exactly 0.025.
constexpr float kMinimumCoinStep = 0.025f;
// Caps the flight, not the reward: a mission paying 50 sends up to 20 coins while the number
// counts down from 50.
constexpr int kMostFlyingCoins = 20;

const MissionData& DataOf(int index) { return AssetController::Get().MissionAsset().Get(static_cast<MissionType>(index)); }

}  // namespace

void UIMissionCard::SetParts(const Parts& parts) {
    parts_ = parts;
    screen_ = parts.screen;
}

void UIMissionCard::SetActive(GameObject* g, bool active) const {
    if (g != nullptr) g->SetActive(active);
}

void UIMissionCard::OnCreate() {
    // The card must already stand at its mission's place among its siblings; a later move would
    // not change the index.
    index_ = transform().GetSiblingIndex();
    SetActive(parts_.lockedBackgroundObject, false);
    // Hidden here rather than on the first frame: the screen may be shown (and the prompt lit)
    // in the very frame the card comes up.
    if (GameObject* prompt = parts_.tapToClaimTextObject) {
        uiRectScaleAnimator_ = prompt->GetComponent<UIRectScaleAnimator>();
        prompt->SetActive(false);
    }
    if (parts_.incompleteText != nullptr) parts_.incompleteText->SetAlpha(0.0f);
}

void UIMissionCard::OnStart() {
    if (UIMission* screen = screen_.get()) {
        coinAnimationType_ = screen->CoinAnimation();
        animationDuration_ = screen->AnimationDuration();
    }
    // The scroll rect is looked for two levels up: card, container, then the scrolling object.
    // SetScrollEnabled falls back to the screen's own when this finds none.
    Transform* list = transform().parent() != nullptr ? transform().parent()->parent() : nullptr;
    missionScrollRect_ = list != nullptr ? list->gameObject().GetComponent<ScrollRect>() : nullptr;
}

void UIMissionCard::UpdateDisplay(bool isLocked, bool isClaimed) {
    const MissionData& data = DataOf(index_);
    if (parts_.contentText != nullptr) parts_.contentText->SetText(data.Content);
    if (parts_.counterText != nullptr) {
        parts_.counterText->SetText(std::to_string(data.CurrentCounter) + "/" + std::to_string(data.MaxCounter));
    }
    if (UIRectScaleAnimator* pulse = uiRectScaleAnimator_.get()) pulse->StopAnimation();
    if (UIAction* button = parts_.missionButton) button->SetInteractable(!isLocked && !isClaimed);
    SetActive(parts_.lockedBackgroundObject, isLocked);
    if (isLocked) {
        const int current = static_cast<int>(MissionController::Get().CurrentMissionType());
        // With mission 4 current, card 5 shows the info text and card 6 onwards the lock image.
        const bool next = index_ == current + 1;
        SetActive(parts_.lockedImageObject, !next);
        SetActive(parts_.lockedInfoTextObject, next);
        SetActive(parts_.rewardContainerObject, true);
        SetActive(parts_.tapToClaimTextObject, false);
        SetActive(parts_.claimedTextObject, false);
    } else if (!isClaimed) {
        const bool full = data.CurrentCounter >= data.MaxCounter;
        SetActive(parts_.tapToClaimTextObject, full);
        if (full) {
            if (UIRectScaleAnimator* pulse = uiRectScaleAnimator_.get()) pulse->StartAnimation();
        }
        SetActive(parts_.rewardContainerObject, true);
        SetActive(parts_.claimedTextObject, false);
    } else {
        SetActive(parts_.rewardContainerObject, false);
        SetActive(parts_.tapToClaimTextObject, false);
        SetActive(parts_.claimedTextObject, true);
    }
    if (!isClaimed && data.RewardType == MissionData::MissionRewardType::Coin && parts_.coinRewardText != nullptr) {
        parts_.coinRewardText->SetText(std::to_string(data.RewardAmount));
    }
}

bool UIMissionCard::InView() const {
    const float y = transform().position().y;
    // Compares world heights of the card's own position, not its edges; a card exactly on a
    // boundary counts as in view, and a boundary left null sets no limit.
    if (parts_.topBoundary != nullptr && y > parts_.topBoundary->position().y) return false;
    if (parts_.bottomBoundary != nullptr && y < parts_.bottomBoundary->position().y) return false;
    return true;
}

void UIMissionCard::ClaimReward() {
    if (parts_.lockedBackgroundObject != nullptr && parts_.lockedBackgroundObject->activeSelf()) return;
    SaveGameData& record = SaveGameController::Get().SaveGameData();
    auto& claimed = record.MissionClaimedCounterArray;
    if (index_ < 0 || index_ >= static_cast<int>(claimed.size())) return;
    UIController& ui = UIController::Get();
    // A running claim keeps hiding disabled until UpdateMissionAsClaimed, so this also holds back
    // a second claim, on this card or another.
    if (claimed[static_cast<std::size_t>(index_)] == 1 || !ui.UIHideEnabled()) return;
    if (!InView()) return;
    if (static_cast<int>(record.CurrentMissionType) < index_) return;
    const MissionData& data = DataOf(index_);
    if (data.CurrentCounter < data.MaxCounter) {
        AnimateIncompleteText();
        return;
    }
    // From here on every way out has to reach UpdateMissionAsClaimed, the place that lets the
    // screen be left again.
    ui.DisableUIHide();
    claimed[static_cast<std::size_t>(index_)] = 1;
    // This claim's flag is already set and counted, so the third claim is the first to report as
    // multiple.
    const auto claims = std::count(claimed.begin(), claimed.end(), 1);
    AnalyticsController::CustomEvent(claims > 2 ? "UIMissionMultipleClaimed" : "UIMissionClaimed");

    if (data.RewardType == MissionData::MissionRewardType::Coin) {
        const int v = data.RewardAmount;
        SetScrollEnabled(false);
        // The sum is taken in 64 bits and held at the 32-bit maximum: 2147483600 + 100 becomes
        // 2147483647 rather than overflowing. The balance must be set before UpdateCoinText counts
        // towards it.
        record.Coin = static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{record.Coin} + v, 0,
                                                                         std::numeric_limits<std::int32_t>::max()));
        AnimateCoinReward(v, animationDuration_);
        GameController::Get().AddCoin(0, animationDuration_);  // saves the reward, counts the HUD up
        if (UIMission* screen = screen_.get()) screen->UpdateCoinText(animationDuration_);
        if (coinAnimationType_ == CoinAnimationType::OnlyText) {
            // Bigger rewards count for longer, and the two formulas meet at 0.8 seconds for 20
            // coins: 10 coins take 0.7 and 100 take 80 / 400 + 0.8 = 1.0.
            const float d = v <= 20 ? static_cast<float>(v) / 100.0f + 0.6f : static_cast<float>(v - 20) / 400.0f + 0.8f;
            animationDuration_ = d;
            StartRoutine(CoinCountToTarget(v, d));
            // No coins fly in this mode, so the end of the claim is scheduled here; the two flight
            // animations schedule their own.
            After(d, &UIMissionCard::UpdateMissionAsClaimed);
        } else {
            StartRoutine(CoinCountToTarget(v, animationDuration_));
        }
    } else {
        // A custom reward grants nothing of its own here; the claim still ends, or the screen
        // could never be left again.
        UpdateMissionAsClaimed();
    }
    SaveGameController::Get().SaveGame();
}

void UIMissionCard::AnimateCoinReward(int rewardAmount, float duration) {
    switch (coinAnimationType_) {
        case CoinAnimationType::RisingCoin: CoinRiseAnimation(rewardAmount, duration); break;
        case CoinAnimationType::SlideToCoinIcon: CoinSlideAnimation(rewardAmount, duration); break;
        case CoinAnimationType::OnlyText: break;
    }
}

namespace {

/// A coin from the screen's pool, at the card's coin icon, on the screen's rectangle.
GameObject* LendCoin(UIMission* screen, const RectTransform* from) {
    GameObject* coin = screen != nullptr ? screen->GetPooledCoin() : nullptr;
    if (coin == nullptr) return nullptr;
    // Activating at once marks the coin as lent, so the next call in the same loop gets another.
    // The scale is reset below because a former flight shrank the coin towards zero.
    coin->SetActive(true);
    coin->transform().SetParent(screen->Rect(), false);
    coin->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    if (from != nullptr) coin->transform().SetPosition(from->position());
    return coin;
}

}  // namespace

void UIMissionCard::CoinSlideAnimation(int rewardAmount, float duration) {
    UIMission* screen = screen_.get();
    const int n = std::min(rewardAmount, kMostFlyingCoins);
    if (n <= 0) {
        // With nothing to fly the claim still has to finish; returning here also avoids dividing
        // by zero below.
        After(0.0f, &UIMissionCard::UpdateMissionAsClaimed);
        return;
    }
    // For 20 coins over 0.4 seconds, 0.02 is raised to 0.025, so the last one sets off at 0.475
    // and lands at 0.875, when the claim ends.
    const float step = std::max(duration / static_cast<float>(n), kMinimumCoinStep);
    const Vector3 to = screen != nullptr && screen->CoinRect() != nullptr ? screen->CoinRect()->position() : Vector3{};
    for (int i = 0; i < n; ++i) {
        if (GameObject* coin = LendCoin(screen, parts_.coinRect)) {
            Transform& t = coin->transform();
            Sequence::Create()
                .AppendInterval(step * static_cast<float>(i))
                .Append(Tween::Move(t, to, duration))
                .Join(Tween::Scale(t, Vector3{}, duration * 1.2f))
                .SetRealtime()
                .SetLink(*coin);
        }
        // This stands outside the coin check, so the sounds play even when the pool has run dry.
        After(duration / static_cast<float>(n) * static_cast<float>(i), &UIMissionCard::PlayCoinSoundEffect);
    }
    After(step * static_cast<float>(n - 1) + duration, &UIMissionCard::UpdateMissionAsClaimed);
}

void UIMissionCard::CoinRiseAnimation(int rewardAmount, float duration) {
    UIMission* screen = screen_.get();
    if (rewardAmount <= 0) {
        After(0.0f, &UIMissionCard::UpdateMissionAsClaimed);
        return;
    }
    // A twentieth of the screen's height above the card's coin, in the screen's own units.
    const RectTransform* screenRect = screen != nullptr ? screen->Rect() : nullptr;
    const int h = screenRect != nullptr ? static_cast<int>(screenRect->rect().height * screenRect->lossyScale().y) : 0;
    const int n = std::min(rewardAmount, kMostFlyingCoins);
    const float step = duration / static_cast<float>(n);
    const Vector3 from = parts_.coinRect != nullptr ? parts_.coinRect->position() : transform().position();
    for (int i = 0; i < n; ++i) {
        if (GameObject* coin = LendCoin(screen, parts_.coinRect)) {
            Transform& t = coin->transform();
            std::vector<Image*> images;
            coin->GetComponentsInChildren<Image>(images, true);
            Sequence s = Sequence::Create().AppendInterval(step * static_cast<float>(i));
            s.Append(Tween::Move(t, from + Vector3{0.0f, static_cast<float>(h / 20), 0.0f}, duration / 5.0f));
            for (Image* image : images) {
                // An earlier rise left the image transparent, and LendCoin does not restore the
                // alpha.
                image->SetAlpha(1.0f);
                s.Join(Tween::Fade(*image, 0.0f, duration / 3.0f));
            }
            s.AppendInterval(duration).Append(Tween::Scale(t, Vector3{}, 0.1f)).SetRealtime().SetLink(*coin);
        }
        After(step * static_cast<float>(i), &UIMissionCard::PlayCoinSoundEffect);
    }
    // This is when the last coin has faded: with 20 coins over 0.4 seconds, 0.133 + 0.02 * 19 is
    // about 0.513. Coins still in their closing wait are taken back then.
    After(duration / 3.0f + step * static_cast<float>(n - 1), &UIMissionCard::UpdateMissionAsClaimed);
}

Routine UIMissionCard::CoinCountToTarget(int missionValue, float duration) {
    TextLabel* text = parts_.coinRewardText;
    float t = 0.0f;
    while (t < duration) {
        // Falls in a straight line: 100 over 0.4 seconds reads 100 at the start and 50 at 0.2.
        // Unscaled time keeps it moving when the time scale is 0.
        const int shown = static_cast<int>(static_cast<float>(missionValue) +
                                           (0.0f - static_cast<float>(missionValue)) * t / duration);
        if (text != nullptr) text->SetText(Culture::FormatGroupedInteger(shown));
        co_await NextFrame{};
        t += Time::unscaledDeltaTime();
    }
    // The loop stops before it shows the exact end value; a duration of zero comes straight here
    // without a division.
    if (text != nullptr) text->SetText(Culture::FormatGroupedInteger(0));
}

void UIMissionCard::AnimateIncompleteText() {
    TextLabel* text = parts_.incompleteText;
    if (text == nullptr || !InView()) return;
    if (incompleteTextAnimationSequence_.IsActive()) return;
    incompleteTextAnimationSequence_.Kill();
    Transform& t = text->transform();
    // The two very short steps put the text back to transparent and normal size; the visible part
    // is 0.2 seconds in, 0.4 held and 0.3 out.
    incompleteTextAnimationSequence_ = Sequence::Create()
                                           .Append(Tween::Fade(*text, 0.0f, 0.01f))
                                           .Append(Tween::Scale(t, Vector3{1.0f, 1.0f, 1.0f}, 0.01f))
                                           .Append(Tween::Fade(*text, 1.0f, 0.2f))
                                           .Join(Tween::Scale(t, Vector3{1.05f, 1.05f, 1.0f}, 0.2f))
                                           .AppendInterval(0.4f)
                                           .Append(Tween::Fade(*text, 0.0f, 0.3f))
                                           .Join(Tween::Scale(t, Vector3{1.0f, 1.0f, 1.0f}, 0.3f))
                                           .SetRealtime()
                                           .SetLink(*text);
}

void UIMissionCard::PlayCoinSoundEffect() {
    AudioController::Get().PlaySoundEffect(AudioController::SoundEffectType::MissionClaim);
}

void UIMissionCard::SetScrollEnabled(bool enabled) const {
    ScrollRect* scroll = missionScrollRect_.get();
    if (scroll == nullptr && screen_) scroll = screen_->MissionScrollRect();
    if (scroll != nullptr) scroll->SetEnabled(enabled);
}

void UIMissionCard::UpdateMissionAsClaimed() {
    if (UIAction* button = parts_.missionButton) button->SetInteractable(false);
    SetActive(parts_.rewardContainerObject, false);
    SetActive(parts_.tapToClaimTextObject, false);
    if (UIRectScaleAnimator* pulse = uiRectScaleAnimator_.get()) pulse->StopAnimation();
    SetActive(parts_.claimedTextObject, true);
    // Lifts the scroll block set by ClaimReward; the block on leaving goes last, once the coins
    // are back in the pool.
    SetScrollEnabled(true);
    if (UIMission* screen = screen_.get()) screen->ReturnAllCoins();
    UIController::Get().EnableUIHide();
}

void UIMissionCard::After(float seconds, void (UIMissionCard::*call)()) {
    // The callback holds a handle rather than the bare card, so a card destroyed during the wait
    // is skipped; real time lets a claim finish even at time scale 0.
    Handle<UIMissionCard> self(this);
    Sequence::Create()
        .AppendInterval(seconds)
        .AppendCallback([self, call] {
            if (UIMissionCard* card = self.get()) (card->*call)();
        })
        .SetRealtime()
        .SetLink(*this);
}

}  // namespace bs
