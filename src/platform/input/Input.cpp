/*
 * A static front for the one InputSystem, which holds the input state. Queries read that state,
 * and the Inject calls build InputEvents and put them in its queue, while real SDL events go to
 * its HandleEvent. While keys are held back by HoldKeys, the ordinary key, text and gamepad button
 * queries answer as if nothing were pressed, and the Held variants still see the presses. Only the
 * count of text input users is kept here.
 */
#include "platform/input/Input.h"

#include "platform/input/InputEvent.h"
#include "platform/input/InputSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace bs {
namespace {

InputSystem& System() { return InputSystem::Get(); }

// The fields carry different things by type: code is a mouse or gamepad button, and for the wheel
// position holds the notches scrolled.
void Queue(InputEvent::Type type, std::int64_t id, Vector2 position, int code = 0) {
    InputEvent e;
    e.type = type;
    e.id = id;
    e.position = position;
    e.code = code;
    System().Enqueue(e);
}

}  // namespace

const std::vector<Touch>& Input::touches() { return System().touches(); }
int Input::touchCount() { return static_cast<int>(System().touches().size()); }

// Null when the index is out of range. The result points into the touch list itself, so use it
// before that list changes.
const Touch* Input::GetTouch(int index) {
    const std::vector<Touch>& all = System().touches();
    if (index < 0 || index >= static_cast<int>(all.size())) return nullptr;
    return &all[static_cast<std::size_t>(index)];
}

void Input::SetMultiTouchEnabled(bool enabled) { System().SetMultiTouchEnabled(enabled); }
bool Input::multiTouchEnabled() { return System().multiTouchEnabled(); }

