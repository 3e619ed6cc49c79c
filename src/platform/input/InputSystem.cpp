/*
 * Turns SDL events and injected events into one steady picture of touches, mouse, keys and pads
 * for each frame. HandleEvent translates an SDL event into game terms and hands it to Enqueue,
 * where injected events join the same queue. At the frame's start BeginFrame clears the one-frame
 * flags and feeds the queue to Apply, which changes the state or refuses an event that must wait
 * for the next frame. The queries read only that applied state. Get binds the single instance to
 * the running engine, and a change of engine wipes queue and state first.
 */
#include "platform/input/InputSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/PlatformLog.h"
#include "platform/input/InputRecording.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace bs {
namespace {

// The three range cases count from the first key of a run, so KeyCode must keep its letters, its
// digits and F1 to F12 consecutive: SDLK_c lies 2 past SDLK_a and becomes A + 2. A key without a
// match gives None, which HandleEvent drops.
KeyCode FromSdlKey(SDL_Keycode sym) {
    if (sym >= SDLK_a && sym <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sym - SDLK_a));
    }
    if (sym >= SDLK_0 && sym <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sym - SDLK_0));
    }
    if (sym >= SDLK_F1 && sym <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sym - SDLK_F1));
    }
    switch (sym) {
        case SDLK_SPACE: return KeyCode::Space;
        // Both Enter keys share one state, so the game cannot tell them apart.
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_INSERT: return KeyCode::Insert;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_PAGEUP: return KeyCode::PageUp;
        case SDLK_PAGEDOWN: return KeyCode::PageDown;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        case SDLK_MINUS: return KeyCode::Minus;
        case SDLK_EQUALS: return KeyCode::Equals;
        case SDLK_COMMA: return KeyCode::Comma;
        case SDLK_PERIOD: return KeyCode::Period;
        case SDLK_SLASH: return KeyCode::Slash;
        case SDLK_AC_BACK: return KeyCode::Back;
        default: return KeyCode::None;
    }
}

// SDL counts left, middle, right as 1, 2, 3 while the game counts left, right, middle as 0, 1, 2,
// so a plain subtraction would swap two of them. The -1 for an unknown button tells HandleEvent to
// drop the event.
int FromSdlMouseButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        case SDL_BUTTON_X1: return 3;
        case SDL_BUTTON_X2: return 4;
        default: return -1;
    }
}

}  // namespace

InputSystem::InputSystem() {
    // Room set aside so that ordinary frames need not allocate. These are not limits: the
    // containers grow past them.
    queue_.reserve(128);
    touches_.reserve(10);
    touchSlots_.reserve(10);
    text_.reserve(64);
}

// Created on the first call and kept for the whole process. The binding is checked on each call,
// so whichever caller comes first under a new engine triggers the reset.
InputSystem& InputSystem::Get() {
    static InputSystem instance;
    instance.BindToCurrentEngine();
    return instance;
}

// Engines are told apart by serial. With no engine running the state stays as it is, but whatever
// was queued meanwhile is cleared once an engine appears and gets bound.
void InputSystem::BindToCurrentEngine() {
    Engine* engine = Engine::TryCurrent();
    if (engine == nullptr || engine->serial() == boundSerial_) return;
    // A new engine: nothing it did not see is held, queued or hooked.
    Reset();
    boundSerial_ = engine->serial();
    engine->AddSystem(this, kSystemOrder);
}

// Clears what belongs to one engine's run. The screen mapping, the multi-touch switch and the two
// gamepad subsystem flags are left alone and carry over to the next engine.
void InputSystem::Reset() {
    queue_.clear();
    touches_.clear();
    touchSlots_.clear();
    mouse_ = {};
    mousePosition_ = {};
    scroll_ = {};
    keys_ = {};
    keysHeld_ = releaseHold_ = false;
    text_.clear();
    for (GamepadState& pad : gamepads_) {
        // SDL's devices stay open: the same pads are plugged into the next engine.
        void* device = pad.device;
        const std::int64_t id = pad.id;
        // An injected pad has no device, so it does not survive the reset. A connected pad with a
        // device keeps its id and connection, but its buttons and axes start again at rest.
        const bool connected = pad.connected && device != nullptr;
        pad = {};
        pad.device = device;
        pad.id = id;
        pad.connected = connected;
    }
    pointerOverUi_ = {};
}

