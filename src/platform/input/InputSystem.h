#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/core/Vector2.h"
#include "platform/input/Gamepad.h"
#include "platform/input/InputEvent.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

union SDL_Event;

namespace bs {

/// The input state behind the Input facade: a queue of InputEvents applied at the start of each
/// frame, and what they add up to for that frame (touches, mouse, keys, gamepads).
///
/// One per process (there is one keyboard), bound to the running engine: the first call made
/// while a new engine runs registers it with that engine and starts from nothing held, so every
/// test's engine begins clean.
///
/// Each frame a control (a finger, a mouse button, a key, a gamepad button) changes at most once:
/// a press and release inside one frame are seen as pressed in that frame and released in the
/// next, so no tap is lost. The events after such a second change wait, in order, for the next
/// frame.
class InputSystem final : public EngineSystem {
public:
    /// Before every other system, so the UI and the game see this frame's input.
    static constexpr int kSystemOrder = -1000;
    static constexpr int kMouseButtons = 5;
    static constexpr int kMaxGamepads = 4;

    /// The process's input, bound to the running engine (if any).
    static InputSystem& Get();

    /// Translates a real SDL event and queues it; false for events that are not input (the shell
    /// handles those). Window size changes update the screen size at once.
    bool HandleEvent(const SDL_Event& event);
    /// Queues an event: the one path of real and injected input.
    void Enqueue(const InputEvent& event);
    std::size_t queuedEvents() const { return queue_.size(); }

    /// Screen pixels: the size of the output, and pixels per window unit of SDL's mouse
    /// coordinates (above 1 on high-density screens).
    void SetScreenSize(int pixelWidth, int pixelHeight, float pixelsPerWindowUnit = 1.0f);
    /// A letterboxed picture: the game's `width` x `height` pixels start `left`, `top` pixels
    /// into an output of `outputWidth` x `outputHeight` pixels. Positions outside the picture
    /// come out below 0 or beyond its size; presses and touches that start there are ignored.
    void SetScreenArea(int width, int height, int left, int top, int outputWidth, int outputHeight, float pixelsPerWindowUnit);
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

    void SetMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }
    bool multiTouchEnabled() const { return multiTouch_; }

    // --- this frame's state (see Input for the meaning) -------------------------------------
    const std::vector<Touch>& touches() const { return touches_; }
    Vector2 mousePosition() const { return mousePosition_; }
    Vector2 mouseScrollDelta() const { return scroll_; }
    bool mouseButton(int button) const { return ValidMouse(button) && mouse_[Index(button)].held; }
    bool mouseButtonDown(int button) const { return ValidMouse(button) && mouse_[Index(button)].down; }
    bool mouseButtonUp(int button) const { return ValidMouse(button) && mouse_[Index(button)].up; }
    bool key(KeyCode key) const { return keys_[Index(key)].held; }
    bool keyDown(KeyCode key) const { return keys_[Index(key)].down; }
    bool keyUp(KeyCode key) const { return keys_[Index(key)].up; }
    std::string_view inputString() const { return text_; }

    /// Asks SDL for the controllers, once, at the end of the first frame that finds this set:
    /// opening the subsystem can take a second, which must not hold up start-up.
    void SetGamepadsEnabled(bool enabled) { gamepadsWanted_ = enabled; }
    int gamepadCount() const;
    bool gamepadButton(int pad, Gamepad::Button button) const;
    bool gamepadButtonDown(int pad, Gamepad::Button button) const;
    float gamepadAxis(int pad, Gamepad::Axis axis) const;
    /// Rumbles every connected pad SDL opened (injected pads have no motor); returns how many
    /// took it. Strengths 0 to 1.
    int RumbleGamepads(float lowFrequency, float highFrequency, int milliseconds);

    /// See Input::HoldKeys: taken at once, given back at the next frame's start.
    void HoldKeys(bool hold) {
        if (hold) keysHeld_ = true;
        releaseHold_ = !hold;
    }
    bool keysHeld() const { return keysHeld_; }

    void SetPointerOverUiQuery(std::function<bool(Vector2)> query) { pointerOverUi_ = std::move(query); }
    bool IsPointerOverUi(Vector2 screenPosition) const { return pointerOverUi_ && pointerOverUi_(screenPosition); }

    void BeginFrame() override;
    void EndFrame() override;

private:
    struct ButtonState {
        bool held = false;
        bool down = false;  // went down this frame
        bool up = false;    // went up this frame
        bool changed() const { return down || up; }
    };
    struct TouchSlot {
        std::int64_t sourceId = 0;
        bool changed = false;  // began or ended this frame
        bool primary = false;  // the first finger down, which also drives the mouse
    };
    struct GamepadState {
        bool connected = false;
        std::int64_t id = 0;
        void* device = nullptr;  // the SDL controller, when SDL opened it (not for injected pads)
        std::array<ButtonState, static_cast<std::size_t>(Gamepad::Button::Count)> buttons{};
        std::array<float, static_cast<std::size_t>(Gamepad::Axis::Count)> axes{};
    };

    InputSystem();
    void BindToCurrentEngine();
    void Reset();
    /// Applies one event; false when it would be a second change of a control this frame.
    bool Apply(const InputEvent& e);
    bool Press(ButtonState& state, bool down);
    void PressMouseWithTouch(bool down, Vector2 position);
    int FindTouch(std::int64_t sourceId) const;
    GamepadState* FindGamepad(std::int64_t id);
    void OpenGamepadSubsystem();
    /// Window coordinates (SDL's mouse) to the game's screen pixels.
    Vector2 FromWindow(float x, float y) const;
    bool InPicture(Vector2 screenPosition) const;

    static bool ValidMouse(int button) { return button >= 0 && button < kMouseButtons; }
    static std::size_t Index(int i) { return static_cast<std::size_t>(i); }
    static std::size_t Index(KeyCode k) { return static_cast<std::size_t>(k); }

    std::uint64_t boundSerial_ = 0;
    std::vector<InputEvent> queue_;
    std::vector<Touch> touches_;
    std::vector<TouchSlot> touchSlots_;  // beside touches_, same order
    std::array<ButtonState, kMouseButtons> mouse_{};
    Vector2 mousePosition_{};
    Vector2 scroll_{};  // this frame's wheel turn, notches
    std::array<ButtonState, static_cast<std::size_t>(KeyCode::Count)> keys_{};
    std::string text_;
    std::array<GamepadState, kMaxGamepads> gamepads_{};
    std::function<bool(Vector2)> pointerOverUi_;
    int screenWidth_ = 1080;
    int screenHeight_ = 1920;
    float pixelsPerWindowUnit_ = 1.0f;
    int areaLeft_ = 0;
    int areaTop_ = 0;
    int outputWidth_ = 1080;
    int outputHeight_ = 1920;
    bool multiTouch_ = true;
    bool keysHeld_ = false;
    bool releaseHold_ = false;
    bool gamepadsWanted_ = false;
    bool gamepadsOpened_ = false;
};

}  // namespace bs
