/*
 * Scripts input and checks what game code reads back frame by frame. Input enters through the
 * Inject calls or as SDL events through HandleEvent, and an engine frame then makes it readable,
 * so the tests follow one order: put input in, run a frame, read. Touches and Snapshot turn the
 * readable state into text, which lets a whole run be compared as a list of strings. That state is
 * reached through static Input calls rather than through an engine object, and constructing
 * another Engine clears what was held.
 */
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "support/EngineFixture.h"

#include <SDL.h>
#include <gmock/gmock.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace bs::test {
namespace {

using ::testing::ElementsAre;

// Gives the touch phases the fixed words that the expected strings below are written in.
const char* PhaseName(Touch::Phase phase) {
    switch (phase) {
        case Touch::Phase::Began: return "began";
        case Touch::Phase::Moved: return "moved";
        case Touch::Phase::Stationary: return "stationary";
        case Touch::Phase::Ended: return "ended";
    }
    // Reached only by a value outside the four phases, which then shows up as a mismatch in the
    // compared text.
    return "?";
}

/// This frame's touches, as "id:phase@x,y" joined by spaces.
std::string Touches() {
    std::ostringstream out;
    for (const Touch& t : Input::touches()) {
        // The write position is still 0 before the first touch, so the space goes between touches
        // and never in front.
        if (out.tellp() > 0) out << ' ';
        // Whole floats print without decimals, which is why a position of 100.0f is expected as
        // "100".
        out << t.fingerId << ':' << PhaseName(t.phase) << '@' << t.position.x << ',' << t.position.y;
    }
    return out.str();
}

/// Everything a frame's code can read, in one line.
std::string Snapshot() {
    std::ostringstream out;
    // The mouse button and W each print three digits: held, pressed this frame, released this
    // frame. A fresh press reads 110, a continued hold 100, a release 001 and rest 000. The back
    // key has one digit, for pressed this frame.
    out << '[' << Touches() << "] mouse " << Input::mousePosition().x << ',' << Input::mousePosition().y << ' '
        << Input::GetMouseButton(0) << Input::GetMouseButtonDown(0) << Input::GetMouseButtonUp(0) << " W "
        << Input::GetKey(KeyCode::W) << Input::GetKeyDown(KeyCode::W) << Input::GetKeyUp(KeyCode::W) << " back "
        << Input::GetBackKeyDown() << " text '" << Input::inputString() << "'";
    return out.str();
}

class InputTest : public EngineTest {
protected:
    // The base class, with its engine, is built before this runs. The height matters to the SDL
    // tests, which flip y: 450 from the top becomes 600 - 450 = 150 from the bottom.
    InputTest() { Input::SetScreenSize(800, 600); }
    /// Runs one frame and returns what the frame saw.
    std::string Frame() {
        engine.Frame(1.0f / 60.0f);
        return Touches();
    }
};

// One touch scenario. Entry i of frames is injected just before frame i, and entry i of seen is
// what that frame must show, so both lists need the same length.
struct TouchScript {
    const char* name;
    std::vector<std::function<void()>> frames;  // what is injected before each frame
    std::vector<std::string> seen;              // the touch list in each frame
};

class TouchPhaseTest : public InputTest, public ::testing::WithParamInterface<TouchScript> {};

TEST_P(TouchPhaseTest, PhasesFollowTheFingerFrameByFrame) {
    std::vector<std::string> seen;
    for (const auto& inject : GetParam().frames) {
        // Calling an empty std::function throws, so a frame without input is skipped here but
        // still run and recorded below.
        if (inject) inject();
        seen.push_back(Frame());
    }
    // Comparing whole lists shows every frame at once on failure, and also catches a scenario
    // whose two lists differ in length.
    EXPECT_EQ(seen, GetParam().seen);
}

// An empty function marks a frame in which nothing is injected, so the test can show how a touch
// ages by itself.
const auto kNothing = std::function<void()>{};

INSTANTIATE_TEST_SUITE_P(Cases, TouchPhaseTest,
                         ::testing::Values(TouchScript{"DownHoldMoveLift",
                                                       {[] {
                                                            // Finger 7 is reported as id 0: the game sees small
                                                            // ids handed out by the input layer, not the
                                                            // device's own.
                                                            Input::InjectTouchDown(7, {100, 200});
                                                        },
                                                        kNothing,
                                                        [] {
                                                            // Two moves before one frame merge into a single
                                                            // moved touch at the last position, 120,210.
                                                            Input::InjectTouchMove(7, {110, 200});
                                                            Input::InjectTouchMove(7, {120, 210});
                                                        },
                                                        kNothing,
                                                        [] {
                                                            // The lifted finger stays in the list for one frame
                                                            // as ended and is gone in the next, hence the empty
                                                            // string at the end.
                                                            Input::InjectTouchUp(7, {120, 210});
                                                        },
                                                        kNothing},
                                                       {"0:began@100,200", "0:stationary@100,200", "0:moved@120,210",
                                                        "0:stationary@120,210", "0:ended@120,210", ""}},
                                           TouchScript{"TapWithinOneFrameIsNotLost",
                                                       {[] {
                                                            // Down and up arrive before the same frame. The
                                                            // first frame shows began and the release is held
                                                            // over to the second, so code that looks once per
                                                            // frame sees both.
                                                            Input::InjectTouchDown(1, {5, 5});
                                                            Input::InjectTouchUp(1, {5, 5});
                                                        },
                                                        kNothing, kNothing},
                                                       {"0:began@5,5", "0:ended@5,5", ""}},
                                           TouchScript{"MovesBeforeTheFirstFrameStayBegan",
                                                       {[] {
                                                           Input::InjectTouchDown(1, {5, 5});
                                                           // A move in the frame of the touch's start updates
                                                           // the position to 9,5 but does not replace began
                                                           // with moved.
                                                           Input::InjectTouchMove(1, {9, 5});
                                                       }},
                                                       {"0:began@9,5"}},
                                           TouchScript{"FingersKeepTheirIdsAndFreedIdsComeBack",
                                                       {[] {
                                                            // Device fingers 50 and 60 become ids 0 and 1 in the
                                                            // order they went down.
                                                            Input::InjectTouchDown(50, {1, 1});
                                                            Input::InjectTouchDown(60, {2, 2});
                                                        },
                                                        [] {
                                                            Input::InjectTouchUp(50, {1, 1});
                                                        },
                                                        kNothing,
                                                        [] {
                                                            // Finger 70 takes id 0, free since finger 50 left,
                                                            // yet is listed after id 1: the list follows the
                                                            // order of arrival, not the ids.
                                                            Input::InjectTouchDown(70, {3, 3});
                                                        }},
                                                       {"0:began@1,1 1:began@2,2", "0:ended@1,1 1:stationary@2,2",
                                                        "1:stationary@2,2", "1:stationary@2,2 0:began@3,3"}},
                                           TouchScript{"SingleTouchIgnoresLaterFingers",
                                                       {[] {
                                                            // With multi-touch off, the second finger is ignored
                                                            // for its later move too, so the first stays
                                                            // stationary at 1,1.
                                                            Input::SetMultiTouchEnabled(false);
                                                            Input::InjectTouchDown(1, {1, 1});
                                                            Input::InjectTouchDown(2, {2, 2});
                                                        },
                                                        [] {
                                                            Input::InjectTouchMove(2, {4, 4});
                                                        }},
                                                       {"0:began@1,1", "0:stationary@1,1"}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(InputTest, PressedThisFrameLastsExactlyOneFrame) {
    // A button event carries a position as well, so the mouse reads 10,20 without a separate move.
    Input::InjectMouseButton(0, true, {10, 20});
    Input::InjectKey(KeyCode::W, true);
    std::vector<std::string> seen;
    engine.Frame(0.02f);
    seen.push_back(Snapshot());
    engine.Frame(0.02f);
    seen.push_back(Snapshot());
    // Releasing only after two frames leaves a frame in between that is held but not newly
    // pressed, which tells 110 from 100.
    Input::InjectMouseButton(0, false, {10, 20});
    Input::InjectKey(KeyCode::W, false);
    engine.Frame(0.02f);
    seen.push_back(Snapshot());
    engine.Frame(0.02f);
    seen.push_back(Snapshot());
    EXPECT_THAT(seen, ElementsAre("[] mouse 10,20 110 W 110 back 0 text ''",  // held, down this frame
                                  "[] mouse 10,20 100 W 100 back 0 text ''",  // held only
                                  "[] mouse 10,20 001 W 001 back 0 text ''",  // up this frame
                                  "[] mouse 10,20 000 W 000 back 0 text ''"));
}

TEST_F(InputTest, EveryCallbackOfTheFrameSeesTheSamePress) {
    // Adds up the answers each kind of callback gets, so a count shows in how many calls the press
    // was visible.
    struct Reader : Component {
        void OnPhysicsTick() override { ticks += Input::GetBackKeyDown(); }
        void OnUpdate() override { updates += Input::GetBackKeyDown(); }
        void OnLateUpdate() override { lates += Input::GetBackKeyDown(); }
        int ticks = 0, updates = 0, lates = 0;
    };
    auto* reader = scene().CreateObject("Reader")->AddComponent<Reader>();
    Input::InjectKeyPress(KeyCode::Back);  // Android's back button
    // The later frames run physics ticks too, so a total of 2 also shows that the press has ended
    // by then.
    Frames(3, 0.05f);                      // two physics ticks in the first frame
    EXPECT_EQ(reader->ticks, 2);
    // Asking in a physics tick must not use the press up, or this count would be 0.
    EXPECT_EQ(reader->updates, 1);
    EXPECT_EQ(reader->lates, 1);
}

TEST_F(InputTest, InputInjectedDuringAFrameIsSeenFromTheNext) {
    struct Pilot : Component {
        void OnUpdate() override {
            seen.push_back(Input::GetKeyDown(KeyCode::Space));
            // Injects once, after the first reading is stored. The second update sees the press
            // and the third does not, which gives false, true, false.
            if (seen.size() == 1) Input::InjectKeyPress(KeyCode::Space);
        }
        std::vector<bool> seen;
    };
    auto* pilot = scene().CreateObject("Pilot")->AddComponent<Pilot>();
    Frames(3);
    EXPECT_THAT(pilot->seen, ElementsAre(false, true, false));
}

// Feeds a sequence of real SDL events; the same sequence is also injected, and both runs must read
// the same frame by frame.
struct Step {
    // The events of one frame in SDL's coordinates, next to the injection that must have the same
    // effect in the game's coordinates. Both parts are empty for an idle frame.
    std::vector<SDL_Event> real;
    std::function<void()> injected;
};

// Builds a touch event. x and y are fractions of the window, unlike the pixel positions of the
// mouse builders.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// which names the mouse. SDL_TOUCH_MOUSEID marks the mouse events that SDL makes up from a touch;
// the default 0 stands for an ordinary mouse.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// A nonzero repeat marks the key-down events sent while a key is kept held.
SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

SDL_Event Text(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event holds a fixed array, so the copy is cut to its size and always ends in a zero
    // byte.
    SDL_strlcpy(e.text.text, text, sizeof(e.text.text));
    return e;
}

std::vector<Step> Script() {
    // SDL counts from the top-left, 0..1 across the window for fingers; the game from the
    // bottom-left in pixels (800 x 600 here).
    return {
        {{Finger(SDL_FINGERDOWN, 42, 0.25f, 0.75f), MouseButton(SDL_MOUSEBUTTONDOWN, 200, 450, SDL_TOUCH_MOUSEID)},
         [] {
             // 0.25 * 800 = 200 across, and (1 - 0.75) * 600 = 150 up. The finger alone is
             // injected: the touch already drives the mouse, so SDL's made-up mouse event must add
             // nothing.
             Input::InjectTouchDown(42, {200, 150});
         }},
        {{Finger(SDL_FINGERMOTION, 42, 0.5f, 0.5f), MouseMotion(400, 300, SDL_TOUCH_MOUSEID)},
         [] {
             Input::InjectTouchMove(42, {400, 300});
         }},
        {{Finger(SDL_FINGERUP, 42, 0.5f, 0.5f), Key(SDL_KEYDOWN, SDLK_w), Text("w")},
         [] {
             // Typed text is separate from the key, so W and "w" are injected one by one, just as
             // SDL sends two events.
             Input::InjectTouchUp(42, {400, 300});
             Input::InjectKey(KeyCode::W, true);
             Input::InjectText("w");
         }},
        {{Key(SDL_KEYDOWN, SDLK_w, 1), MouseMotion(10, 590), MouseButton(SDL_MOUSEBUTTONDOWN, 10, 590)},
         [] {
             // The repeated W has no injected counterpart because it must not count as a new
             // press: W reads 100 here, not 110. SDL's y of 590 becomes 600 - 590 = 10.
             Input::InjectMouseMove({10, 10});
             Input::InjectMouseButton(0, true, {10, 10});
         }},
        {{Key(SDL_KEYUP, SDLK_w), MouseButton(SDL_MOUSEBUTTONUP, 10, 590), Key(SDL_KEYDOWN, SDLK_ESCAPE)},
         [] {
             Input::InjectKey(KeyCode::W, false);
             Input::InjectMouseButton(0, false, {10, 10});
             // Escape also answers as the back key, so this frame expects "back 1".
             Input::InjectKey(KeyCode::Escape, true);
         }},
        {{}, {}},
    };
}

TEST_F(InputTest, InjectedInputIsSeenExactlyLikeRealInput) {
    std::vector<std::string> real;
    for (const Step& step : Script()) {
        // HandleEvent must claim even the events that change nothing, such as the key repeat and
        // the mouse events made from touches.
        for (const SDL_Event& e : step.real) EXPECT_TRUE(Input::HandleEvent(e));
        engine.Frame(0.02f);
        real.push_back(Snapshot());
    }
    std::vector<std::string> injected;
    {
        Engine second;  // starts clean: nothing from the first run is held
        for (const Step& step : Script()) {
            if (step.injected) step.injected();
            second.Frame(0.02f);
            injected.push_back(Snapshot());
        }
    }
    // Equality alone would also hold if both paths were wrong in the same way, so the expected
    // text below fixes the actual values.
    EXPECT_EQ(real, injected);
    // And what they both saw is what a player did: the finger was also the mouse.
    EXPECT_THAT(real, ElementsAre("[0:began@200,150] mouse 200,150 110 W 000 back 0 text ''",
                                  "[0:moved@400,300] mouse 400,300 100 W 000 back 0 text ''",
                                  "[0:ended@400,300] mouse 400,300 001 W 110 back 0 text 'w'",
                                  "[] mouse 10,10 110 W 100 back 0 text ''", "[] mouse 10,10 001 W 001 back 1 text ''",
                                  "[] mouse 10,10 000 W 000 back 0 text ''"));
}

TEST_F(InputTest, EventsThatAreNotInputAreLeftToTheShell) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(Input::HandleEvent(quit));
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resize.window.data1 = 1024;
    resize.window.data2 = 768;
    // The input layer takes the new size from the event and still answers false, so the shell gets
    // to handle the resize too.
    EXPECT_FALSE(Input::HandleEvent(resize));
    // The size changes inside HandleEvent, with no frame run in between. The next mouse event is
    // already converted with it: 768 - 0 = 768.
    EXPECT_EQ(InputSystem::Get().screenHeight(), 768);
    Input::HandleEvent(MouseMotion(0, 0));
    engine.Frame(0.02f);
    EXPECT_EQ(Input::mousePosition().y, 768.0f);  // the top edge of the new size
}

// A 1000 x 600 window showing a 337 x 600 picture between bars: positions count from the
// picture's corner, and what starts on a bar does not reach the game.
TEST_F(InputTest, LetterboxedWindowsCountFromThePictureAndIgnorePressesOnTheBars) {
    // The picture spans x from 331 to 331 + 337 = 668 in the window, with a bar on each side.
    Input::SetScreenArea(337, 600, 331, 0, 1000, 600, 1.0f);
    Input::HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 300));  // the left bar
    engine.Frame(0.02f);
    EXPECT_FALSE(Input::GetMouseButton(0));
    // Ends the ignored press, so the next one starts fresh.
    Input::HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 100, 300));
    // Inside the picture: 431 - 331 = 100 across and 600 - 100 = 500 up.
    Input::HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 431, 100));
    engine.Frame(0.02f);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vector2{100, 500}));
    // 900 - 331 = 569, beyond the picture's width of 337: a drag that began inside is neither cut
    // off at the edge nor dropped.
    Input::HandleEvent(MouseMotion(900, 100));  // dragged onto the right bar: still followed
    engine.Frame(0.02f);
    EXPECT_EQ(Input::mousePosition(), (Vector2{569, 500}));
    Input::HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 900, 100));

    // 0.95 * 1000 = 950, past the picture's right edge at 668.
    Input::HandleEvent(Finger(SDL_FINGERDOWN, 7, 0.95f, 0.5f));  // the right bar
    // Where a finger starts decides whether it counts, so sliding onto the picture does not turn
    // it into a touch.
    Input::HandleEvent(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
    engine.Frame(0.02f);
    EXPECT_EQ(Input::touchCount(), 0);
    Input::HandleEvent(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    // Fractions span the window, not the picture: 0.5 * 1000 - 331 = 169 across and 600 - 0.25 *
    // 600 = 450 up.
    Input::HandleEvent(Finger(SDL_FINGERDOWN, 8, 0.5f, 0.25f));
    engine.Frame(0.02f);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0)->position, (Vector2{169, 450}));
}