// The picture fills the whole output here: no bars, so both offsets are 0.
void InputSystem::SetScreenSize(int pixelWidth, int pixelHeight, float pixelsPerWindowUnit) {
    SetScreenArea(pixelWidth, pixelHeight, 0, 0, pixelWidth, pixelHeight, pixelsPerWindowUnit);
}

// Affects only positions translated from now on; events already queued keep the pixels they were
// given. Negative sizes become 0, which leaves no point inside the picture, and a scale that is
// not above 0 falls back to 1.
void InputSystem::SetScreenArea(int width, int height, int left, int top, int outputWidth, int outputHeight,
                                float pixelsPerWindowUnit) {
    screenWidth_ = std::max(0, width);
    screenHeight_ = std::max(0, height);
    areaLeft_ = left;
    areaTop_ = top;
    outputWidth_ = std::max(0, outputWidth);
    outputHeight_ = std::max(0, outputHeight);
    pixelsPerWindowUnit_ = pixelsPerWindowUnit > 0.0f ? pixelsPerWindowUnit : 1.0f;
}

// The lower edges belong to the picture and the upper ones do not: at width 1080, x may run from 0
// to just below 1080.
bool InputSystem::InPicture(Vector2 p) const {
    return p.x >= 0.0f && p.y >= 0.0f && p.x < static_cast<float>(screenWidth_) && p.y < static_cast<float>(screenHeight_);
}

// Scales to output pixels, takes off the bars, then flips y. With scale 2, bars of 100 left and 50
// above, and a picture 800 high, window point (150, 100) becomes x = 300 - 100 = 200 and y = 800 -
// (200 - 50) = 650.
Vector2 InputSystem::FromWindow(float x, float y) const {
    const float s = pixelsPerWindowUnit_;
    return {x * s - static_cast<float>(areaLeft_), static_cast<float>(screenHeight_) - (y * s - static_cast<float>(areaTop_))};
}

// Binding must come before the push: the first bind to a new engine empties the queue and would
// take this event with it.
void InputSystem::Enqueue(const InputEvent& event) {
    BindToCurrentEngine();
    if (!InputRecording::Offer(event)) return;  // replay hook: a replay owns the queue
    queue_.push_back(event);
}

