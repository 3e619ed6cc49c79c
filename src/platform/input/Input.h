#pragma once

#include "platform/core/Vector2.h"
#include "platform/input/Gamepad.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

#include <functional>
#include <string_view>
#include <vector>

union SDL_Event;

namespace bs {

/// What the player does with the screen, mouse, keyboard and game controllers, as of this frame.
///
/// Input is gathered at the start of each frame (before the first physics tick), so every
/// callback of the frame sees the same answers; "this frame" means from that point to the next
/// frame's start. Positions are screen pixels from the bottom-left corner. Main thread only.
///
/// Real events reach it through HandleEvent (the shell calls it for every SDL event it polls);
/// tests and the autoplay pilot inject the same kind of events through the Inject calls. Both
/// land in one queue and are applied alike at the next frame's start.
class Input {
public:
    // --- touches -----------------------------------------------------------------------------
    /// The fingers on the screen, in the order they went down. A lifted finger stays one frame
    /// with phase Ended. Do not hold the reference across frames.
    static const std::vector<Touch>& touches();
    static int touchCount();
    /// Null for an index outside [0, touchCount()).
    static const Touch* GetTouch(int index);
    /// With multi-touch off only the first finger is seen (later fingers are ignored until it
    /// lifts). On by default.
    static void SetMultiTouchEnabled(bool enabled);
    static bool multiTouchEnabled();

    // --- mouse (touches also move the mouse and press its left button, as on phones) -------
    /// Screen pixels from the bottom-left corner.
    static Vector2 mousePosition();
    /// Button 0 left, 1 right, 2 middle. Held down now.
    static bool GetMouseButton(int button);
    /// Went down this frame (true for exactly one frame per press).
    static bool GetMouseButtonDown(int button);
    /// Went up this frame.
    static bool GetMouseButtonUp(int button);
    /// How far the wheel turned this frame, in notches (y positive away from the player).
    static Vector2 mouseScrollDelta();

    // --- keys --------------------------------------------------------------------------------
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// The back key went down this frame: Escape on the desktop, the back button on Android.
    static bool GetBackKeyDown();
    /// Text typed this frame (UTF-8), for input fields.
    static std::string_view inputString();
    /// An input field starts or stops taking text: SDL's text input, which brings up the
    /// on-screen keyboard where the platform has one. Counted, so two fields cannot switch
    /// each other's keyboard off.
    static void StartTextInput();
    static void StopTextInput();
    static bool textInputActive();

    // --- game controllers --------------------------------------------------------------------
    /// Opens the controllers at the end of the next frame (never before the first one): SDL can
    /// take a second to start them. Until then, and without pads, gamepadCount() is 0.
    static void EnableGamepads();
    /// Pads are numbered 0 to gamepadCount() - 1 in the order they were plugged in; when one is
    /// pulled out the later ones move up.
    static int gamepadCount();
    static bool GetGamepadButton(int pad, Gamepad::Button button);
    static bool GetGamepadButtonDown(int pad, Gamepad::Button button);
    /// Sticks -1 to 1 (up and right positive), triggers 0 to 1; 0 for a pad that is not there.
    static float GetGamepadAxis(int pad, Gamepad::Axis axis);

    // --- a layer over the game -------------------------------------------------------------------
    /// A full-screen layer over the game (an advertisement) takes the keys and the pads' buttons:
    /// while it holds them, the key, text and button queries above answer as if nothing were
    /// pressed, so nothing reaches a screen beneath. Taken at once; given back from the next frame
    /// on, so the key that closed the layer is not seen by the game as well.
    static void HoldKeys(bool hold);
    static bool keysHeld();
    /// What the keys and buttons did this frame, for the layer that holds them.
    static bool HeldKeyDown(KeyCode key);
    static bool HeldGamepadButtonDown(int pad, Gamepad::Button button);

    // --- the UI ------------------------------------------------------------------------------
    /// Set by the UI: whether an input-taking UI element lies under a screen point. Kept per
    /// engine (a new engine starts without one).
    static void SetPointerOverUiQuery(std::function<bool(Vector2 screenPosition)> query);
    /// Whether the pointer (the first touch, else the mouse) is over an input-taking UI element.
    /// False while no UI has answered the question.
    static bool IsPointerOverUi();
    static bool IsPointerOverUi(Vector2 screenPosition);

    // --- feeding it --------------------------------------------------------------------------
    /// For the shell: queues one real SDL event; false when it is not input. Call it for every
    /// polled event before Engine::Frame.
    static bool HandleEvent(const SDL_Event& event);
    /// Output size in pixels; `pixelsPerWindowUnit` converts SDL's mouse coordinates (high-density
    /// windows). The shell sets it at start; window size changes update it by themselves.
    static void SetScreenSize(int pixelWidth, int pixelHeight, float pixelsPerWindowUnit = 1.0f);
    /// A picture letterboxed inside the window: its size and top-left corner, and the whole
    /// output's size, in output pixels. The shell calls it again after each window resize (a
    /// resize alone resets the mapping to the whole window).
    static void SetScreenArea(int width, int height, int left, int top, int outputWidth, int outputHeight,
                              float pixelsPerWindowUnit);

    /// Injected input, seen from the next frame on exactly as real input would be.
    /// `fingerId` names the finger among the injector's own (any number).
    static void InjectTouchDown(long long fingerId, Vector2 screenPosition);
    static void InjectTouchMove(long long fingerId, Vector2 screenPosition);
    static void InjectTouchUp(long long fingerId, Vector2 screenPosition);
    static void InjectMouseButton(int button, bool down, Vector2 screenPosition);
    static void InjectMouseMove(Vector2 screenPosition);
    /// A turn of the wheel, in notches (y positive away from the player).
    static void InjectMouseWheel(Vector2 notches);
    static void InjectKey(KeyCode key, bool down);
    /// A key press and release: down for the next frame, up in the one after.
    static void InjectKeyPress(KeyCode key);
    static void InjectText(std::string_view utf8);
    static void InjectGamepadAdded(long long padId);
    static void InjectGamepadRemoved(long long padId);
    static void InjectGamepadButton(long long padId, Gamepad::Button button, bool down);
    static void InjectGamepadAxis(long long padId, Gamepad::Axis axis, float value);
};

}  // namespace bs
