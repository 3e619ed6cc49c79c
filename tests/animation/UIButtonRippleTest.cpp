#include "animation/UIButtonAndroidNativeAnimation.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "util/RectExtension.h"

#include "platform/ui/UiFixture.h"

#include <string>

namespace bs::test {
namespace {

// A 200 x 100 button at (100, 300) with its ripple circle, stepped 0.1 s a frame, so the
// default ripple of 0.5 s takes five frames.
class UIButtonRippleTest : public UiTest {
protected:
    static constexpr float kStep = 0.1f;
    static constexpr Color kPressed{1.0f, 0.5f, 0.25f, 0.4f};

    UIButtonRippleTest() {
        buttonObject = Box("Button", {100, 300, 200, 100});
        buttonObject->SetActive(false);
        RectExtension::SetPivot(RectOf(buttonObject), {0.5f, 0.5f});  // the toolkit's default
        buttonObject->AddComponent<RectMask2D>();
        button = buttonObject->AddComponent<Button>();
        button->onClick().AddListener([this] { ++clicks; });
        GameObject* c = scene().CreateObject<RectTransform>("Circle", &buttonObject->transform());
        circle = &RectOf(c);
        circle->SetSizeDelta({400, 400});
        circle->SetLocalScale({0.7f, 0.7f, 0.7f});  // as the scene left it: the first frame rests it
        circleImage = c->AddComponent<Image>();
        circleImage->SetRaycastTarget(false);
        ripple = buttonObject->AddComponent<UIButtonAndroidNativeAnimation>();
        ripple->pressedColor = kPressed;
        ripple->SetCircleImage(circleImage);
        buttonObject->SetActive(true);
        Step();
    }
    ~UIButtonRippleTest() override { Time::SetTimeScale(1.0f); }

    void Step(int n = 1) { Frames(n, kStep); }
    /// A press at a screen point, held; the frame it lands in is stepped by kStep.
    void Press(Vector2 at) {
        Input::InjectMouseButton(0, true, at);
        Step();
    }
    void Release(Vector2 at) {
        Input::InjectMouseButton(0, false, at);
        Step();
    }
    float Scale() const { return circle->localScale().x; }
    float Alpha() const { return circleImage->color().a; }
    Vector2 CircleAt() const {
        const Vector3 a = circle->anchoredPosition();
        return {a.x, a.y};
    }
    void ExpectAtRest(const std::string& why) const {
        EXPECT_EQ(CircleAt(), Vector2{}) << why;
        EXPECT_EQ(circle->localScale(), Vector3{}) << why;
        EXPECT_EQ(circleImage->color(), kPressed) << why;
        EXPECT_FALSE(ripple->Animating()) << why;
    }

