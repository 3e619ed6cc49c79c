/*
 * Builds pagers and checks how they lay out pages, glide, answer swipes and buttons, and cope with
 * missing parts. A typical test fills a SnapScrollDef through Pages, builds it with Make, lets
 * time run so the glide can end, then acts and compares the content's position with
 * PagePositionList through ExpectRestsOn. The content moves opposite to the pages: to centre a
 * page lying at -301, it goes to +301.
 */
#include "debug/DebugFile.h"
#include "platform/app/Application.h"
#include "platform/app/FileSystem.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "ui/kit/SnapScrollTemplate.h"
#include "ui/kit/UIScrollRectSnapScroll.h"

#include "platform/ui/UiFixture.h"
#include "support/SoundlessAudio.h"
#include "support/TempDir.h"

#include <string>
#include <vector>

namespace bs::test {
namespace {

// Pagers on the fixture's 400 x 800 screen at one pixel per canvas unit, centred, so the view's
// centre is the screen's (200, 400).
class SnapScrollTest : public UiTest {
protected:
    SnapScrollTest() {
        // One pixel, so that the table's swipe of 2 pixels still counts as a drag and it is the
        // pager that snaps it back.
        EventSystem::Get().SetDragThreshold(1.0f);
        AddSoundlessAudio(scene());  // a page turn clicks
    }
    // The time scale is static, so a test that froze it at 0 would hand a stopped clock to the
    // next one.
    ~SnapScrollTest() override { Time::SetTimeScale(1.0f); }
    TempDir dir;