TEST_F(InputTest, PointerOverUiAsksTheUiAboutTheFirstTouchElseTheMouse) {
    EXPECT_FALSE(Input::IsPointerOverUi());  // no UI has answered yet
    std::vector<Vector2> asked;
    // Records each point asked about, so the test can count how often the UI was really consulted.
    Input::SetPointerOverUiQuery([&asked](Vector2 at) {
        asked.push_back(at);
        return at.y > 500.0f;  // a bar of buttons along the top
    });
    Input::InjectMouseMove({10, 550});
    engine.Frame(0.02f);
    EXPECT_TRUE(Input::IsPointerOverUi());
    // The touch at y = 100 lies below the bar, so the answer turns false.
    Input::InjectTouchDown(3, {10, 100});
    engine.Frame(0.02f);
    EXPECT_FALSE(Input::IsPointerOverUi());
    // The overload with a point asks about that point instead; 501 is just above the limit of 500.
    EXPECT_TRUE(Input::IsPointerOverUi({0, 501}));
    // One call for the mouse, one for the touch and one for the given point. The question at the
    // start came before the hook was set.
    EXPECT_EQ(asked.size(), 3U);
}

TEST_F(InputTest, ANewEngineStartsWithNothingHeldAndNoUiHook) {
    Input::InjectKey(KeyCode::A, true);
    Input::SetPointerOverUiQuery([](Vector2) { return true; });
    engine.Frame(0.02f);
    // Proves the key was held first; without this, the check below could pass because the key
    // never registered.
    ASSERT_TRUE(Input::GetKey(KeyCode::A));
    {
        // Constructing the engine is enough to clear the key and the hook: no frame runs before
        // the checks.
        Engine next;
        EXPECT_FALSE(Input::GetKey(KeyCode::A));
        EXPECT_FALSE(Input::IsPointerOverUi());
    }
}

