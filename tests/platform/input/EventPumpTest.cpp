/*
 * Sends single SDL window events through SDL's own queue and checks the change of focus that
 * EventPump::Pump reports. Each FocusCase in the table at the end runs as a test of its own: the
 * fixture starts SDL's event subsystem, the body queues the event, and two pumps follow, the first
 * to read the change and the second to show that it is not reported again.
 */
#include "platform/input/EventPump.h"
#include "support/EngineFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace bs {
namespace {

struct FocusCase {
    const char* name;
    Uint8 windowEvent;
    EventPump::Focus focus;
};

class EventPumpFocusTest : public test::EngineTest, public ::testing::WithParamInterface<FocusCase> {
protected:
    // SDL counts subsystem starts, so this start and the destructor's quit balance and leave any
    // other user's start alone.
    EventPumpFocusTest() { SDL_InitSubSystem(SDL_INIT_EVENTS); }
    ~EventPumpFocusTest() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }
};

// A window sent away, by the window system or by a browser hiding the page's tab, pauses the game;
// each way back lets it go on.
TEST_P(EventPumpFocusTest, EachWayAwayAndBackIsAChangeOfFocus) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = GetParam().windowEvent;
    // One means queued. SDL returns 0 when an event filter drops the event, so this stops on that
    // as well as on errors.
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    EXPECT_EQ(EventPump::Pump().focus, GetParam().focus);
    EXPECT_EQ(EventPump::Pump().focus, EventPump::Focus::Unchanged);  // told once
}

// Moved is the counter-example: a window event that has nothing to do with focus must leave it
// Unchanged.
INSTANTIATE_TEST_SUITE_P(Windows, EventPumpFocusTest,
                         ::testing::Values(FocusCase{"FocusLost", SDL_WINDOWEVENT_FOCUS_LOST, EventPump::Focus::Lost},
                                           FocusCase{"Minimized", SDL_WINDOWEVENT_MINIMIZED, EventPump::Focus::Lost},
                                           FocusCase{"Hidden", SDL_WINDOWEVENT_HIDDEN, EventPump::Focus::Lost},
                                           FocusCase{"FocusGained", SDL_WINDOWEVENT_FOCUS_GAINED, EventPump::Focus::Returned},
                                           FocusCase{"Restored", SDL_WINDOWEVENT_RESTORED, EventPump::Focus::Returned},
                                           FocusCase{"Shown", SDL_WINDOWEVENT_SHOWN, EventPump::Focus::Returned},
                                           FocusCase{"Moved", SDL_WINDOWEVENT_MOVED, EventPump::Focus::Unchanged}),
                         [](const ::testing::TestParamInfo<FocusCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace bs