// True means the event was input, not that it was queued: repeats, unknown keys and presses on the
// bars are dropped and still answer true. Apart from window size changes and the opening of pads,
// nothing changes until BeginFrame applies the queue.
bool InputSystem::HandleEvent(const SDL_Event& event) {
    const float s = pixelsPerWindowUnit_;
    InputEvent e;
    switch (event.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;  // SDL's copy of the mouse
            e.type = event.type == SDL_FINGERDOWN ? InputEvent::Type::TouchDown
                     : event.type == SDL_FINGERUP ? InputEvent::Type::TouchUp
                                                  : InputEvent::Type::TouchMove;
            // SDL's id serves only to match the later moves and the lift to this finger. The game
            // sees the small fingerId that Apply hands out.
            e.id = event.tfinger.fingerId;
            // SDL gives 0..1 across the whole window from the top-left; the game counts pixels
            // from the bottom-left of its own picture, which may sit inside bars.
            e.position = {event.tfinger.x * static_cast<float>(outputWidth_) - static_cast<float>(areaLeft_),
                          static_cast<float>(screenHeight_) -
                              (event.tfinger.y * static_cast<float>(outputHeight_) - static_cast<float>(areaTop_))};
            // Only the start of a touch is tested. Moves and lifts outside the picture pass, so a
            // finger that slides onto a bar still ends properly; those of a finger that was never
            // let in find no slot in Apply and are ignored.
            if (e.type == InputEvent::Type::TouchDown && !InPicture(e.position)) return true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL's mouse copy of a touch: the touch itself moves our mouse (so injected touches
            // do the same).
            if (event.button.which == SDL_TOUCH_MOUSEID) return true;
            e.type = event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp;
            e.code = FromSdlMouseButton(event.button.button);
            if (e.code < 0) return true;
            e.position = FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            // A press on the window's bars is no press on the game (its release is harmless).
            if (e.type == InputEvent::Type::MouseDown && !InPicture(e.position)) return true;
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
            e.type = InputEvent::Type::MouseMove;
            e.position = FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            break;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return true;
            e.type = InputEvent::Type::MouseWheel;
            // A flipped ("natural") wheel reports the other way round: the game wants the turn.
            const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            // The precise fields keep fractions of a notch, as smooth wheels and touchpads report
            // them.
            e.position = {sign * event.wheel.preciseX, sign * event.wheel.preciseY};
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.key.repeat != 0) return true;  // held keys are state, not new presses
            e.type = event.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
            e.key = FromSdlKey(event.key.keysym.sym);
            // Apply tests for None as well, because injected events do not come through here.
            if (e.key == KeyCode::None) return true;
            break;
        case SDL_TEXTINPUT:
            e.type = InputEvent::Type::Text;
            // At most 31 of the 32 bytes are copied. The rest of e.text is already zero, and that
            // ends the string.
            std::memcpy(e.text, event.text.text, strnlen(event.text.text, InputEvent::kTextCapacity - 1));
            break;
        case SDL_CONTROLLERDEVICEADDED: {
            // In this event `which` is a device index, while the other controller events carry an
            // instance id. The pad has to be opened here, before queueing, because that id is read
            // from the opened device.
            SDL_GameController* device = SDL_GameControllerOpen(event.cdevice.which);
            if (device == nullptr) return true;
            e.type = InputEvent::Type::GamepadAdded;
            e.id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(device));
            if (FindGamepad(e.id) != nullptr) {  // SDL also announces pads open at start-up
                // SDL counts how often a controller is opened, so this close only undoes the open
                // just above; the connected pad keeps working.
                SDL_GameControllerClose(device);
                return true;
            }
            GamepadState* slot = nullptr;
            for (GamepadState& pad : gamepads_) {
                // A slot with a device but not yet connected is reserved for a pad whose added
                // event is still in the queue, so both conditions are needed to call a slot free.
                if (slot == nullptr && !pad.connected && pad.device == nullptr) slot = &pad;
            }
            if (slot == nullptr) {  // more pads than the game looks at: leave this one to the system
                SDL_GameControllerClose(device);
                return true;
            }
            // From here the slot owns the device, and Apply closes it when the pad is removed.
            // Until the added event applies, `connected` stays false, so neither FindGamepad nor
            // gamepadCount sees the pad.
            slot->device = device;  // the slot is taken when the queued event applies
            slot->id = e.id;
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED:
            e.type = InputEvent::Type::GamepadRemoved;
            e.id = event.cdevice.which;
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            e.type = event.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::Type::GamepadButtonDown
                                                            : InputEvent::Type::GamepadButtonUp;
            e.id = event.cbutton.which;
            e.code = event.cbutton.button;
            // SDL's number is used directly as the index that gamepadButton later reads with a
            // Gamepad::Button, so that enum must keep SDL's order. The same holds for the axes
            // below.
            if (e.code < 0 || e.code >= static_cast<int>(Gamepad::Button::Count)) return true;
            break;
        case SDL_CONTROLLERAXISMOTION: {
            e.type = InputEvent::Type::GamepadAxis;
            e.id = event.caxis.which;
            e.code = event.caxis.axis;
            if (e.code < 0 || e.code >= static_cast<int>(Gamepad::Axis::Count)) return true;
            // SDL's range is lopsided, -32768 to 32767. The lowest value would come out just below
            // -1, and the clamp brings it back.
            float v = std::clamp(static_cast<float>(event.caxis.value) / 32767.0f, -1.0f, 1.0f);
            // SDL's sticks count down as positive; the world's y goes up.
            if (e.code == static_cast<int>(Gamepad::Axis::LeftY) || e.code == static_cast<int>(Gamepad::Axis::RightY)) {
                v = -v;
            }
            e.value = v;
            break;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // The new size arrives in window units: 540 x 960 at scale 2 becomes 1080 x 1920.
                // This takes effect at once, so later events in the same poll already use it, and
                // the false below lets the shell react to the resize too.
                SetScreenSize(static_cast<int>(static_cast<float>(event.window.data1) * s),
                              static_cast<int>(static_cast<float>(event.window.data2) * s), s);
            }
            return false;
        default: return false;
    }
    Enqueue(e);
    return true;
}

// The index fits touches_ as well as touchSlots_, since both keep the same order. A finger that
// ended this frame is still found, until the next BeginFrame removes it.
int InputSystem::FindTouch(std::int64_t sourceId) const {
    for (std::size_t i = 0; i < touchSlots_.size(); ++i) {
        if (touchSlots_[i].sourceId == sourceId) return static_cast<int>(i);
    }
    return -1;
}

