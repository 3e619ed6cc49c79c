// The shop's pages turned by a player's own hand: a notch of the wheel turns one whole page and
// the pager comes to rest on it, as a swipe does, never half way between two items.
#include "platform/ui/ScrollRect.h"
#include "ui/kit/UIScrollRectSnapScroll.h"
#include "ui/menus/UIShop.h"
#include "world/PlayerFixture.h"

#include <gtest/gtest.h>

namespace bs {
namespace {

class ShopPagerByHandTest : public test::PlayerSceneTest {
protected:
    ShopPagerByHandTest() : PlayerSceneTest({.pressPlay = false}) {}

    UIScrollRectSnapScroll& OpenThePager() {
        WaitFor(UIType::MainMenu);
        Tap("ShopButton");
        WaitFor(UIType::Shop);
        UIScrollRectSnapScroll* pager = UI().UIShop()->SnapScroll();
        if (pager == nullptr) throw std::logic_error("the shop has no pager");
        Frames(60, kDt);  // the screen's entrance
        return *pager;
    }
    void Wheel(const UIScrollRectSnapScroll& pager, float notch) {
        Input::InjectMouseMove(Centre(pager.gameObject()));
        Frames(1, kDt);
        Input::InjectMouseWheel({0.0f, notch});
        Frames(90, kDt);  // the glide
    }
    /// At rest on a page: not gliding, and the content exactly where that page shows.
    static ::testing::AssertionResult RestsOn(const UIScrollRectSnapScroll& pager, int page) {
        const ScrollRect* view = pager.GetComponent<ScrollRect>();
        const RectTransform* content = view != nullptr ? view->content() : nullptr;
        if (content == nullptr) return ::testing::AssertionFailure() << "the pager has no content";
        const Vector3 at = content->anchoredPosition();
        const Vector2 want = pager.PagePositionList().at(static_cast<std::size_t>(page));
        if (pager.Lerping() || pager.CurrentPage() != page || at.x != want.x || at.y != want.y) {
            return ::testing::AssertionFailure()
                   << "page " << pager.CurrentPage() << (pager.Lerping() ? " gliding" : "") << " at (" << at.x << ", " << at.y
                   << "), page " << page << " shows at (" << want.x << ", " << want.y << ")";
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(ShopPagerByHandTest, ANotchOfTheWheelTurnsOneWholePage) {
    UIScrollRectSnapScroll& pager = OpenThePager();
    ASSERT_GE(pager.PageCount(), 3);
    ASSERT_TRUE(RestsOn(pager, 0));
    struct Notch {
        float turn;
        int page;
    };
    // Towards the player shows the later items, as on every list of the game; the first page
    // holds against a turn back.
    for (const Notch n : {Notch{-1.0f, 1}, Notch{-1.0f, 2}, Notch{1.0f, 1}, Notch{1.0f, 0}, Notch{1.0f, 0}}) {
        Wheel(pager, n.turn);
        EXPECT_TRUE(RestsOn(pager, n.page)) << "after a notch of " << n.turn;
    }
}

}  // namespace
}  // namespace bs