Vector2 Input::mousePosition() { return System().mousePosition(); }
bool Input::GetMouseButton(int button) { return System().mouseButton(button); }
bool Input::GetMouseButtonDown(int button) { return System().mouseButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { return System().mouseButtonUp(button); }
Vector2 Input::mouseScrollDelta() { return System().mouseScrollDelta(); }

// KeyCode::Count and anything above it is no key, so it is turned away before InputSystem is
// asked.
bool Input::GetKey(KeyCode key) { return !keysHeld() && key < KeyCode::Count && System().key(key); }
bool Input::GetKeyDown(KeyCode key) { return !keysHeld() && HeldKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return !keysHeld() && key < KeyCode::Count && System().keyUp(key); }
bool Input::GetBackKeyDown() { return GetKeyDown(KeyCode::Escape) || GetKeyDown(KeyCode::Back); }
std::string_view Input::inputString() { return keysHeld() ? std::string_view{} : System().inputString(); }

void Input::HoldKeys(bool hold) { System().HoldKeys(hold); }
bool Input::keysHeld() { return System().keysHeld(); }
// Leaves out the keysHeld check on purpose of its callers; GetKeyDown adds that check and then
// comes here for the range test.
bool Input::HeldKeyDown(KeyCode key) { return key < KeyCode::Count && System().keyDown(key); }
bool Input::HeldGamepadButtonDown(int pad, Gamepad::Button button) { return System().gamepadButtonDown(pad, button); }

void Input::EnableGamepads() { System().SetGamepadsEnabled(true); }
int Input::gamepadCount() { return System().gamepadCount(); }
bool Input::GetGamepadButton(int pad, Gamepad::Button button) { return !keysHeld() && System().gamepadButton(pad, button); }
bool Input::GetGamepadButtonDown(int pad, Gamepad::Button button) {
    return !keysHeld() && System().gamepadButtonDown(pad, button);
}
float Input::GetGamepadAxis(int pad, Gamepad::Axis axis) { return System().gamepadAxis(pad, axis); }

void Input::SetPointerOverUiQuery(std::function<bool(Vector2)> query) { System().SetPointerOverUiQuery(std::move(query)); }

bool Input::IsPointerOverUi() {
    const InputSystem& s = System();
    // The first touch takes precedence, and the mouse position counts only when there are no
    // touches.
    const Vector2 at = s.touches().empty() ? s.mousePosition() : s.touches().front().position;
    return s.IsPointerOverUi(at);
}

bool Input::IsPointerOverUi(Vector2 screenPosition) { return System().IsPointerOverUi(screenPosition); }

namespace {
// How many callers currently want text input. It is a plain int without a lock, so start and stop
// calls must not run on several threads at once.
int gTextInputUsers = 0;
}

void Input::StartTextInput() {
    // Only the step from 0 to 1 reaches SDL. The count rises even when SDL's video is not running,
    // so textInputActive still answers. After two starts and one stop the count is 1 and text
    // input stays on.
    if (gTextInputUsers++ == 0 && SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_StartTextInput();
}

void Input::StopTextInput() {
    // A stop without a start is ignored. Otherwise the count would fall to -1, and the next start
    // would not find 0 and so would not turn SDL's text input on.
    if (gTextInputUsers == 0) return;
    if (--gTextInputUsers == 0 && SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_StopTextInput();
}

bool Input::textInputActive() { return gTextInputUsers > 0; }

bool Input::HandleEvent(const SDL_Event& event) { return System().HandleEvent(event); }

void Input::SetScreenSize(int pixelWidth, int pixelHeight, float pixelsPerWindowUnit) {
    System().SetScreenSize(pixelWidth, pixelHeight, pixelsPerWindowUnit);
}

void Input::SetScreenArea(int width, int height, int left, int top, int outputWidth, int outputHeight,
                          float pixelsPerWindowUnit) {
    System().SetScreenArea(width, height, left, top, outputWidth, outputHeight, pixelsPerWindowUnit);
}

void Input::InjectTouchDown(long long fingerId, Vector2 p) { Queue(InputEvent::Type::TouchDown, fingerId, p); }
void Input::InjectTouchMove(long long fingerId, Vector2 p) { Queue(InputEvent::Type::TouchMove, fingerId, p); }
void Input::InjectTouchUp(long long fingerId, Vector2 p) { Queue(InputEvent::Type::TouchUp, fingerId, p); }

void Input::InjectMouseButton(int button, bool down, Vector2 p) {
    Queue(down ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp, 0, p, button);
}

void Input::InjectMouseMove(Vector2 p) { Queue(InputEvent::Type::MouseMove, 0, p); }
void Input::InjectMouseWheel(Vector2 notches) { Queue(InputEvent::Type::MouseWheel, 0, notches); }

void Input::InjectKey(KeyCode key, bool down) {
    InputEvent e;
    e.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    e.key = key;
    System().Enqueue(e);
}

void Input::InjectKeyPress(KeyCode key) {
    // The press must be queued before the release, or the key would be left down.
    InjectKey(key, true);
    InjectKey(key, false);
}

void Input::InjectText(std::string_view utf8) {
    // In pieces that fit an event, as SDL delivers long input too.
    while (!utf8.empty()) {
        InputEvent e;
        e.type = InputEvent::Type::Text;
        // If the limit falls after two bytes of a three-byte character, utf8[n] is its third byte,
        // and the loop below steps back two bytes so that the whole character goes into the next
        // event.
        std::size_t n = std::min(utf8.size(), static_cast<std::size_t>(InputEvent::kTextCapacity - 1));
        // Never split a UTF-8 sequence: back up over continuation bytes.
        while (n < utf8.size() && n > 0 && (static_cast<unsigned char>(utf8[n]) & 0xC0U) == 0x80U) --n;
        // Reached when backing up found only continuation bytes, as in malformed text. Taking a
        // full piece anyway keeps the loop moving, since removing zero bytes would repeat it
        // forever.
        if (n == 0) n = std::min(utf8.size(), static_cast<std::size_t>(InputEvent::kTextCapacity - 1));
        std::memcpy(e.text, utf8.data(), n);
        System().Enqueue(e);
        utf8.remove_prefix(n);
    }
}

void Input::InjectGamepadAdded(long long padId) { Queue(InputEvent::Type::GamepadAdded, padId, {}); }
void Input::InjectGamepadRemoved(long long padId) { Queue(InputEvent::Type::GamepadRemoved, padId, {}); }

void Input::InjectGamepadButton(long long padId, Gamepad::Button button, bool down) {
    Queue(down ? InputEvent::Type::GamepadButtonDown : InputEvent::Type::GamepadButtonUp, padId, {}, static_cast<int>(button));
}

void Input::InjectGamepadAxis(long long padId, Gamepad::Axis axis, float value) {
    InputEvent e;
    e.type = InputEvent::Type::GamepadAxis;
    e.id = padId;
    e.code = static_cast<int>(axis);
    // Out-of-range values are cut to the limits, so 1.5 is queued as 1.
    e.value = std::clamp(value, -1.0f, 1.0f);
    System().Enqueue(e);
}

}  // namespace bs