// Looks only at connected pads. The pointer leads into gamepads_, and removing a pad moves the
// later ones, so do not keep it beyond the event at hand.
InputSystem::GamepadState* InputSystem::FindGamepad(std::int64_t id) {
    for (GamepadState& pad : gamepads_) {
        if (pad.connected && pad.id == id) return &pad;
    }
    return nullptr;
}

// The result says whether the event is used up, not whether anything changed. For a tap within one
// frame, the press sets held and down, then the release gets false and waits; in the next frame
// the flags are settled and the release sets up.
bool InputSystem::Press(ButtonState& state, bool down) {
    // This test has to come first: a repeated press in the same frame would otherwise be refused
    // and hold up all events queued behind it.
    if (state.held == down) return true;  // a repeat of what is known: nothing changes
    if (state.changed()) return false;    // already changed this frame: next frame
    state.held = down;
    (down ? state.down : state.up) = true;
    return true;
}

// The answer of Press is not passed on, so a caller must first make sure that the left button has
// not changed this frame, as TouchDown and TouchUp do. Otherwise the change would be lost.
void InputSystem::PressMouseWithTouch(bool down, Vector2 position) {
    // As on phones, the first finger is also the mouse: code written for the mouse works there.
    mousePosition_ = position;
    Press(mouse_[0], down);
}

