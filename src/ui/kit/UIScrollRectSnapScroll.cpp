/*
 * Lays a scroll view's children out as pages and keeps, for each, the content position that brings
 * it into view. The paging calls choose a target and raise the lerp flag, and OnUpdate then moves
 * the content there frame by frame; SetPageNoAnimation places it directly instead. OnBeginDrag
 * cancels a running glide, and OnEndDrag picks the page to settle on. OnCreate has to run first,
 * since paging reads the page count and positions it sets up.
 */
#include "ui/kit/UIScrollRectSnapScroll.h"

#include "debug/Debug.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "progress/AudioController.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bs {
namespace {

void Click() { AudioController::Get().PlaySoundEffect(AudioController::SoundEffectType::ButtonClick); }

}  // namespace

// Stores the pair without restyling it: a button set after OnCreate keeps its look until the next
// ButtonPageCheck. No tap is wired here either, so the button's own action has to call the pager.
void UIScrollRectSnapScroll::SetPreviousPageButton(Button* button, Image* childImage) {
    previousPageButton = button;
    previousPageButtonChildImage = childImage;
}

void UIScrollRectSnapScroll::SetNextPageButton(Button* button, Image* childImage) {
    nextPageButton = button;
    nextPageButtonChildImage = childImage;
}

void UIScrollRectSnapScroll::OnCreate() {
    ScrollRect* scroll = gameObject().GetComponent<ScrollRect>();
    scrollRect = scroll;
    scrollRectRect = &gameObject();
    RectTransform* content = scroll != nullptr ? scroll->content() : nullptr;
    containerRect = content != nullptr ? &content->gameObject() : nullptr;
    // Leaving here keeps pageCount at 0 and the position list empty, so later page calls return
    // without moving anything.
    if (scroll == nullptr || content == nullptr) {
        Debug::LogError("UIScrollRectSnapScroll - needs a ScrollRect with its content on the same object.", &gameObject());
        return;
    }
    pageCount = content->childCount();
    if (scroll->horizontal && !scroll->vertical) {
        horizontal = true;
    } else if (!scroll->horizontal && scroll->vertical) {
        horizontal = false;
    } else {
        // Reached with both directions on and also with neither on.
        Debug::Log(kDirectionMessage, &gameObject());
        horizontal = true;
    }
    lerp = false;
    // The layout fills the positions that LerpToPage indexes, and the button check reads the page
    // LerpToPage made current, so these three calls keep this order.
    SetPagePositions();
    LerpToPage(startPage);
    ButtonPageCheck();
}

Vector2 UIScrollRectSnapScroll::ContentPosition() const {
    RectTransform* c = RectOf(containerRect);
    if (c == nullptr) return {};
    const Vector3 a = c->anchoredPosition();
    return {a.x, a.y};
}

void UIScrollRectSnapScroll::SetContentPosition(Vector2 p) {
    if (RectTransform* c = RectOf(containerRect)) c->SetAnchoredPosition({p.x, p.y, c->anchoredPosition().z});
}

void UIScrollRectSnapScroll::StopScrollView() {
    if (ScrollRect* scroll = scrollRect.get()) scroll->StopMovement();
}

// Example, horizontal, three pages in a view 100 wide: length is 300, the pages sit at -100, 0 and
// 100, and the list holds 100, 0 and -100. A vertical pager starts at the top instead: pages at
// 100, 0, -100 and a list of -100, 0, 100.
void UIScrollRectSnapScroll::SetPagePositions() {
    RectTransform* view = RectOf(scrollRectRect);
    RectTransform* c = RectOf(containerRect);
    if (view == nullptr || c == nullptr) return;
    const int s = static_cast<int>(horizontal ? view->rect().width : view->rect().height);
    const int length = pageCount * s;
    fastSwipeThresholdMaxLimit = s;
    c->SetSizeDelta(horizontal ? Vector2{static_cast<float>(length), 0.0f} : Vector2{0.0f, static_cast<float>(length)});
    // This is not a page's position (150 in the example, where page 0 needs 100), so a glide or
    // jump has to follow every layout.
    SetContentPosition(horizontal ? Vector2{static_cast<float>(length / 2), 0.0f}
                                  : Vector2{0.0f, static_cast<float>(length / 2)});
    pagePositionList.clear();
    for (int i = 0; i < pageCount && i < c->childCount(); ++i) {
        auto* page = dynamic_cast<RectTransform*>(c->GetChild(i));
        const int at = horizontal ? s / 2 - length / 2 + i * s : length / 2 - s / 2 - i * s;
        const Vector2 p = horizontal ? Vector2{static_cast<float>(at), 0.0f} : Vector2{0.0f, static_cast<float>(at)};
        if (page != nullptr) {
            page->SetAnchoredPosition({p.x, p.y, page->anchoredPosition().z});
            // Pages meet edge to edge whatever size the view has on this screen.
            Vector2 size = page->sizeDelta();
            (horizontal ? size.x : size.y) = static_cast<float>(s);
            page->SetSizeDelta(size);
        }
        // The content moves against the page's own offset to bring it into view, hence the minus.
        // A child that is no RectTransform still gets an entry, so list indexes match child order.
        pagePositionList.push_back({-p.x, -p.y});
    }
    // The count can shrink here but not grow: children added after OnCreate do not become pages by
    // laying out again.
    pageCount = static_cast<int>(pagePositionList.size());
}

void UIScrollRectSnapScroll::LerpToPage(int index) {
    // Without pages the clamp below would have an upper bound under its lower one, and the list
    // nothing to index.
    if (pageCount <= 0) return;
    index = std::clamp(index, 0, pageCount - 1);
    lerpTo = pagePositionList[static_cast<std::size_t>(index)];
    lerp = true;
    // Current from the start of the glide, not its end: two quick NextPage calls from page 0 lead
    // to page 2.
    currentPage = index;
    // The scroll view's own glide would fight this one and leave the page off by its drift.
    StopScrollView();
}

