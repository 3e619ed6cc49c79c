// The touch ripple of the screens' buttons, as a player meets it on each platform: on Android a
// tap grows a circle from under the finger inside the button; on iPhone and the editor a button
// has none.
#include "animation/UIButtonAndroidNativeAnimation.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "world/PlayerFixture.h"

#include <gtest/gtest.h>

namespace bs {
namespace {

using Platform = Application::RuntimePlatform;

class ButtonRippleTest : public test::PlayerSceneTest, public ::testing::WithParamInterface<Platform> {
protected:
    ButtonRippleTest() : PlayerSceneTest({.pressPlay = false, .platform = GetParam()}) {}
};

TEST_P(ButtonRippleTest, ATapRipplesOnlyOnAndroid) {
    WaitFor(UIType::MainMenu);
    GameObject* button = Control("OptionsButton");
    ASSERT_NE(button, nullptr);
    auto* ripple = button->GetComponent<UIButtonAndroidNativeAnimation>();
    if (GetParam() != Platform::Android) {
        EXPECT_EQ(ripple, nullptr);
        return;
    }
    ASSERT_NE(ripple, nullptr);
    Image* circle = ripple->CircleImage();
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->transform().localScale().x, 0.0f) << "at rest, nothing shows";

    // Pressed left of the button's centre: the circle starts there and grows while it fades.
    const Vector3 centre = button->transform().position();
    const Vector2 at{centre.x - 60.0f, centre.y};
    Input::InjectTouchDown(kTapFinger, at);
    Frames(1, kDt);
    Input::InjectTouchUp(kTapFinger, at);
    Frames(10, kDt);
    EXPECT_TRUE(ripple->Animating());
    const auto& rect = static_cast<const RectTransform&>(circle->transform());
    EXPECT_LT(rect.anchoredPosition().x, 0.0f) << "it grows from under the finger";
    EXPECT_GT(rect.localScale().x, 0.0f);
    EXPECT_LT(circle->color().a, 1.0f);
    EXPECT_EQ(UI().ActiveUI(), UIType::Options) << "the tap still pressed the button";
    RunFor(0.6, kDt);
    EXPECT_FALSE(ripple->Animating());
}

INSTANTIATE_TEST_SUITE_P(Platforms, ButtonRippleTest,
                         ::testing::Values(Platform::Android, Platform::IPhonePlayer, Platform::Editor), [](const auto& test) {
                             return std::string(test.param == Platform::Android        ? "Android"
                                                : test.param == Platform::IPhonePlayer ? "IPhone"
                                                                                       : "Editor");
                         });

}  // namespace
}  // namespace bs