    GameObject* buttonObject = nullptr;
    Button* button = nullptr;
    RectTransform* circle = nullptr;
    Image* circleImage = nullptr;
    UIButtonAndroidNativeAnimation* ripple = nullptr;
    int clicks = 0;
};

TEST_F(UIButtonRippleTest, APressGrowsTheCircleFromUnderTheFingerWhileItFadesOnRealTime) {
    ExpectAtRest("after the first frame");
    // Frozen play: the ripple runs on real time all the same.
    Time::SetTimeScale(0.0f);
    Press({230, 360});  // 30 right of and 10 above the button's centre
    EXPECT_EQ(CircleAt(), Vector2(30.0f, 10.0f));
    EXPECT_TRUE(ripple->Animating());
    // The press frame already ran one step of the tweens; the colour keeps its red, green, blue.
    for (int frame = 1; frame <= 5; ++frame) {
        const float eased = EaseValue(Tween::defaultEase(), static_cast<float>(frame) * kStep / 0.5f);
        EXPECT_NEAR(Scale(), eased, 1e-4f) << "frame " << frame;
        EXPECT_NEAR(Alpha(), 1.0f - eased, 1e-4f) << "frame " << frame;
        EXPECT_EQ(circleImage->color().r, kPressed.r);
        EXPECT_EQ(circleImage->color().b, kPressed.b);
        if (frame < 5) Step();
    }
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_EQ(Alpha(), 0.0f);
    Step();
    EXPECT_FALSE(ripple->Animating());
    Release({230, 360});
    EXPECT_EQ(clicks, 1);                          // the ripple takes nothing from the button
    EXPECT_EQ(CircleAt(), Vector2(30.0f, 10.0f));  // a spent ripple stays where it grew, unseen
}

TEST_F(UIButtonRippleTest, APressWhileARippleRunsDoesNothing) {
    Press({200, 350});
    Step();
    const float before = Scale();
    Release({200, 350});
    Press({120, 320});  // a second tap mid-ripple
    EXPECT_EQ(CircleAt(), Vector2{});
    EXPECT_GT(Scale(), before);  // not begun again from nothing
    ripple->StartAnimation();
    EXPECT_GT(Scale(), before);
    Release({120, 320});
    Step(3);
    EXPECT_FALSE(ripple->Animating());
    EXPECT_EQ(clicks, 2);  // both taps clicked
    Press({120, 320});     // once it is over, the next one ripples from its own point
    EXPECT_EQ(CircleAt(), Vector2(-80.0f, -30.0f));
    EXPECT_TRUE(ripple->Animating());
}

TEST_F(UIButtonRippleTest, StopPutsTheCircleBackAtRestAtOnceAndTheNextPressRipplesAgain) {
    Press({230, 360});
    Step();
    ASSERT_GT(Scale(), 0.0f);
    ripple->StopAnimation();
    ExpectAtRest("stopped mid-ripple");
    Step(3);
    ExpectAtRest("and it stays so");
    ripple->StopAnimation();
    ExpectAtRest("a second stop");
    Release({230, 360});
    Press({230, 360});
    EXPECT_TRUE(ripple->Animating());
}

TEST_F(UIButtonRippleTest, AStopBeforeAnyRippleLeavesTheCircleAlone) {
    circle->SetLocalScale({0.3f, 0.3f, 0.3f});  // a screen's own look, not a ripple
    ripple->StopAnimation();
    EXPECT_EQ(Scale(), 0.3f);
}

TEST_F(UIButtonRippleTest, AButtonThatIsNotInteractableDoesNotRipple) {
    button->SetInteractable(false);
    Press({200, 350});
    ExpectAtRest("not interactable");
    Release({200, 350});
    button->SetInteractable(true);
    Press({200, 350});
    EXPECT_TRUE(ripple->Animating());
}

TEST_F(UIButtonRippleTest, AButtonPutAwayMidRippleComesBackAtRest) {
    Press({230, 360});
    buttonObject->SetActive(false);
    Step();
    buttonObject->SetActive(true);
    ExpectAtRest("shown again");
    Step(5);
    ExpectAtRest("nothing left running");
}

TEST_F(UIButtonRippleTest, AButtonOrItsCircleDestroyedMidRippleIsSafe) {
    Press({230, 360});
    Destroy(&circle->gameObject());
    Step(5);  // the ripple's timeline runs out with nothing to move
    EXPECT_FALSE(ripple->Animating());
    Release({230, 360});
    Press({230, 360});  // no circle any more: nothing to grow
    EXPECT_FALSE(ripple->Animating());
    ripple->StopAnimation();
    Release({230, 360});

    // A fresh button, destroyed with its circle while the ripple grows; and one destroyed from
    // its own click, in the frame its ripple starts.
    for (bool fromClick : {false, true}) {
        GameObject* b = Box("Other", {100, 500, 200, 100});
        b->SetActive(false);
        auto* other = b->AddComponent<Button>();
        GameObject* c = scene().CreateObject<RectTransform>("Circle", &b->transform());
        auto* image = c->AddComponent<Image>();
        image->SetRaycastTarget(false);
        auto* r = b->AddComponent<UIButtonAndroidNativeAnimation>();
        r->SetCircleImage(image);
        if (fromClick) other->onClick().AddListener([b] { Destroy(b); });
        b->SetActive(true);
        Step();
        Press({200, 550});
        if (fromClick) {
            Release({200, 550});
        } else {
            Destroy(b);
        }
        Step(6);
        EXPECT_EQ(Tween::ActiveCount(), 0) << fromClick;
    }
}

}  // namespace
}  // namespace bs::test
