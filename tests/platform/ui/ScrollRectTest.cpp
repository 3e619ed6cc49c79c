#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"

#include "UiFixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace bs::test {
namespace {

/// Hears the drag events of the scroll view's object, as a pager would.
class DragListener : public Component, public IBeginDragHandler, public IEndDragHandler {
public:
    void OnBeginDrag(PointerEventData&) override { ++counts->begins; }
    void OnEndDrag(PointerEventData&) override { ++counts->ends; }
    struct Counts {
        int begins = 0;
        int ends = 0;
    };
    // Kept outside, so they can be read after the view is gone.
    Counts* counts = nullptr;
};

// A 200 x 200 view at (100, 100), masked, over a 200 x 600 column hung from its top edge.
class ScrollRectTest : public UiTest {
protected:
    ScrollRectTest() {
        view = Box("view", {100, 100, 200, 200});
        view->AddComponent<RectMask2D>();
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        GameObject* c = Box("content", {100, -300, 200, 600}, &view->transform(), false);
        content = &RectOf(c);
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({0, 1});
        content->SetPivot({0, 1});
        content->SetAnchoredPosition({0, 0, 0});
        scroll->SetContent(content);
        // One button in view, one below it (hidden by the mask until scrolled to).
        for (const char* name : {"shown", "hidden"}) {
            GameObject* b = Box(name, {0, 0, 200, 50}, &c->transform());
            RectTransform& rt = RectOf(b);
            rt.SetAnchorMin({0, 1});
            rt.SetAnchorMax({0, 1});
            rt.SetPivot({0, 1});
            rt.SetAnchoredPosition({0, std::string(name) == "shown" ? -50.0f : -200.0f, 0});
            b->AddComponent<Button>()->onClick().AddListener([this, name] { clicks.emplace_back(name); });
        }
        view->AddComponent<DragListener>()->counts = &drags;
        Frames(1);
    }
    float y() const { return content->anchoredPosition().y; }

    GameObject* view = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    DragListener::Counts drags;
    std::vector<std::string> clicks;
};

TEST_F(ScrollRectTest, TheContentFollowsTheFingerAndItsHiddenPartTakesNoClicks) {
    Click({200, 60});  // where the hidden button is on screen, masked out
    EXPECT_TRUE(clicks.empty());
    Down({200, 200});
    for (int i = 1; i <= 5; ++i) Move({200, 200 + 20.0f * static_cast<float>(i)});
    EXPECT_FLOAT_EQ(y(), 100.0f);  // the drag threshold's worth is not lost
    scroll->inertia = false;
    Up({200, 300});
    EXPECT_EQ(drags.begins, 1);
    EXPECT_EQ(drags.ends, 1);
    EXPECT_TRUE(clicks.empty());  // the drag began on the shown button: it does not click
    Click({200, 175});            // scrolled into view, the hidden one takes clicks
    EXPECT_EQ(clicks, (std::vector<std::string>{"hidden"}));
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.75f, 1e-4f);
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(y(), 400.0f);
    scroll->SetVerticalNormalizedPosition(1.0f);
    EXPECT_FLOAT_EQ(y(), 0.0f);
}

TEST_F(ScrollRectTest, InertiaDecaysByTheRatePerSecondOfRealTime) {
    content->SetAnchoredPosition({0, 100, 0});
    scroll->SetVelocity({0, 200});
    RunFor(1.0);
    // After one second 13.5 % of the speed is left; the distance is the integral of the decay.
    EXPECT_NEAR(scroll->velocity().y, 200.0f * 0.135f, 1.0f);
    const float distance = 200.0f * (1.0f - 0.135f) / -std::log(0.135f);
    EXPECT_NEAR(y() - 100.0f, distance, distance * 0.02f);
    RunFor(3.0);
    EXPECT_EQ(scroll->velocity().y, 0.0f);  // under one unit a second: stopped
    const float stopped = y();
    Frames(10);
    EXPECT_EQ(y(), stopped);
}

