/*
 * Pages through a tutorial while the game is paused, animating the page in view and marking its
 * place in a row of index images. SetupTutorial builds the page list and the markers once from the
 * layout's children, and after that one index ties together the page, its marker and the snap
 * scroller. Each page change follows the same path: move the index, move the scroller, redraw the
 * markers, stop the animators on all pages, then start those of the current page. DisplayTutorial
 * decides whether the screen opens at all.
 */
#include "ui/run/UITutorial.h"

#include "animation/GraphicAnimators.h"
#include "animation/RectAnimators.h"
#include "animation/ScaleAnimators.h"
#include "animation/WaypointAnimators.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "progress/GameController.h"
#include "progress/SaveGameController.h"
#include "services/AnalyticsController.h"
#include "ui/kit/UIController.h"
#include "ui/kit/UIScrollRectSnapScroll.h"

#include <algorithm>
#include <string>
#include <tuple>

namespace bs {
namespace {

/// The animator kinds a page may carry, in the order they are started and stopped.
using PageAnimatorKinds = std::tuple<UIImageColorAnimator, UIImageSpriteAnimator, UIRectAnchoredPositionAnimator,
                                     UIRectDoubleScaleAnimator, UIRectPunchScaleAnimator, UIRectRotationAnimator,
                                     UIRectScaleAnimator, UIRectSizeDeltaAnimator, UITextAlphaAnimator, UITextColorAnimator>;

// The tuple pointer is null and serves only to let the compiler deduce Kinds; no tuple is ever
// built. The fold at the end calls the lambda once per kind, from left to right.
template <class... Kinds>
void StartOrStop(std::tuple<Kinds...>* /*kinds*/, GameObject& page, bool start) {
    auto one = [&page, start](auto* kind) {
        using Kind = std::remove_pointer_t<decltype(kind)>;
        // One animator is fetched per kind, so a page carrying two of the same kind has just one
        // of them driven.
        if (Kind* animator = page.GetComponentInChildren<Kind>(true)) {
            if (start) {
                animator->StartAnimation();
            } else {
                animator->StopAnimation();
            }
        }
    };
    (one(static_cast<Kinds*>(nullptr)), ...);
}

}  // namespace

void UITutorial::SetParts(Parts parts) {
    // The container's game object is held rather than its transform, since the code later both
    // toggles it and walks its children.
    pageContainer_ = parts.tutorialPageContainer != nullptr ? &parts.tutorialPageContainer->gameObject() : nullptr;
    indexContainer_ = parts.tutorialPageIndexContainer != nullptr ? &parts.tutorialPageIndexContainer->gameObject() : nullptr;
    previousButton_ = parts.previousTutorialPageButtonObject;
    nextButton_ = parts.nextTutorialPageButtonObject;
    snap_ = parts.tutorialPageUIScrollRectSnapScroll;
    // Moved last, because the lines above still read from the parameter. The stored copy supplies
    // the marker template to SetupTutorial.
    parts_ = std::move(parts);
}

void UITutorial::OnCreate() {
    UIScreen::OnCreate();
    SetupTutorial();
}

void UITutorial::SetupTutorial() {
    tutorialPageList_.clear();
    if (GameObject* container = pageContainer_.get()) {
        // Child order in the container is page order, so rearranging the layout rearranges the
        // tutorial.
        for (Transform* page : container->transform().children()) tutorialPageList_.emplace_back(&page->gameObject());
    }
    // A single page, or none, needs no markers and no previous or next button.
    const bool paged = tutorialPageList_.size() > 1;
    if (GameObject* markers = indexContainer_.get()) markers->SetActive(paged);
    if (GameObject* b = previousButton_.get()) b->SetActive(paged);
    if (GameObject* b = nextButton_.get()) b->SetActive(paged);
    currentTutorialPageIndex_ = 0;
    maxTutorialPages_ = static_cast<int>(tutorialPageList_.size());

    tutorialPageIndexArray_.clear();
    if (GameObject* markerObject = indexContainer_.get()) {
        Transform* markers = &markerObject->transform();
        if (parts_.tutorialPageIndexTemplate) {
            // Counts from 2 because one marker is expected in the container already: three pages
            // lead to two copies, named (2) and (3).
            for (int n = 2; n <= maxTutorialPages_; ++n) {
                GameObject* copy = gameObject().scene().Instantiate(parts_.tutorialPageIndexTemplate, markers);
                if (copy == nullptr) continue;
                copy->SetName("Tutorial Page Selected (" + std::to_string(n) + ")");
                // Keeps the copies in page order, which the lookup by index in RefreshMarkers
                // depends on.
                copy->transform().SetAsLastSibling();
            }
        }
        std::vector<Image*> images;
        // Gathered after the copies are made, so they are included. Image i is taken as the marker
        // of page i, so an extra Image in the container would shift the match.
        markerObject->GetComponentsInChildren<Image>(images, true);
        for (Image* image : images) tutorialPageIndexArray_.emplace_back(image);
    }
    RefreshMarkers();
    StopAllTutorialPageAnimations();
}

void UITutorial::ShowMarker(Image* marker, const TutorialPageIndexData& look) {
    if (marker == nullptr) return;
    marker->SetSprite(look.sprite);
    marker->SetColor(look.color);
    marker->transform().SetLocalScale({look.scale.x, look.scale.y, 0.0f});
}

void UITutorial::RefreshMarkers() {
    // All markers go back to the plain look first, so the one selected before needs no tracking;
    // the current one is then drawn over it.
    for (const Handle<Image>& marker : tutorialPageIndexArray_) ShowMarker(marker.get(), tutorialPageIndexData);
    // There may be fewer markers than pages, for instance when a copy could not be made, so the
    // index is checked against the markers themselves.
    if (currentTutorialPageIndex_ >= 0 && currentTutorialPageIndex_ < static_cast<int>(tutorialPageIndexArray_.size())) {
        ShowMarker(tutorialPageIndexArray_[static_cast<std::size_t>(currentTutorialPageIndex_)].get(),
                   selectedTutorialPageIndexData);
    }
}

void UITutorial::DisplayTutorial() {
    // Both the screen's own setting and the flag in the save data must allow the tutorial.
    if (!tutorialEnabled || !SaveGameController::Get().SaveGameData().TutorialEnabled) return;
    if (displayType == DisplayType::Always ||
        (displayType == DisplayType::FirstLaunch && GameController::Get().GamePlayCounter() <= 1)) {
        // UIGame raises the play counter before it calls here, so a count going from 0 to 1 still
        // passes as the first launch, while 2 does not.
        UIController::Get().DisplayUITutorial();
    }
}

void UITutorial::OnDisplayed() {
    GameController::Get().PauseGame();
    FirstTutorialPage();
    AnalyticsController::CustomEvent("UITutorial");
}

void UITutorial::OnHidden() {
    // Pairs with PauseGame in OnDisplayed.
    GameController::Get().ResumeGame();
    StopAllTutorialPageAnimations();
    // Puts the index and the scroller back to the first page, so the screen is not left on the
    // page where the player closed it.
    FirstTutorialPage();
}

void UITutorial::FirstTutorialPage() {
    currentTutorialPageIndex_ = 0;
    if (UIScrollRectSnapScroll* snap = snap_.get()) snap->FirstPage();
    RefreshMarkers();
    // Stopping all pages before starting one leaves no animator running on the page just left.
    StopAllTutorialPageAnimations();
    StartAnimationsCurrentTutorialPage();
}

// The ends are not expected (the pager's buttons are not interactable there); should one be
// reached anyway the index stays on the pages, where the pager stays too.
void UITutorial::NextTutorialPage() {
    // With three pages, index 2 gives min(3, 2) and stays at 2. With no pages the inner max turns
    // -1 into 0, so the index never goes negative.
    currentTutorialPageIndex_ = std::min(currentTutorialPageIndex_ + 1, std::max(0, maxTutorialPages_ - 1));
    // The scroller steps from its own current page, not from the index here, so both must be moved
    // in every page change to stay in step.
    if (UIScrollRectSnapScroll* snap = snap_.get()) snap->SetPageNoAnimation(snap->CurrentPage() + 1);
    RefreshMarkers();
    StopAllTutorialPageAnimations();
    StartAnimationsCurrentTutorialPage();
}

void UITutorial::PreviousTutorialPage() {
    currentTutorialPageIndex_ = std::max(currentTutorialPageIndex_ - 1, 0);
    if (UIScrollRectSnapScroll* snap = snap_.get()) snap->SetPageNoAnimation(snap->CurrentPage() - 1);
    RefreshMarkers();
    StopAllTutorialPageAnimations();
    StartAnimationsCurrentTutorialPage();
}

void UITutorial::ForEachPageAnimator(GameObject& page, bool start) {
    StartOrStop(static_cast<PageAnimatorKinds*>(nullptr), page, start);
}

void UITutorial::StopAllTutorialPageAnimations() {
    // A copy: an animator's stop may take a page away.
    const std::vector<Handle<GameObject>> pages = tutorialPageList_;
    for (const Handle<GameObject>& page : pages) {
        // Each handle is resolved only when its turn comes, so a page destroyed earlier in the
        // loop is skipped.
        if (GameObject* p = page.get()) ForEachPageAnimator(*p, false);
    }
}

void UITutorial::StartAnimationsCurrentTutorialPage() {
    // Also covers an empty list, where the index is 0 but there is no page to start.
    if (currentTutorialPageIndex_ < 0 || currentTutorialPageIndex_ >= static_cast<int>(tutorialPageList_.size())) return;
    if (GameObject* page = tutorialPageList_[static_cast<std::size_t>(currentTutorialPageIndex_)].get()) {
        ForEachPageAnimator(*page, true);
    }
}

}  // namespace bs