    // The page size follows from the view: its width when horizontal, its height when vertical.
    static SnapScrollDef Pages(int count, Vector2 size = {300.0f, 400.0f}, bool horizontal = true) {
        SnapScrollDef def;
        def.view.size = size;
        def.horizontal = horizontal;
        def.pages.assign(static_cast<std::size_t>(count), Color{0.5f, 0.5f, 0.5f, 1.0f});
        return def;
    }
    // One frame has run by the time this returns, so a test that needs the state straight after
    // building calls MakeSnapScroll itself.
    SnapScroll Make(const SnapScrollDef& def) {
        SnapScroll built = MakeSnapScroll(scene(), &canvasObject->transform(), def);
        Frames(1);
        return built;
    }
    static Vector2 At(const SnapScroll& s) {
        const Vector3 a = s.content->anchoredPosition();
        return {a.x, a.y};
    }
    /// The pager has come to rest on `page` (exactly, unless the view's size had a fraction the
    /// whole-unit pages leave over, which the scroll view's spring takes up), the scroll view still.
    static void ExpectRestsOn(const SnapScroll& s, int page, const std::string& why, float slack = 0.0f) {
        EXPECT_EQ(s.snap->CurrentPage(), page) << why;
        EXPECT_FALSE(s.snap->Lerping()) << why;
        // `page` must be a valid index, so a pager with no pages can't be checked through here.
        const Vector2 want = s.snap->PagePositionList()[static_cast<std::size_t>(page)];
        if (slack == 0.0f) {
            EXPECT_EQ(At(s), want) << why;
        } else {
            EXPECT_NEAR(At(s).x, want.x, slack) << why;
            EXPECT_NEAR(At(s).y, want.y, slack) << why;
        }
        // Being in the right place isn't enough: leftover velocity would carry the content off
        // again.
        EXPECT_EQ(s.scrollRect->velocity(), Vector2{}) << why;
    }
    /// A drag from the view's centre by `by` pixels over `frames` frames, then released.
    void Swipe(Vector2 by, int frames) {
        const Vector2 from{200.0f, 400.0f};
        DragMouse(from, from + by, frames);
    }
};

TEST_F(SnapScrollTest, PagesAreLaidEdgeToEdgeInWholeUnitsForEveryCountAndSize) {
    struct Case {
        int pages;
        Vector2 size;
        bool horizontal;
        int startPage;
        // Expected: the page size, each page's position and each recorded content position.
        int s;
        std::vector<float> pageAt;
        std::vector<float> contentAt;
    };
    // The pages are centred as a row: 4 pages of 200 have their first and last centres 600 apart,
    // so they run from -300 to 300 in steps of 200. Vertical pagers run from the top down, so 3
    // pages of 301 start at +301.
    const std::vector<Case> cases = {
        {3, {301.0f, 400.0f}, true, 0, 301, {-301, 0, 301}, {301, 0, -301}},
        {1, {300.0f, 400.0f}, true, 0, 300, {0}, {0}},
        {2, {250.6f, 300.0f}, true, 1, 250, {-125, 125}, {125, -125}},  // the width truncated
        {4, {200.0f, 100.0f}, true, 3, 200, {-300, -100, 100, 300}, {300, 100, -100, -300}},
        {3, {300.0f, 301.0f}, false, 2, 301, {301, 0, -301}, {-301, 0, 301}},                  // page 1 at the top
        {5, {300.0f, 99.0f}, false, 9, 99, {198, 99, 0, -99, -198}, {-198, -99, 0, 99, 198}},  // start clamped
    };
    for (const Case& c : cases) {
        const std::string why = std::to_string(c.pages) + " pages of " + std::to_string(c.s);
        SnapScrollDef def = Pages(c.pages, c.size, c.horizontal);
        def.settings.startPage = c.startPage;
        SnapScroll s = Make(def);
        UIScrollRectSnapScroll& snap = *s.snap;
        EXPECT_EQ(snap.PageCount(), c.pages) << why;
        EXPECT_EQ(snap.Horizontal(), c.horizontal) << why;
        EXPECT_EQ(snap.FastSwipeThresholdMaxLimit(), c.s) << why;
        // The truncated page size counts here: 2 pages in a view 250.6 wide give 500, not 501.2.
        const float length = static_cast<float>(c.pages * c.s);
        EXPECT_EQ(s.content->sizeDelta(), c.horizontal ? Vector2(length, 0.0f) : Vector2(0.0f, length)) << why;
        ASSERT_EQ(snap.PagePositionList().size(), c.contentAt.size()) << why;
        for (std::size_t i = 0; i < c.pageAt.size(); ++i) {
            const auto& page = static_cast<RectTransform&>(s.pages[i]->transform());
            const Vector3 a = page.anchoredPosition();
            EXPECT_EQ(c.horizontal ? a.x : a.y, c.pageAt[i]) << why << ", page " << i;
            EXPECT_EQ(c.horizontal ? a.y : a.x, 0.0f) << why << ", page " << i;
            EXPECT_EQ(c.horizontal ? page.rect().width : page.rect().height, static_cast<float>(c.s)) << why;
            const Vector2 p = snap.PagePositionList()[i];
            EXPECT_EQ(c.horizontal ? p.x : p.y, c.contentAt[i]) << why << ", page " << i;
        }
        // The start page glides into view by itself.
        RunFor(0.5);
        const float along = c.horizontal ? c.size.x : c.size.y;
        // The cast drops a fraction: 250.6 becomes 250 and the comparison fails, so that case gets
        // a slack of 0.5.
        const bool whole = along == static_cast<float>(static_cast<int>(along));
        ExpectRestsOn(s, std::min(c.startPage, c.pages - 1), why, whole ? 0.0f : 0.5f);
        Destroy(s.root);
        Frames(1);
    }
}

TEST_F(SnapScrollTest, TheFirstFrameOfTheGlideStartsFromHalfTheContentsLength) {
    // The layout puts the content at half its length, then glides to the start page: with 3
    // pages of 301 the content starts at 451 and heads for 301.
    SnapScroll s = MakeSnapScroll(scene(), &canvasObject->transform(), Pages(3, {301.0f, 400.0f}));
    // 3 pages of 301 make 903, and half of that without its fraction is 451. No frame has run yet,
    // so the glide hasn't taken its first step.
    EXPECT_EQ(At(s).x, 451.0f);
    EXPECT_TRUE(s.snap->Lerping());
    EXPECT_EQ(s.snap->LerpTo(), Vector2(301.0f, 0.0f));
}

TEST_F(SnapScrollTest, ASwipeTurnsOnePageWhenQuickAndShortAndOtherwiseSettlesOnTheNearest) {
    struct Case {
        const char* name;
        int startPage;
        float dx;  // pixels, negative leftward (towards the next page)
        int frames;
        // Seconds within which a drag may still be a swipe: 20 doesn't run out in these cases,
        // while 30 frames last 0.5 s and exceed 0.25.
        float thresholdTime;
        int expected;
    };
    // Three pages of 300; frames are 1/60 s.
    const std::vector<Case> cases = {
        {"a swipe of 2 snaps back", 0, -2.0f, 2, 20.0f, 0},
        {"a swipe of 4 turns a page", 0, -4.0f, 2, 20.0f, 1},
        {"a short quick swipe turns forward", 0, -40.0f, 3, 20.0f, 1},
        {"a short quick swipe turns back", 2, 40.0f, 3, 20.0f, 1},
        {"not before the first page", 0, 60.0f, 3, 20.0f, 0},
        {"not past the last page", 2, -60.0f, 3, 20.0f, 2},
        {"a short slow drag snaps back", 1, -40.0f, 30, 0.25f, 1},
        {"a long slow drag settles on the nearest", 1, -200.0f, 30, 0.25f, 2},
        {"a page's width or more is never a swipe", 0, -320.0f, 3, 20.0f, 1},
        {"a long drag passes a page", 0, -470.0f, 4, 20.0f, 2},
        {"a long drag back", 2, 460.0f, 4, 20.0f, 0},
    };
    // The content rests at 300, 0 and -300 for pages 0 to 2. Dragging by -320 from page 0 leaves
    // it at -20, nearest to 0, hence page 1. Dragging by -470 leaves it at -170, which is 130 from
    // page 2 and 170 from page 1. The quick drags of 4 to 60 pixels ignore distance and step one
    // page, stopping at the ends.
    for (const Case& c : cases) {
        SnapScrollDef def = Pages(3);
        def.settings.startPage = c.startPage;
        def.settings.fastSwipeThresholdTime = c.thresholdTime;
        SnapScroll s = Make(def);
        RunFor(0.5);
        ExpectRestsOn(s, c.startPage, c.name);
        Swipe({c.dx, 0.0f}, c.frames);
        RunFor(0.5);
        ExpectRestsOn(s, c.expected, c.name);
        // The old pager lies over the screen's centre, where Swipe begins, so it must be gone
        // before the next case drags.
        Destroy(s.root);
        Frames(1);
    }
}

TEST_F(SnapScrollTest, AVerticalPagerTurnsWhenTheContentGoesUp) {
    // With 3 pages of 400 the content rests at -400, 0 and 400, so moving on from page 0 means
    // raising it.
    SnapScroll s = Make(Pages(3, {300.0f, 400.0f}, false));
    RunFor(0.5);
    Swipe({0.0f, 60.0f}, 3);  // up: the page below comes into view
    RunFor(0.5);
    ExpectRestsOn(s, 1, "up");
    Swipe({0.0f, -60.0f}, 3);
    RunFor(0.5);
    ExpectRestsOn(s, 0, "down");
}

TEST_F(SnapScrollTest, TheNearestPageAfterAFreeDragTakesTheLowerOnATie) {
    SnapScroll s = Make(Pages(4, {200.0f, 400.0f}));
    RunFor(0.5);
    // The content rests at 300, 100, -100 and -300. At 200 it is 100 away from both page 0 and
    // page 1, and 0 wins; at 199 page 1 is nearer. Positions far outside the row give the end
    // pages.
    const struct {
        float x;
        int nearest;
    } cases[] = {{300, 0}, {201, 0}, {200, 0}, {199, 1}, {0, 1}, {-1, 2}, {-250, 3}, {-5000, 3}, {5000, 0}};
    for (const auto& c : cases) {
        // No frame runs between this and the check, so neither a glide nor the scroll view can
        // move the content first.
        s.content->SetAnchoredPosition({c.x, 0.0f, 0.0f});
        EXPECT_EQ(s.snap->GetNearestPage(), c.nearest) << c.x;
    }
}

TEST_F(SnapScrollTest, PagingGoesOnWhilePlayIsFrozen) {
    Time::SetTimeScale(0.0f);
    SnapScrollDef def = Pages(3);
    def.pageButtons = true;
    // The offset counts from the view's right edge: a 300 wide view centred at 200 ends at 350,
    // and 40 more gives 390.
    def.nextButton.position = {40.0f, 0.0f};  // on screen: its centre at (390, 400)
    SnapScroll s = Make(def);
    // Scaled time stands still here, so a glide that comes to rest has to run on real time.
    RunFor(0.5);
    ExpectRestsOn(s, 0, "the start page");
    Swipe({-40.0f, 0.0f}, 3);
    RunFor(0.5);
    ExpectRestsOn(s, 1, "a swipe");
    Click({390.0f, 400.0f});
    RunFor(0.5);
    ExpectRestsOn(s, 2, "the next button");
    EXPECT_FALSE(s.nextButton->interactable());
    s.snap->SetPage(0);
    RunFor(0.5);
    ExpectRestsOn(s, 0, "SetPage");
}

TEST_F(SnapScrollTest, ThePageButtonsAreGreyedAtTheEnds) {
    SnapScrollDef def = Pages(3);
    def.pageButtons = true;
    // The alpha a picture takes while its button is off. 0.25 is exact as a float, so the checks
    // can compare for equality.
    def.settings.childFadeAmount = 0.25f;
    SnapScroll s = Make(def);
    auto expectButtons = [&](bool previous, bool next, const char* why) {
        EXPECT_EQ(s.previousButton->interactable(), previous) << why;
        EXPECT_EQ(s.nextButton->interactable(), next) << why;
        EXPECT_EQ(s.previousPicture->color().a, previous ? 1.0f : 0.25f) << why;
        EXPECT_EQ(s.nextPicture->color().a, next ? 1.0f : 0.25f) << why;
    };
    expectButtons(false, true, "at the first page");
    // No frame runs between a call and its check: the buttons must follow the page at once, not
    // when the glide ends.
    s.snap->NextPage();
    expectButtons(true, true, "in the middle");
    s.snap->LastPage();
    EXPECT_EQ(s.snap->CurrentPage(), 2);
    expectButtons(true, false, "at the last page");
    s.snap->NextPage();  // stays, the button still greyed
    EXPECT_EQ(s.snap->CurrentPage(), 2);
    expectButtons(true, false, "next on the last page");
    s.snap->SetPageNoAnimation(7);  // out of range: the last page, at once
    EXPECT_EQ(s.snap->CurrentPage(), 2);
    // Compared without running a frame, as a jump must place the content immediately.
    EXPECT_EQ(At(s), s.snap->PagePositionList()[2]);
    EXPECT_FALSE(s.snap->Lerping());
    s.snap->SetPageNoAnimation(-3);
    ExpectRestsOn(s, 0, "a jump below the first page");
    expectButtons(false, true, "after the jump");
    s.snap->FirstPage();
    EXPECT_EQ(s.snap->CurrentPage(), 0);
}

TEST_F(SnapScrollTest, AButtonWithoutAPictureStillTurnsOffAtItsEnd) {
    SnapScrollDef def = Pages(2);
    def.pageButtons = true;
    SnapScroll s = Make(def);
    s.snap->SetPreviousPageButton(nullptr, nullptr);  // only a next button, without its picture
    s.snap->SetNextPageButton(s.nextButton, nullptr);
    // Page 1 is the last of two, so this call must switch the next button off while coping with a
    // null previous button and null pictures.
    s.snap->NextPage();
    EXPECT_FALSE(s.nextButton->interactable());
    EXPECT_EQ(s.nextPicture->color().a, 1.0f);  // not the pager's any more
}

TEST_F(SnapScrollTest, APagerWithoutPagesOrWithoutAScrollViewDoesNothing) {
    // There is no page position to compare with, so the checks look at the page index, which stays
    // 0.
    SnapScroll s = Make(Pages(0));
    EXPECT_EQ(s.snap->PageCount(), 0);
    s.snap->NextPage();
    s.snap->PreviousPage();
    s.snap->SetPageNoAnimation(3);
    s.snap->LastPage();
    EXPECT_EQ(s.snap->GetNearestPage(), 0);
    Swipe({-40.0f, 0.0f}, 3);
    RunFor(0.2);
    EXPECT_EQ(s.snap->CurrentPage(), 0);

    GameObject* bare = scene().CreateObject<RectTransform>("Bare", &canvasObject->transform());
    // No ScrollRect is added beside it, so the calls and the frames after them must manage without
    // content to move.
    auto* lone = bare->AddComponent<UIScrollRectSnapScroll>();
    lone->NextPage();
    lone->SetPageNoAnimation(1);
    Frames(2);
    EXPECT_EQ(lone->CurrentPage(), 0);
}

TEST_F(SnapScrollTest, AViewScrollingBothWaysLogsItOnceAndPagesHorizontally) {
    Application::SetPersistentDataPath(dir.path());
    GameObject* debug = scene().CreateObject("DebugController");
    DebugFile* file = debug->AddComponent<DebugFile>();
    // A one-way pager runs alongside, so the count of 1 at the end also shows that it adds no
    // message.
    SnapScroll s = MakeSnapScroll(scene(), &canvasObject->transform(), Pages(3));
    // Built by hand with both directions on: the pager is added to a fresh scroll view.
    GameObject* view = scene().CreateObject<RectTransform>("Both", &canvasObject->transform());
    // The view is put together while inactive, so the pager meets its content and both pages when
    // it is switched on.
    view->SetActive(false);
    static_cast<RectTransform&>(view->transform()).SetSizeDelta({300.0f, 400.0f});
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = true;
    scroll->vertical = true;
    GameObject* content = scene().CreateObject<RectTransform>("Content", &view->transform());
    for (int i = 0; i < 2; ++i) scene().CreateObject<RectTransform>("Page", &content->transform());
    scroll->SetContent(static_cast<RectTransform*>(&content->transform()));
    auto* snap = view->AddComponent<UIScrollRectSnapScroll>();
    view->SetActive(true);
    EXPECT_TRUE(snap->Horizontal());
    // Two pages of 300 lie at -150 and 150, and the content mirrors them. The list must be ready
    // before a frame runs.
    EXPECT_EQ(snap->PagePositionList(), (std::vector<Vector2>{{150.0f, 0.0f}, {-150.0f, 0.0f}}));
    EXPECT_TRUE(s.snap->Horizontal());
    // Several frames, so a message repeated per frame would push the count past 1.
    Frames(3);
    file->Flush();
    // If the file can't be read, the list is empty and the final check fails with 0.
    const auto lines = FileSystem::ReadAllLines(DebugFile::FilePath()).value_or(std::vector<std::string>{});
    int found = 0;
    for (const std::string& line : lines) found += line.find(UIScrollRectSnapScroll::kDirectionMessage) != std::string::npos;
    EXPECT_EQ(found, 1);
}

}  // namespace
}  // namespace bs::test
