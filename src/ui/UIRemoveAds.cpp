/*
 * Builds the remove-ads button and moves it in and out by watching which screen is active.
 * OnUpdate compares the active screen with the last one seen and acts on a change: the main menu
 * slides the button in, play puts it away. removeAdsDisplayed_ keeps a slide from being repeated
 * while the button is already up. MakeRemoveAds has to hand over the corner and the button before
 * it activates the holder, since OnCreate needs both.
 */
#include "ui/UIRemoveAds.h"

#include "animation/ScaleAnimators.h"
#include "platform/app/Network.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "progress/AudioController.h"
#include "progress/SaveGameController.h"
#include "services/IAPController.h"
#include "ui/ScreenTemplates.h"
#include "ui/UIAction.h"
#include "ui/UIController.h"

namespace bs {
namespace {

// With no save controller this answers false, so the button stays away.
bool AdsEnabled() {
    const SaveGameController* save = SaveGameController::Instance;
    return save != nullptr && save->SaveGameData().AdsEnabled;
}

UIType ActiveUI() { return UIController::Instance != nullptr ? UIController::Instance->ActiveUI() : UIType::Display; }

}  // namespace

// The offset points up and outwards. At the default scale of 2.5, 85 units are 212.5 on the
// canvas, more than the margin plus the button, 36 + 62 * 2.5 = 191.
Vector2 UIRemoveAds::HiddenPosition(RemoveAdsType type) {
    return type == RemoveAdsType::TopLeft ? Vector2{-85.0f, 85.0f} : Vector2{85.0f, 85.0f};
}

void UIRemoveAds::SetRemoveAdsObject(GameObject* removeAdsObject) { removeAdsObject_ = removeAdsObject; }

void UIRemoveAds::OnCreate() {
    GameObject* button = removeAdsObject_.get();
    if (button == nullptr) return;
    button->SetActive(true);  // its animators read their resting scale now
    punch_ = button->GetComponent<UIRectPunchScaleAnimator>();
    pulse_ = button->GetComponentInChildren<UIRectScaleAnimator>(true);
    HideRemoveAds();
}

void UIRemoveAds::OnEnable() {
    // Whatever came to the top while the menu was away is seen afresh.
    lastActiveUI_ = UIType::Display;
}

void UIRemoveAds::OnUpdate() {
    const UIType active = ActiveUI();
    // Acts once per change, not per frame: if DisplayRemoveAds refuses, say for want of a network,
    // the next attempt waits until the main menu becomes active afresh.
    if (active != lastActiveUI_) {
        lastActiveUI_ = active;
        if (active == UIType::MainMenu && !removeAdsDisplayed_) DisplayRemoveAds();
        if (active == UIType::Game) HideRemoveAds();
    }
    // The purchase went through (or a restore brought it back) while the button was up.
    if (removeAdsDisplayed_ && !AdsEnabled()) HideRemoveAds();
}

RectTransform* UIRemoveAds::Rect() const {
    GameObject* button = removeAdsObject_.get();
    return button != nullptr ? dynamic_cast<RectTransform*>(&button->transform()) : nullptr;
}

void UIRemoveAds::DisplayRemoveAds() {
    if (!AdsEnabled() || Network::reachability() == Network::Reachability::NotReachable ||
        IAPController::PlayerYoungerThanThirteen() || ActiveUI() != UIType::MainMenu) {
        return;
    }
    GameObject* button = removeAdsObject_.get();
    RectTransform* rect = Rect();
    if (button == nullptr || rect == nullptr) return;
    button->SetActive(true);
    // A slide still running would go on writing the position and fight with the new one.
    Tween::KillTarget(*rect);
    const Vector2 hidden = HiddenPosition(removeAdsType);
    rect->SetAnchoredPosition({hidden.x, hidden.y, 0.0f});
    // OutBack carries the button slightly past (0, 0) before it settles there.
    Tween::AnchorPos(*rect, Vector2{0.0f, 0.0f}, kSlideSeconds).SetEase(Ease::OutBack);
    if (UIRectPunchScaleAnimator* punch = punch_.get()) punch->StartAnimation();
    if (UIRectScaleAnimator* pulse = pulse_.get()) pulse->StartAnimation();
    // Set only after every check has passed, so a refused display leaves the button counted as
    // hidden.
    removeAdsDisplayed_ = true;
}

// May be called when the button is already hidden, as OnCreate does to bring it to its starting
// state. The tween is stopped before the position is set; otherwise it would pull the button back
// towards (0, 0).
void UIRemoveAds::HideRemoveAds() {
    if (RectTransform* rect = Rect()) {
        Tween::KillTarget(*rect);
        const Vector2 hidden = HiddenPosition(removeAdsType);
        rect->SetAnchoredPosition({hidden.x, hidden.y, 0.0f});
    }
    if (UIRectPunchScaleAnimator* punch = punch_.get()) punch->StopAnimation();
    if (UIRectScaleAnimator* pulse = pulse_.get()) pulse->StopAnimation();
    if (GameObject* button = removeAdsObject_.get()) button->SetActive(false);
    removeAdsDisplayed_ = false;
}

void UIRemoveAds::RemoveAdsClicked() {
    if (AudioController* audio = AudioController::Instance) audio->PlaySoundEffect(AudioController::SoundEffectType::ButtonClick);
    if (IAPController* iap = IAPController::Instance) iap->BuyNoAdsProduct();
    // Does not wait for the purchase to finish. If ads are still on, the button can slide in again
    // the next time the main menu becomes active.
    HideRemoveAds();
}

UIRemoveAds* MakeRemoveAds(Scene& scene, Transform* parent, const RemoveAdsDef& def) {
    const bool left = def.corner == UIRemoveAds::RemoveAdsType::TopLeft;
    const auto anchor = left ? &RectExtension::SetTopLeftAnchor : &RectExtension::SetTopRightAnchor;
    // Both offsets point inwards from the corner: right for the left corner, left for the right
    // one, and down for either.
    GameObject* holder = MakeUIRect(scene, parent, {"RemoveAds", anchor, {}, {left ? def.margin : -def.margin, -def.margin}});
    holder->SetActive(false);  // the button and its animators exist before the component's creation
    holder->transform().SetLocalScale({def.holderScale, def.holderScale, 1.0f});

    UIFrameDef frame;
    frame.rect = {"RemoveAdsButton", anchor, def.buttonSize, {}};
    frame.border = def.border;
    frame.edge = Color{0.98f, 0.84f, 0.29f, 1.0f};
    frame.fill = Color{0.36f, 0.22f, 0.13f, 1.0f};
    Image* inner = MakeFrame(scene, &holder->transform(), frame);
    // MakeFrame returns the inner fill; its parent is the outer edge, which serves as the button
    // that slides and takes the click.
    GameObject& button = inner->transform().parent()->gameObject();
    // Shown at (0, 0), the button's outer corner sits on the holder's: the corner is its pivot.
    static_cast<RectTransform&>(button.transform()).SetPivot(left ? Vector2{0.0f, 1.0f} : Vector2{1.0f, 1.0f});
    if (auto* edge = button.GetComponent<Image>()) edge->SetRaycastTarget(true);
    MakeUILabel(scene, &inner->transform(), def.label)->SetText(def.text);
    // The punch scales the outer edge and the pulse the inner fill, so the two animators do not
    // write to the same transform. OnCreate looks for them in these places.
    button.AddComponent<UIRectPunchScaleAnimator>();
    inner->gameObject().AddComponent<UIRectScaleAnimator>();

    auto* component = holder->AddComponent<UIRemoveAds>();
    // Both values go in while the holder is inactive: OnCreate gives up without a button, and it
    // picks the hidden position by corner.
    component->removeAdsType = def.corner;
    component->SetRemoveAdsObject(&button);
    AttachUIAction(button, [handle = Handle<UIRemoveAds>(component)] {
        if (UIRemoveAds* r = handle.get()) r->RemoveAdsClicked();
    });
    holder->SetActive(true);
    return component;
}

}  // namespace bs
