// Real SDL game controllers, through SDL's virtual joystick: the same device events, button and
// axis events and rumble calls a pad plugged into the machine produces.
#include "platform/app/Vibration.h"
#include "platform/input/Input.h"
#include "support/EngineFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace bs {
namespace {

/// A pad that can be plugged in and pulled out, and that records the rumbles it was sent.
class VirtualPad {
public:
    ~VirtualPad() { Unplug(); }

    void PlugIn() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test pad";
        desc.userdata = this;
        desc.Rumble = [](void* self, Uint16 low, Uint16 high) {
            static_cast<VirtualPad*>(self)->rumbles.push_back({low, high});
            return 0;
        };
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(index, 0) << SDL_GetError();
        joystick_ = SDL_JoystickOpen(index);
        ASSERT_NE(joystick_, nullptr) << SDL_GetError();
    }
    void Unplug() {
        if (joystick_ == nullptr) return;
        // Device numbers shift as other pads leave; the instance id does not.
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        }
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
    }
    void SetButton(SDL_GameControllerButton button, bool down) { SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0); }
    void SetAxis(SDL_GameControllerAxis axis, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, axis, value); }

    struct Rumble {
        Uint16 low;
        Uint16 high;
    };
    std::vector<Rumble> rumbles;

private:
    SDL_Joystick* joystick_ = nullptr;
};

class GamepadTest : public test::EngineTest {
protected:
    // The input layer outlives engines, as a plugged-in pad does: pull the test's pads out and
    // let that be seen, so later tests in this process start with none.
    void TearDown() override {
        for (VirtualPad* pad : {&first, &second}) pad->Unplug();
        Play(2);
        EXPECT_EQ(Input::gamepadCount(), 0) << "a pad pulled out is still counted";
    }

    VirtualPad first;
    VirtualPad second;

    /// Frames as the shell runs them: every pending SDL event handed to the input layer first.
    void Play(int frames) {
        for (int i = 0; i < frames; ++i) {
            SDL_Event event;
            while (SDL_PollEvent(&event) != 0) Input::HandleEvent(event);
            engine.Frame(1.0f / 60.0f);
        }
    }
};

TEST_F(GamepadTest, PadsPluggedInAndOutDuringPlaySteerAndRumble) {
    Input::EnableGamepads();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u) << "opened before the first frame";
    Play(2);
    ASSERT_NE(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u) << "never opened";
    EXPECT_EQ(Input::gamepadCount(), 0);

    VirtualPad& pad = first;
    ASSERT_NO_FATAL_FAILURE(pad.PlugIn());
    Play(2);
    ASSERT_EQ(Input::gamepadCount(), 1);

    pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTY, -32768);  // SDL counts up as negative
    pad.SetButton(SDL_CONTROLLER_BUTTON_A, true);
    Play(1);
    EXPECT_FLOAT_EQ(Input::GetGamepadAxis(0, Gamepad::Axis::LeftX), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetGamepadAxis(0, Gamepad::Axis::LeftY), 1.0f);
    EXPECT_TRUE(Input::GetGamepadButtonDown(0, Gamepad::Button::A));

    Vibration::Vibrate();
    ASSERT_EQ(pad.rumbles.size(), 1u);
    EXPECT_GT(pad.rumbles[0].low, 0);
    EXPECT_GT(pad.rumbles[0].high, 0);

    // Pulled out mid-run with the stick pushed and A held: nothing stays pushed or held.
    pad.Unplug();
    Play(2);
    EXPECT_EQ(Input::gamepadCount(), 0);
    EXPECT_EQ(Input::GetGamepadAxis(0, Gamepad::Axis::LeftX), 0.0f);
    EXPECT_FALSE(Input::GetGamepadButton(0, Gamepad::Button::A));
    Vibration::Vibrate();  // no pad: nothing to rumble, nothing to crash on

    // Plugged in again: a fresh pad that steers from rest.
    ASSERT_NO_FATAL_FAILURE(pad.PlugIn());
    Play(2);
    ASSERT_EQ(Input::gamepadCount(), 1);
    EXPECT_FALSE(Input::GetGamepadButton(0, Gamepad::Button::A));
    pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    Play(1);
    EXPECT_FLOAT_EQ(Input::GetGamepadAxis(0, Gamepad::Axis::LeftX), -1.0f);
    Vibration::Vibrate();
    EXPECT_EQ(pad.rumbles.size(), 2u);
}

TEST_F(GamepadTest, WhenTheFirstOfTwoPadsLeavesTheOtherBecomesPadZero) {
    Input::EnableGamepads();
    Play(2);
    ASSERT_NO_FATAL_FAILURE(first.PlugIn());
    ASSERT_NO_FATAL_FAILURE(second.PlugIn());
    Play(2);
    ASSERT_EQ(Input::gamepadCount(), 2);
    second.SetButton(SDL_CONTROLLER_BUTTON_B, true);
    Play(1);
    EXPECT_TRUE(Input::GetGamepadButton(1, Gamepad::Button::B));
    first.Unplug();
    Play(2);
    ASSERT_EQ(Input::gamepadCount(), 1);
    // The remaining pad is now pad 0, still read and still rumbling.
    EXPECT_TRUE(Input::GetGamepadButton(0, Gamepad::Button::B));
    Vibration::Vibrate();
    EXPECT_EQ(second.rumbles.size(), 1u);
    EXPECT_TRUE(first.rumbles.empty());
}

}  // namespace
}  // namespace bs
