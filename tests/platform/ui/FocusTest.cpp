/*
 * Drives keyboard and gamepad navigation over a small screen and checks which control is focused
 * or pressed. The fixture builds the controls, makes their screen the navigation root and runs a
 * frame. The tests then inject input, read the EventSystem's selection through Focused() and
 * compare the clicks that the button listeners collected. Input injected directly is followed by
 * Frames before its result counts.
 */
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"

#include "UiFixture.h"

#include <string>
#include <vector>

namespace bs::test {
namespace {

class FocusTest : public UiTest {
protected:
    FocusTest() {
        screen = Box("screen", {0, 0, 400, 800}, nullptr, false);
        // Made out of reading order on purpose.
        Add("bottom right", {220, 500, 100, 50});
        Add("top right", {220, 600, 100, 50});
        Add("top left", {20, 600, 100, 50});
        Add("bottom left", {20, 500, 100, 50});
        Add("disabled", {20, 400, 100, 50})->SetInteractable(false);
        GameObject* s = Box("slider", {20, 300, 300, 20}, &screen->transform());
        slider = s->AddComponent<Slider>();
        // Another screen's button: outside the navigation root.
        Box("elsewhere", {20, 200, 100, 50})->AddComponent<Button>()->onClick().AddListener([this] {
            clicks.emplace_back("elsewhere");
        });
        // Tab stays under this root, so "elsewhere" at y 200 is not reached although it is an
        // enabled button.
        EventSystem::Get().SetNavigationRoot(&screen->transform());
        Frames(1);
    }
    Button* Add(const char* name, Rect r) {
        auto* b = Box(name, r, &screen->transform())->AddComponent<Button>();
        // The lambda keeps the pointer and not the characters, so callers must pass strings that
        // outlive the button, as the literals here do.
        b->onClick().AddListener([this, name] { clicks.emplace_back(name); });
        return b;
    }
    std::string Focused() {
        GameObject* g = EventSystem::Get().selected();
        return g != nullptr ? g->name() : "";
    }
    GameObject* screen = nullptr;
    Slider* slider = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(FocusTest, TabWalksTheScreensControlsInReadingOrder) {
    std::vector<std::string> order;
    for (int i = 0; i < 6; ++i) {
        Key(KeyCode::Tab);
        order.push_back(Focused());
    }
    // y points up, so the row at 600 comes before the row at 500, each from left to right. The
    // disabled button at 400 is skipped and the sixth Tab wraps round.
    EXPECT_EQ(order, (std::vector<std::string>{"top left", "top right", "bottom left", "bottom right", "slider", "top left"}));
    Input::InjectKey(KeyCode::LeftShift, true);
    Key(KeyCode::Tab);
    EXPECT_EQ(Focused(), "slider");
    Input::InjectKey(KeyCode::LeftShift, false);
    Frames(1);
    Key(KeyCode::UpArrow);  // across a horizontal slider: focus moves back
    EXPECT_EQ(Focused(), "bottom right");
    Key(KeyCode::DownArrow);
    Key(KeyCode::RightArrow);  // along it: the value steps
    EXPECT_EQ(Focused(), "slider");
    EXPECT_NEAR(slider->value(), 0.1f, 1e-5f);
}

TEST_F(FocusTest, EnterSpaceAndThePadsAPressTheFocusedControl) {
    Key(KeyCode::Tab);
    Key(KeyCode::Return);
    Key(KeyCode::Tab);
    Key(KeyCode::Space);
    Input::InjectGamepadAdded(3);
    Frames(1);
    // Down from "top right" goes to the next control in reading order, "bottom left", not to
    // "bottom right" straight below it.
    Input::InjectGamepadButton(3, Gamepad::Button::DpadDown, true);
    Frames(1);
    Input::InjectGamepadButton(3, Gamepad::Button::DpadDown, false);
    Input::InjectGamepadButton(3, Gamepad::Button::A, true);
    Frames(1);
    EXPECT_EQ(clicks, (std::vector<std::string>{"top left", "top right", "bottom left"}));
}

TEST_F(FocusTest, AFocusedControlThatGoesAwayLeavesNothingFocused) {
    Key(KeyCode::Tab);
    GameObject* first = EventSystem::Get().selected();
    ASSERT_NE(first, nullptr);
    Destroy(first);
    Frames(1);
    Key(KeyCode::Return);  // nothing to press, nothing crashes
    EXPECT_TRUE(clicks.empty());
    Key(KeyCode::Tab);
    // With nothing focused, Tab starts at the first control left in reading order.
    EXPECT_EQ(Focused(), "top right");
    Destroy(screen);  // the whole screen: navigation finds nothing
    Frames(1);
    Key(KeyCode::Tab);
    EXPECT_EQ(Focused(), "");
}

}  // namespace
}  // namespace bs::test
