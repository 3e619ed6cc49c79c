/*
 * Runs a three-page pager, parented to the shop panel, through its page operations with the time
 * scale at 0, and checks after each one where the content rests and how many clicks are heard. The
 * steps share one pager, so each starts from the page the step before left, and their order
 * matters.
 */
#include "platform/core/Clock.h"
#include "ui/kit/SnapScrollTemplate.h"
#include "ui/kit/UIScrollRectSnapScroll.h"

#include "ScreenFixture.h"

namespace bs::test {
namespace {

// A pager on the real shop screen, with the game's sound, opened while play is frozen.
class SnapScrollShopTest : public ScreenTest {};

TEST_F(SnapScrollShopTest, ThePageOperationsClickAsTheGameDoesAndTurnWhilePlayIsFrozen) {
    Reach(T::Shop);
    Time::SetTimeScale(0.0f);
    SnapScrollDef def;
    def.pages.assign(3, Color{0.3f, 0.3f, 0.4f, 1.0f});
    def.pageButtons = true;
    SnapScroll pager = MakeSnapScroll(scene(), &Panel(T::Shop), def);
    Settle();
    UIScrollRectSnapScroll& snap = *pager.snap;
    EXPECT_EQ(TakeClicks(), 0);  // coming up is silent
    const struct {
        const char* what;
        void (*call)(UIScrollRectSnapScroll&);
        int page;
        int clicks;
    } steps[] = {
        {"NextPage", [](UIScrollRectSnapScroll& s) { s.NextPage(); }, 1, 1},
        {"LastPage", [](UIScrollRectSnapScroll& s) { s.LastPage(); }, 2, 0},
        {"NextPage on the last page", [](UIScrollRectSnapScroll& s) { s.NextPage(); }, 2, 1},
        {"PreviousPage", [](UIScrollRectSnapScroll& s) { s.PreviousPage(); }, 1, 1},
        {"FirstPage", [](UIScrollRectSnapScroll& s) { s.FirstPage(); }, 0, 0},
        {"PreviousPage on the first page", [](UIScrollRectSnapScroll& s) { s.PreviousPage(); }, 0, 1},
        {"SetPage", [](UIScrollRectSnapScroll& s) { s.SetPage(2); }, 2, 1},
        {"SetPageNoAnimation", [](UIScrollRectSnapScroll& s) { s.SetPageNoAnimation(1); }, 1, 1},
    };
    // Page and sound are separate: LastPage goes from 1 to 2 in silence, while NextPage right
    // after it stays on 2 and still clicks once.
    for (const auto& step : steps) {
        step.call(snap);
        Settle();
        EXPECT_EQ(snap.CurrentPage(), step.page) << step.what;
        EXPECT_FALSE(snap.Lerping()) << step.what;
        const Vector3 at = pager.content->anchoredPosition();
        EXPECT_EQ((Vector2{at.x, at.y}), snap.PagePositionList()[static_cast<std::size_t>(step.page)]) << step.what;
        // TakeClicks also stops the sources, so a click isn't counted again in the next step.
        EXPECT_EQ(TakeClicks(), step.clicks) << step.what;
    }
}

}  // namespace
}  // namespace bs::test