TEST_F(InputTest, InjectedGamepadsReportButtonsAndAxes) {
    EXPECT_EQ(Input::gamepadCount(), 0);
    // Device id 9 is used only for injecting. Reads use the pad's place in the list, here 0.
    Input::InjectGamepadAdded(9);
    // The pad is added, pressed and tilted before one frame, and that frame already shows all
    // three.
    Input::InjectGamepadButton(9, Gamepad::Button::A, true);
    Input::InjectGamepadAxis(9, Gamepad::Axis::LeftY, 0.5f);
    engine.Frame(0.02f);
    EXPECT_EQ(Input::gamepadCount(), 1);
    EXPECT_TRUE(Input::GetGamepadButtonDown(0, Gamepad::Button::A));
    EXPECT_EQ(Input::GetGamepadAxis(0, Gamepad::Axis::LeftY), 0.5f);
    engine.Frame(0.02f);
    EXPECT_TRUE(Input::GetGamepadButton(0, Gamepad::Button::A));
    EXPECT_FALSE(Input::GetGamepadButtonDown(0, Gamepad::Button::A));
    // Removed with A held and the stick at 0.5: index 0 then reads as released and centred instead
    // of keeping the last values.
    Input::InjectGamepadRemoved(9);
    engine.Frame(0.02f);
    EXPECT_EQ(Input::gamepadCount(), 0);
    EXPECT_FALSE(Input::GetGamepadButton(0, Gamepad::Button::A));
    EXPECT_EQ(Input::GetGamepadAxis(0, Gamepad::Axis::LeftY), 0.0f);
}

TEST_F(InputTest, OutOfRangeQuestionsAnswerNothing) {
    // Without a touch at the index the answer is a null pointer, so callers must check it before
    // use. Negative and too large indexes are treated alike.
    EXPECT_EQ(Input::GetTouch(0), nullptr);
    EXPECT_EQ(Input::GetTouch(-1), nullptr);
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_FALSE(Input::GetMouseButtonDown(-1));
    EXPECT_FALSE(Input::GetKey(KeyCode::Count));
    EXPECT_FALSE(Input::GetGamepadButton(5, Gamepad::Button::A));
    // Moves and lifts only act on a finger already down. Neither may create a touch, not even an
    // ended one.
    Input::InjectTouchMove(99, {1, 1});  // a finger never seen going down
    Input::InjectTouchUp(99, {1, 1});
    engine.Frame(0.02f);
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
}  // namespace bs::test