// A refused event stays at the head of the queue and is applied again next frame, so each case
// must return false before it changes anything. Events that are ignored return true, or they would
// block the queue.
bool InputSystem::Apply(const InputEvent& e) {
    switch (e.type) {
        case InputEvent::Type::TouchDown: {
            const int i = FindTouch(e.id);
            // Only a finger that goes down while the list is empty becomes primary. When it lifts,
            // the remaining fingers do not take over the mouse.
            const bool primary = touches_.empty() || (i >= 0 && touchSlots_[Index(i)].primary);
            // A real click may already have changed the left button this frame. The whole touch
            // then waits, so that touch and mouse press begin together.
            if (primary && mouse_[0].changed()) return false;
            if (i >= 0) {
                if (touchSlots_[Index(i)].changed) return false;
                if (primary) PressMouseWithTouch(true, e.position);
                // Down again without an up in between (a lost event): a fresh touch.
                Touch& t = touches_[Index(i)];
                t.position = e.position;
                t.deltaPosition = {};
                t.phase = Touch::Phase::Began;
                touchSlots_[Index(i)].changed = true;
                return true;
            }
            if (!multiTouch_ && !touches_.empty()) return true;  // later fingers are ignored
            // The lowest free number is taken: with fingers 0 and 2 on the list, a new one becomes
            // 1. A finger that ended this frame keeps its number until it leaves the list.
            int id = 0;
            while (std::any_of(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.fingerId == id; })) ++id;
            // The two lists must grow and shrink together, as one index serves both. The slot
            // starts out as changed, so a lift in the same frame has to wait.
            touches_.push_back({id, e.position, {}, Touch::Phase::Began});
            touchSlots_.push_back({e.id, true, primary});
            if (primary) PressMouseWithTouch(true, e.position);
            return true;
        }
        case InputEvent::Type::TouchMove: {
            const int i = FindTouch(e.id);
            if (i < 0) return true;
            Touch& t = touches_[Index(i)];
            // A stray move after the lift waits one frame, finds no touch then and is dropped.
            if (t.phase == Touch::Phase::Ended) return false;
            // Moves within a frame add up: from x = 10 to 14 and on to 20 gives a delta of 10.
            t.deltaPosition += e.position - t.position;
            t.position = e.position;
            // A touch that began this frame stays Began even if it also moved, so the game does
            // not miss its start.
            if (t.phase == Touch::Phase::Stationary) t.phase = Touch::Phase::Moved;
            if (touchSlots_[Index(i)].primary) mousePosition_ = e.position;
            return true;
        }
        case InputEvent::Type::TouchUp: {
            const int i = FindTouch(e.id);
            if (i < 0) return true;
            Touch& t = touches_[Index(i)];
            // The finger went down this very frame: the lift waits, so Began is seen for one frame
            // before Ended.
            if (touchSlots_[Index(i)].changed) return false;
            if (touchSlots_[Index(i)].primary) {
                // Tested before anything is changed, so the touch and the mouse button it drives
                // end in the same frame.
                if (mouse_[0].changed()) return false;
                PressMouseWithTouch(false, e.position);
            }
            t.deltaPosition += e.position - t.position;
            t.position = e.position;
            t.phase = Touch::Phase::Ended;
            touchSlots_[Index(i)].changed = true;
            return true;
        }
        case InputEvent::Type::MouseDown:
        case InputEvent::Type::MouseUp: {
            if (!ValidMouse(e.code)) return true;
            // The position follows only once the press is accepted; a click that has to wait must
            // not move the mouse ahead of its turn.
            if (!Press(mouse_[Index(e.code)], e.type == InputEvent::Type::MouseDown)) return false;
            mousePosition_ = e.position;
            return true;
        }
        // Moves and wheel turns are no presses and are never refused themselves. The last position
        // wins, while wheel turns add up.
        case InputEvent::Type::MouseMove: mousePosition_ = e.position; return true;
        case InputEvent::Type::MouseWheel: scroll_ += e.position; return true;
        case InputEvent::Type::KeyDown:
        case InputEvent::Type::KeyUp:
            // Guards the index into keys_, since an injected event arrives with whatever key its
            // sender gave.
            if (e.key == KeyCode::None || e.key >= KeyCode::Count) return true;
            return Press(keys_[Index(e.key)], e.type == InputEvent::Type::KeyDown);
        case InputEvent::Type::Text: text_.append(e.text, strnlen(e.text, InputEvent::kTextCapacity)); return true;
        case InputEvent::Type::GamepadAdded: {
            if (FindGamepad(e.id) != nullptr) return true;
            // A pad SDL opened already holds its slot; an injected one takes the first free one.
            GamepadState* slot = nullptr;
            for (GamepadState& pad : gamepads_) {
                if (!pad.connected && pad.device != nullptr && pad.id == e.id) slot = &pad;
            }
            for (GamepadState& pad : gamepads_) {
                if (slot == nullptr && !pad.connected && pad.device == nullptr) slot = &pad;
            }
            if (slot == nullptr) return true;  // more pads than the game looks at
            // The device is carried across the wipe, so the pad starts with buttons and axes at
            // rest, whatever the slot held before.
            void* device = slot->device;
            *slot = {};
            slot->device = device;
            slot->id = e.id;
            slot->connected = true;
            return true;
        }
        case InputEvent::Type::GamepadRemoved:
            if (GamepadState* pad = FindGamepad(e.id)) {
                // Closed before the wipe below, which would lose the only handle to it. With pads
                // A, B, C, D, pulling out B leaves A, C, D and an empty last slot.
                if (pad->device != nullptr) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad->device));
                *pad = {};
                // Pads are numbered 0 to gamepadCount() - 1: the ones after it move up, or a
                // second pad left alone would sit at a number nobody reads.
                std::rotate(pad, pad + 1, gamepads_.end());
            }
            return true;
        case InputEvent::Type::GamepadButtonDown:
        case InputEvent::Type::GamepadButtonUp: {
            GamepadState* pad = FindGamepad(e.id);
            if (pad == nullptr || e.code < 0 || e.code >= static_cast<int>(Gamepad::Button::Count)) return true;
            return Press(pad->buttons[Index(e.code)], e.type == InputEvent::Type::GamepadButtonDown);
        }
        case InputEvent::Type::GamepadAxis: {
            GamepadState* pad = FindGamepad(e.id);
            if (pad == nullptr || e.code < 0 || e.code >= static_cast<int>(Gamepad::Axis::Count)) return true;
            // The latest value wins and an axis never has to wait, unlike a button.
            pad->axes[Index(e.code)] = e.value;
            return true;
        }
    }
    return true;
}

