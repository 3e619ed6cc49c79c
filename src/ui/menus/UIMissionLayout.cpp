/*
 * Builds the objects of the mission screen from the sizes, colours and texts in MissionScreenDef:
 * the panel, a masked scrolling list with one card per mission, the coin counter and a pool of
 * hidden coins. MakeScreenPanel creates the list and its two boundaries before the cards, because
 * each card is handed both. MakeCard collects a card's labels, images and button into one Parts
 * value for its UIMissionCard, and the screen receives a Parts value of its own at the end. The
 * looks for locked, open and claimed are all built here, side by side, whatever the mission's
 * state.
 */
#include "ui/menus/UIMissionLayout.h"
#include "animation/ScaleAnimators.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/TextLabel.h"
#include "progress/MissionController.h"
#include "ui/kit/ScreenTemplates.h"
#include "ui/kit/UIAction.h"
#include "ui/menus/UIMission.h"
#include "ui/menus/UIProgressLayout.h"

#include <string>

namespace bs {
namespace {

using namespace UIProgressLayout;

// The cast is unchecked, so the object must have been created with a RectTransform, as the ones
// passed here are.
RectTransform& RectOf(GameObject* g) { return static_cast<RectTransform&>(g->transform()); }

/// A padlock of three blocks: the shackle's two posts and its bar over a gold body.
GameObject* MakePadlock(Scene& scene, Transform* parent) {
    // Between the mission text and the reward, so neither is hidden behind it.
    GameObject* lock = MakeUIRect(scene, parent,
                                  {"Padlock", &RectExtension::SetMiddleCenterAnchor, {96.0f, 112.0f}, {100.0f, 0.0f}});
    Transform* t = &lock->transform();
    // The posts reach 48 down from the top of a 112 high lock, so they end 64 above its foot,
    // while the body is 66 high. That overlap of 2 leaves no gap between shackle and body.
    MakeColourBlock(scene, t, {"ShackleLeft", &RectExtension::SetTopLeftAnchor, {14.0f, 48.0f}, {20.0f, -24.0f}}, kStone);
    MakeColourBlock(scene, t, {"ShackleRight", &RectExtension::SetTopRightAnchor, {14.0f, 48.0f}, {-20.0f, -24.0f}}, kStone);
    // 70 wide and centred on 96, the bar spans 13 to 83, which are exactly the outer edges of the
    // two posts (13 to 27 and 69 to 83).
    MakeColourBlock(scene, t, {"ShackleTop", &RectExtension::SetTopCenterAnchor, {70.0f, 14.0f}, {0.0f, -7.0f}}, kStone);
    MakeColourBlock(scene, t, {"Body", &RectExtension::SetBottomCenterAnchor, {96.0f, 66.0f}, {0.0f, 33.0f}}, kGold);
    // Made after the body it lies on; the other way round the body would cover it.
    MakeColourBlock(scene, t, {"Keyhole", &RectExtension::SetBottomCenterAnchor, {14.0f, 26.0f}, {0.0f, 30.0f}}, kInk);
    return lock;
}

// Builds one card under the list's content and wires its tap to ClaimReward. The index sets the
// name and the position here; the component is not given it.
UIMissionCard* MakeCard(Scene& scene, UIMission& screen, Transform* content, int index, const MissionScreenDef& d,
                        RectTransform* top, RectTransform* bottom) {
    const float step = d.cardSize.y + d.cardSpacing;
    const std::string name = "Mission" + std::to_string(index + 1);
    // The position is that of the card's middle, hence the half height. With cards 210 high and a
    // spacing of 22 the step is 232: index 0 sits at -127 and covers -22 to -232, index 1 at -359
    // starts at -254, which leaves the gap of 22.
    GameObject* card = MakeUIRect(scene, content,
                                  {name.c_str(),
                                   &RectExtension::SetTopCenterAnchor,
                                   d.cardSize,
                                   {0.0f, -(d.cardSpacing + step * static_cast<float>(index) + d.cardSize.y / 2.0f)}});
    Image* inner = MakeFrame(scene, &card->transform(),
                             {{"Frame", &RectExtension::SetStretchStretchAnchor, {}, {}}, 8.0f, kStone, kDarkStone});
    Transform* in = &inner->transform();
    // MakeFrame returns the inner image, whose parent is the frame's edge. The edge takes the taps
    // and carries the action, so the border belongs to the button too.
    GameObject& control = inner->transform().parent()->gameObject();
    if (auto* edge = control.GetComponent<Image>()) edge->SetRaycastTarget(true);

    UIMissionCard::Parts parts;
    parts.screen = &screen;
    parts.topBoundary = top;
    parts.bottomBoundary = bottom;
    parts.contentText = MakeUILabel(scene, in, d.content);
    parts.counterText = MakeUILabel(scene, in, d.counter);
    parts.counterText->SetColor(kGold);

    GameObject* reward = MakeUIRect(scene, in, d.reward);
    parts.rewardContainerObject = reward;
    Image* coin = MakeUIImage(scene, &reward->transform(), d.rewardCoin);
    parts.coinRect = static_cast<RectTransform*>(&coin->transform());
    parts.coinRewardText = MakeUILabel(scene, &reward->transform(), d.rewardText);
    parts.coinRewardText->SetColor(kGold);

    TextLabel* claim = MakeUILabel(scene, in, d.tapToClaim);
    claim->SetText(d.tapToClaimText);
    ScaleAnimatorDef pulse;
    pulse.animationScale = {1.08f, 1.08f};
    claim->gameObject().AddComponent<UIRectScaleAnimator>(pulse);
    parts.tapToClaimTextObject = &claim->gameObject();
    TextLabel* claimed = MakeUILabel(scene, in, d.claimed);
    claimed->SetText(d.claimedText);
    parts.claimedTextObject = &claimed->gameObject();
    parts.incompleteText = MakeUILabel(scene, in, d.incomplete);
    parts.incompleteText->SetText(d.incompleteText);

    // A child of the card rather than of the frame, and made after it, so it covers the border as
    // well. Its alpha of 0.82 lets the mission's text show dimly through. Padlock and hint hang
    // below it and disappear with it.
    Image* locked = MakeColourBlock(scene, &card->transform(), {"Locked", &RectExtension::SetStretchStretchAnchor, {}, {}},
                                    d.locked);
    parts.lockedBackgroundObject = &locked->gameObject();
    parts.lockedImageObject = MakePadlock(scene, &locked->transform());
    Image* strip = MakeColourBlock(scene, &locked->transform(), d.lockedInfoStrip, d.listBackground);
    TextLabel* info = MakeUILabel(scene, &strip->transform(), d.lockedInfo);
    info->SetText(d.lockedInfoText);
    // The strip is handed over, not the label on it, so that hiding the hint takes its background
    // along.
    parts.lockedInfoTextObject = &strip->gameObject();

    auto* component = card->AddComponent<UIMissionCard>();
    // The callback keeps a handle instead of the raw pointer: a tap after the card is gone finds
    // null and does nothing.
    Handle<UIMissionCard> self(component);
    parts.missionButton = AttachUIAction(control, [self] {
        if (UIMissionCard* c = self.get()) c->ClaimReward();
    });
    component->SetParts(parts);
    return component;
}

}  // namespace

// Fills the screen in dependency order: panel, list, boundaries, content, cards, counter, flying
// coins. A new part has to be stored in `parts` before the SetParts call at the end.
void MakeScreenPanel(Scene& scene, UIMission& screen, const ScreenDef& screenDef, const UIDef& def) {
    const MissionScreenDef& d = def.mission;
    screen.coinAnimationType = d.animation;
    screen.animationDuration = d.animationDuration;
    Transform* inside = UIProgressLayout::MakePanel(scene, screen, screenDef, def, d.frameSize);
    UIMission::Parts parts;

    GameObject* list = MakeUIRect(scene, inside, d.list);
    list->AddComponent<Image>()->SetColor(d.listBackground);
    // Clips the cards to the list's rectangle; at 1260 high it shows a little over five steps of
    // 232 at a time.
    list->AddComponent<RectMask2D>();
    auto* scroll = list->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->vertical = true;
    parts.missionScrollRect = scroll;
    // Where the list shows its cards: a card's middle must lie between them to be claimed.
    auto* top = &RectOf(MakeUIRect(scene, &list->transform(), {"TopBoundary", &RectExtension::SetTopCenterAnchor, {}, {}}));
    // Both boundaries are children of the list, not of the content, so they stay at its edges
    // while the cards scroll past them.
    auto* bottom = &RectOf(MakeUIRect(scene, &list->transform(),
                                      {"BottomBoundary", &RectExtension::SetBottomCenterAnchor, {}, {}}));

    GameObject* content = scene.CreateObject<RectTransform>("Content", &list->transform());
    RectTransform& contentRect = RectOf(content);
    RectExtension::SetTopStretchAnchor(contentRect);
    // With the pivot on the top edge the content grows downwards, and position zero shows the
    // first card.
    contentRect.SetPivot({0.5f, 1.0f});
    const float step = d.cardSize.y + d.cardSpacing;
    // One spacing above the first card plus a step per card, so the last card also has a spacing
    // below it: three cards would need 22 + 3 * 232 = 718. The width of 0 means no difference from
    // the stretched anchors, that is, the list's full width.
    contentRect.SetSizeDelta({0.0f, d.cardSpacing + step * static_cast<float>(MissionController::kMissionCount)});
    contentRect.SetAnchoredPosition({});
    scroll->SetContent(&contentRect);
    parts.missionContainerRect = &contentRect;
    for (int i = 0; i < MissionController::kMissionCount; ++i) MakeCard(scene, screen, &content->transform(), i, d, top, bottom);

    // Inside the panel, so the screen's animator never takes it for the panel when it goes to the back.
    GameObject* coins = MakeUIRect(scene, inside->parent() != nullptr ? inside->parent()->parent() : inside, d.coinContainer);
    parts.coinContainerRect = &RectOf(coins);
    parts.coinRect = static_cast<RectTransform*>(&MakeUIImage(scene, &coins->transform(), d.coinIcon)->transform());
    parts.coinText = MakeUILabel(scene, &coins->transform(), d.coinText);
    parts.coinText->SetColor(kGold);

    for (int i = 0; i < d.flyingCoins; ++i) {
        // Parented to the screen itself, outside the list's mask, so a coin is not clipped when it
        // leaves the list.
        Image* coin = MakeUIImage(scene, &screen.transform(),
                                  {{"FlyingCoin", &RectExtension::SetMiddleCenterAnchor, d.flyingCoinSize, {}},
                                   "sprites/hud_coin.png"});
        coin->gameObject().SetActive(false);
        parts.coins.push_back(&coin->gameObject());
    }
    screen.SetParts(parts);
}

}  // namespace bs