TEST_F(ScrollRectTest, PulledPastTheEdgeItStretchesLessAndSpringsBack) {
    struct Case {
        const char* name;
        ScrollRect::MovementType type;
    };
    for (const Case& c : {Case{"elastic", ScrollRect::MovementType::Elastic}, Case{"clamped", ScrollRect::MovementType::Clamped},
                          Case{"unrestricted", ScrollRect::MovementType::Unrestricted}}) {
        SCOPED_TRACE(c.name);
        scroll->movementType = c.type;
        content->SetAnchoredPosition({0, 0, 0});
        Down({200, 250});
        for (int i = 1; i <= 5; ++i) Move({200, 250 - 20.0f * static_cast<float>(i)});  // down by 100 at the top
        const float pulled = y();
        if (c.type == ScrollRect::MovementType::Elastic) {
            EXPECT_LT(pulled, -10.0f);
            EXPECT_GT(pulled, -100.0f);  // rubber: less than the finger went
        } else if (c.type == ScrollRect::MovementType::Clamped) {
            EXPECT_EQ(pulled, 0.0f);
        } else {
            EXPECT_EQ(pulled, -100.0f);
        }
        Up({200, 150});
        float lowest = y();
        float highest = y();
        for (int i = 0; i < 60; ++i) {  // one second
            Frames(1);
            lowest = std::min(lowest, y());
            highest = std::max(highest, y());
        }
        if (c.type != ScrollRect::MovementType::Unrestricted) {
            EXPECT_NEAR(y(), 0.0f, 0.5f);
            EXPECT_LE(highest, 0.0f);  // no overshoot past the edge
        }
        scroll->StopMovement();
        Frames(1);
    }
}

TEST_F(ScrollRectTest, ASwitchedOffScrollViewStaysStillAndTellsNothing) {
    int changes = 0;
    scroll->onValueChanged().AddListener([&changes](Vector2) { ++changes; });
    scroll->SetEnabled(false);
    DragMouse({200, 200}, {200, 300});
    EXPECT_FLOAT_EQ(y(), 0.0f);
    EXPECT_EQ(changes, 0);
    scroll->SetEnabled(true);
    scroll->inertia = false;
    DragMouse({200, 200}, {200, 300});
    EXPECT_FLOAT_EQ(y(), 100.0f);
    EXPECT_GT(changes, 0);
}

}  // namespace
}  // namespace bs::test

namespace bs::test {
namespace {

/// Destroys the scroll view as its drag begins, as a screen closing on a swipe would.
class CloseOnDrag : public Component, public IBeginDragHandler {
public:
    void OnBeginDrag(PointerEventData&) override { Destroy(&gameObject()); }
};

TEST_F(ScrollRectTest, CallbacksMayDestroyOrReparentDuringADrag) {
    view->AddComponent<CloseOnDrag>();
    Down({200, 200});
    for (int i = 1; i <= 5; ++i) Move({200, 200 + 20.0f * static_cast<float>(i)});
    Up({200, 300});
    EXPECT_EQ(drags.begins, 1);  // the handler before the destroying one still heard it
    EXPECT_EQ(drags.ends, 0);    // nothing reaches a destroyed view
    Frames(2);
    // A button whose click moves it to another panel keeps working there.
    GameObject* a = Box("a", {0, 500, 100, 100});
    GameObject* b = Box("b", {200, 500, 100, 100});
    GameObject* button = Box("mover", {0, 500, 50, 50}, &a->transform());
    int clicksSeen = 0;
    button->AddComponent<Button>()->onClick().AddListener([&] {
        ++clicksSeen;
        button->transform().SetParent(&(clicksSeen % 2 == 1 ? b : a)->transform(), true);
    });
    Click({25, 525});
    Click({25, 525});
    EXPECT_EQ(clicksSeen, 2);
}

}  // namespace
}  // namespace bs::test