// The order matters: clear last frame's flags, add the recorded events, then apply the queue.
// Nothing happens while the running engine is not the bound one.
void InputSystem::BeginFrame() {
    if (const Engine* engine = Engine::TryCurrent(); engine == nullptr || engine->serial() != boundSerial_) return;
    // Last frame's endings leave the list; everything else starts the frame at rest.
    for (std::size_t i = touches_.size(); i-- > 0;) {
        if (touches_[i].phase == Touch::Phase::Ended) {
            // The loop runs backwards, so an erase does not shift entries still to be visited.
            // Both lists lose the same index.
            touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(i));
            touchSlots_.erase(touchSlots_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        touches_[i].phase = Touch::Phase::Stationary;
        touches_[i].deltaPosition = {};
        touchSlots_[i].changed = false;
    }
    // Only the one-frame flags go; held stays until a release is applied.
    auto settle = [](ButtonState& b) { b.down = b.up = false; };
    std::for_each(mouse_.begin(), mouse_.end(), settle);
    std::for_each(keys_.begin(), keys_.end(), settle);
    for (GamepadState& pad : gamepads_) std::for_each(pad.buttons.begin(), pad.buttons.end(), settle);
    text_.clear();
    // Done after the flags are settled, so the press that closed the layer no longer counts as
    // down when the game gets its keys back.
    if (releaseHold_) keysHeld_ = releaseHold_ = false;
    scroll_ = {};

    // Recorded events go behind those still waiting from earlier frames, which keeps the order.
    InputRecording::QueueDue(queue_);  // replay hook: this frame's recorded events
    // Stops at the first refusal, and everything behind it waits too, even for other controls.
    // With A down, A up, B down queued, this frame applies A down, and the next applies A up and B
    // down.
    std::size_t applied = 0;
    while (applied < queue_.size() && Apply(queue_[applied])) ++applied;
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(applied));
}

// The request can be withdrawn until the subsystem has been opened; after that, switching it off
// closes nothing.
void InputSystem::EndFrame() {
    if (gamepadsWanted_ && !gamepadsOpened_) OpenGamepadSubsystem();
}

void InputSystem::OpenGamepadSubsystem() {
    gamepadsOpened_ = true;  // one try per process: a machine without pads says so once
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        PlatformLog::Write(PlatformLog::Type::Warning, std::string("Game controllers unavailable: ") + SDL_GetError());
    }
    // SDL announces the pads already plugged in as device-added events on the next poll.
}

// Strengths outside 0 to 1 are clamped and then scaled to SDL's 16 bits: 0.5 becomes 32767. SDL
// answers 0 for success, so a pad that cannot rumble is not counted.
int InputSystem::RumbleGamepads(float lowFrequency, float highFrequency, int milliseconds) {
    auto strength = [](float v) { return static_cast<Uint16>(std::clamp(v, 0.0f, 1.0f) * 65535.0f); };
    int rumbled = 0;
    for (GamepadState& pad : gamepads_) {
        if (!pad.connected || pad.device == nullptr) continue;
        auto* device = static_cast<SDL_GameController*>(pad.device);
        // A negative duration becomes 0 before the cast, which would otherwise turn it into a huge
        // unsigned time.
        if (SDL_GameControllerRumble(device, strength(lowFrequency), strength(highFrequency),
                                     static_cast<Uint32>(std::max(0, milliseconds))) == 0) {
            ++rumbled;
        }
    }
    return rumbled;
}

// A slot reserved for a pad whose added event is still queued does not count yet.
int InputSystem::gamepadCount() const {
    return static_cast<int>(std::count_if(gamepads_.begin(), gamepads_.end(), [](const GamepadState& p) { return p.connected; }));
}

// A number in range may still name an empty slot, which answers false like a number out of range.
bool InputSystem::gamepadButton(int pad, Gamepad::Button button) const {
    if (pad < 0 || pad >= kMaxGamepads || button >= Gamepad::Button::Count) return false;
    const GamepadState& p = gamepads_[Index(pad)];
    return p.connected && p.buttons[static_cast<std::size_t>(button)].held;
}

// keysHeld_ is not consulted here: the answer is the raw state, which a layer holding the keys
// needs to read.
bool InputSystem::gamepadButtonDown(int pad, Gamepad::Button button) const {
    if (pad < 0 || pad >= kMaxGamepads || button >= Gamepad::Button::Count) return false;
    const GamepadState& p = gamepads_[Index(pad)];
    return p.connected && p.buttons[static_cast<std::size_t>(button)].down;
}

// Axes are not settled by BeginFrame, so a stick held still keeps its last value without new
// events.
float InputSystem::gamepadAxis(int pad, Gamepad::Axis axis) const {
    if (pad < 0 || pad >= kMaxGamepads || axis >= Gamepad::Axis::Count) return 0.0f;
    const GamepadState& p = gamepads_[Index(pad)];
    return p.connected ? p.axes[static_cast<std::size_t>(axis)] : 0.0f;
}

}  // namespace bs