void UIScrollRectSnapScroll::OnUpdate() {
    if (!lerp) return;
    // Real time: the tutorial and the shop page while play is frozen.
    const float t = std::min(decelerationRate * Time::unscaledDeltaTime(), 1.0f);
    // Each frame covers a share of what is left. At the default rate a 0.016 s frame gives t =
    // 0.4, so 100 units shrink to 60, then 36; a frame of 0.04 s or longer arrives at once.
    const Vector2 now = Vector2::Lerp(ContentPosition(), lerpTo, t);
    const Vector2 d = now - lerpTo;
    // Shrinking by shares would only creep towards the target, so within half a unit (0.25 is its
    // square) the content is set exactly on it and the glide ends.
    if (d.x * d.x + d.y * d.y < 0.25f) {
        SetContentPosition(lerpTo);
        lerp = false;
        StopScrollView();
    } else {
        SetContentPosition(now);
    }
}

void UIScrollRectSnapScroll::NextPage() {
    Click();
    // On the last page the clamp gives the same page again, so a swipe past the end glides back
    // into place.
    LerpToPage(currentPage + 1);
    ButtonPageCheck();
}

void UIScrollRectSnapScroll::PreviousPage() {
    Click();
    LerpToPage(currentPage - 1);
    ButtonPageCheck();
}

void UIScrollRectSnapScroll::SetPage(int index) {
    Click();
    LerpToPage(index);
    ButtonPageCheck();
}

void UIScrollRectSnapScroll::SetPageNoAnimation(int index) {
    Click();
    if (pageCount > 0) {
        currentPage = std::clamp(index, 0, pageCount - 1);
        SetContentPosition(pagePositionList[static_cast<std::size_t>(currentPage)]);
    }
    // A glide still running would otherwise pull the content back to its old target on the next
    // update.
    lerp = false;
    StopScrollView();
    ButtonPageCheck();
}

void UIScrollRectSnapScroll::FirstPage() {
    LerpToPage(0);
    ButtonPageCheck();
}

void UIScrollRectSnapScroll::LastPage() {
    LerpToPage(pageCount - 1);
    ButtonPageCheck();
}

// Squared distances are enough for comparing. With positions 100, 0 and -100, content at 50 is
// equally far from the first two, and the strict comparison keeps page 0.
int UIScrollRectSnapScroll::GetNearestPage() const {
    if (pagePositionList.empty()) return currentPage;
    const Vector2 at = ContentPosition();
    int nearest = 0;
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < pagePositionList.size(); ++i) {
        const Vector2 d = at - pagePositionList[i];
        const float squared = d.x * d.x + d.y * d.y;
        if (squared < best) {
            best = squared;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

void UIScrollRectSnapScroll::CheckButton(Button* button, Image* image, bool usable, float fade) {
    if (button == nullptr) return;
    button->SetInteractable(usable);
    if (image != nullptr) {
        // At once, also while play is frozen.
        Color c = image->color();
        c.a = usable ? 1.0f : fade;
        image->SetColor(c);
    }
}

void UIScrollRectSnapScroll::ButtonPageCheck() {
    // Each button on its own: a pager with only a next button, or a button without a picture,
    // still greys what it has.
    CheckButton(previousPageButton.get(), previousPageButtonChildImage.get(), !OnFirstPage(), childFadeAmount);
    CheckButton(nextPageButton.get(), nextPageButtonChildImage.get(), !OnLastPage(), childFadeAmount);
}

void UIScrollRectSnapScroll::OnBeginDrag(PointerEventData&) {
    dragging = false;
    // The glide would pull against the finger. currentPage stays at the glide's target, so a swipe
    // that interrupts it turns from there.
    lerp = false;
    // Measured from here, before the scroll view beside us moves the content for this drag: the
    // finger's way to the drag threshold counts too.
    startPosition = ContentPosition();
    timeStamp = Time::realtimeSinceStartup();
}

void UIScrollRectSnapScroll::OnDrag(PointerEventData&) { dragging = true; }

void UIScrollRectSnapScroll::OnEndDrag(PointerEventData&) {
    const Vector2 at = ContentPosition();
    // Positive means onwards in both directions: page positions fall along x but rise along y.
    // Horizontal content dragged from 100 to 60 gives 40, the next page; so does vertical content
    // dragged from -100 to -60.
    const float d = horizontal ? startPosition.x - at.x : at.y - startPosition.y;
    const double took = Time::realtimeSinceStartup() - timeStamp;
    const float distance = std::fabs(d);
    // All three limits are strict. With the defaults and a page of 100, a move of 40 turns a page,
    // while one of 3 or of 100 settles on the nearest.
    if (took < fastSwipeThresholdTime && distance > static_cast<float>(fastSwipeThresholdDistance) &&
        distance < static_cast<float>(fastSwipeThresholdMaxLimit)) {
        if (d > 0.0f) {
            NextPage();
        } else {
            PreviousPage();
        }
    } else {
        LerpToPage(GetNearestPage());
    }
    dragging = false;
}

void UIScrollRectSnapScroll::OnScroll(PointerEventData& e) {
    if (dragging) return;
    // The scroll view beside us has just nudged the content by the notch; left there, the page
    // would rest half turned. A notch turns a whole page, the same way the view moved.
    const float turn = horizontal ? (e.scrollDelta.x != 0.0f ? e.scrollDelta.x : -e.scrollDelta.y) : -e.scrollDelta.y;
    if (turn > 0.0f) {
        NextPage();
    } else if (turn < 0.0f) {
        PreviousPage();
    }
}

}  // namespace bs
