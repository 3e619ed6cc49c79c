#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/SingleInstance.h"
#include "ui/kit/UIScreen.h"
#include "ui/menus/UIMissionCard.h"
#include "ui/menus/UIProgressLayout.h"

#include <vector>

namespace bs {

class Scene;
class ScrollRect;
class TextLabel;
struct ScreenDef;
struct UIDef;

/// The mission screen: a scrolling list of one card per mission of the ladder, and the coin
/// counter the claimed coins fly to. While a claim plays the screen cannot be left and the list
/// does not scroll.
class UIMission final : public UIScreen {
public:
    static constexpr UIType kType = UIType::Mission;
    using CoinAnimationType = UIMissionCard::CoinAnimationType;
    UIMission() : UIScreen(kType) {}

    // Settings, made by the layout before creation.
    CoinAnimationType coinAnimationType = CoinAnimationType::SlideToCoinIcon;
    /// Seconds.
    float animationDuration = 0.4f;
    struct Parts {
        RectTransform* coinContainerRect = nullptr;
        RectTransform* coinRect = nullptr;
        TextLabel* coinText = nullptr;
        RectTransform* missionContainerRect = nullptr;
        ScrollRect* missionScrollRect = nullptr;
        /// The flying coins, inactive until a claim lends them out.
        std::vector<GameObject*> coins;
    };
    void SetParts(const Parts& parts);

    void OnCreate() override;

    void UpdateDisplay();
    RectTransform* CoinRect() const { return RectOf(coinRect_); }
    CoinAnimationType CoinAnimation() const { return coinAnimationType; }
    float AnimationDuration() const { return animationDuration; }
    RectTransform* Rect() const;
    ScrollRect* MissionScrollRect() const { return missionScrollRect_.get(); }
    const std::vector<Handle<UIMissionCard>>& MissionArray() const { return missionArray_; }
    UIMissionCard* Card(int index) const {
        if (index < 0 || index >= static_cast<int>(missionArray_.size())) return nullptr;
        return missionArray_[static_cast<std::size_t>(index)].get();
    }

    /// An inactive flying coin, or null when all are out.
    GameObject* GetPooledCoin();
    void ReturnAllCoins();
    int CoinsOut() const {
        int out = 0;
        for (const Handle<GameObject>& coin : coins_) out += coin && coin->activeSelf() ? 1 : 0;
        return out;
    }
    /// Counts the screen's coin number to the save record's balance over `duration` seconds.
    void UpdateCoinText(float duration);

protected:
    void OnDisplayed() override;
    void OnHidden() override;

private:
    void ScrollToTop() const;
    void HideCardsPastTheLadder();

    static RectTransform* RectOf(const Handle<GameObject>& g);

    Handle<GameObject> coinContainerRect_;
    Handle<GameObject> coinRect_;
    Handle<TextLabel> coinText_;
    Handle<GameObject> missionContainerRect_;
    Handle<ScrollRect> missionScrollRect_;
    std::vector<Handle<GameObject>> coins_;
    std::vector<Handle<UIMissionCard>> missionArray_;
    int shownCoins_ = 0;
    UIProgressLayout::ContentWhileShown list_;
};

/// The mission screen's layout (UIMissionLayout.cpp).
void MakeScreenPanel(Scene& scene, UIMission& screen, const ScreenDef& screenDef, const UIDef& def);

}  // namespace bs
