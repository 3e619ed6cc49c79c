#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Vector2.h"
#include "platform/ui/EventSystem.h"

#include <vector>

namespace bs {

class Button;
class Image;
class RectTransform;
class ScrollRect;

/// The pager's settings, written once: the component carries them as its own fields and a
/// screen's definition holds one to copy in.
struct SnapScrollSettings {
    int startPage = 0;
    /// Seconds: a swipe quicker than this may turn a page.
    float fastSwipeThresholdTime = 20.0f;
    /// Canvas units: a swipe longer than this may turn a page.
    int fastSwipeThresholdDistance = 3;
    /// Share of the way to the page covered per second of the glide (capped at all of it).
    float decelerationRate = 25.0f;
    /// Opacity of a page button's picture while the button leads nowhere.
    float childFadeAmount = 0.6f;
};

/// Turns the scroll view on its own object into a pager: the content's children are pages laid
/// edge to edge, and after a drag the content glides to a whole page. A quick, short swipe turns
/// one page; any other drag settles on the nearest one, and a notch of the mouse wheel turns one. It hears the same drag events as the
/// scroll view beside it, so add the ScrollRect (with its content set) first.
///
/// The glide and the swipe clock run on real time: the shop and the tutorial page while play is
/// frozen. Canvas units throughout; page sizes are whole numbers.
class UIScrollRectSnapScroll : public Component,
                               public SnapScrollSettings,
                               public IBeginDragHandler,
                               public IDragHandler,
                               public IEndDragHandler,
                               public IScrollHandler {
public:
    void SetPreviousPageButton(Button* button, Image* childImage);
    void SetNextPageButton(Button* button, Image* childImage);

    int CurrentPage() const { return currentPage; }
    int PageCount() const { return pageCount; }
    bool Horizontal() const { return horizontal; }
    bool Lerping() const { return lerp; }
    Vector2 LerpTo() const { return lerpTo; }
    /// A swipe must be shorter than one page to turn it (set by the layout).
    int FastSwipeThresholdMaxLimit() const { return fastSwipeThresholdMaxLimit; }
    /// Per page, the content position that shows that page.
    const std::vector<Vector2>& PagePositionList() const { return pagePositionList; }

    /// Click, then glide one page on (clamped at the ends).
    void NextPage();
    /// Click, then glide one page back (clamped at the ends).
    void PreviousPage();
    /// Click, then glide to a page (clamped).
    void SetPage(int index);
    /// Click, then jump to a page at once (clamped: the buttons that lead outside are not usable).
    void SetPageNoAnimation(int index);
    /// Glide to the first or last page, without a click.
    void FirstPage();
    void LastPage();
    bool OnFirstPage() const { return currentPage == 0; }
    bool OnLastPage() const { return currentPage + 1 == pageCount; }
    /// The page whose position is nearest the content's; the lower on a tie; the current one
    /// when there are no pages.
    int GetNearestPage() const;
    /// Lays the pages out edge to edge, one view's size each.
    void SetPagePositions();
    /// Starts a glide to a page (clamped) and makes it the current one.
    void LerpToPage(int index);
    /// Greys the page buttons that lead nowhere.
    void ButtonPageCheck();

    void OnCreate() override;
    void OnUpdate() override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

    static constexpr const char* kDirectionMessage =
        "Do not set both horizontal and vertical direction, choose only one. Defaulting to horizontal.";

private:
    Vector2 ContentPosition() const;
    void SetContentPosition(Vector2 p);
    void StopScrollView();
    static void CheckButton(Button* button, Image* image, bool usable, float fade);

    Handle<Button> previousPageButton;
    Handle<Image> previousPageButtonChildImage;
    Handle<Button> nextPageButton;
    Handle<Image> nextPageButtonChildImage;
    int fastSwipeThresholdMaxLimit = 0;
    Handle<ScrollRect> scrollRect;
    Handle<GameObject> scrollRectRect;
    Handle<GameObject> containerRect;
    bool horizontal = true;
    int pageCount = 0;
    int currentPage = 0;
    bool lerp = false;
    Vector2 lerpTo{};
    std::vector<Vector2> pagePositionList;
    bool dragging = false;
    double timeStamp = 0.0;
    Vector2 startPosition{};
};

}  // namespace bs
