#pragma once

#include "DevServer.h"
#include "platform/net/HttpClient.h"
#include "support/EngineFixture.h"

#include <chrono>
#include <thread>
#include <utility>

namespace bs::test {

/// Runs frames (as the game would, a few milliseconds apart) until `done` holds or `seconds` of
/// wall time pass. Answers whether it held.
template <class F>
bool WallFramesUntil(Engine& engine, F done, double seconds = 5.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        engine.Frame(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

/// An engine and the development server on a free loopback port.
class DevServerTest : public EngineTest {
protected:
    DevServerTest() { EXPECT_TRUE(server.listening()); }

    template <class F>
    bool FramesUntil(F done, double seconds = 5.0) {
        return WallFramesUntil(engine, std::move(done), seconds);
    }
    bool Await(const HttpRequest& request, double seconds = 5.0) {
        return FramesUntil([&] { return request.done(); }, seconds);
    }

    DevServer server;
};

}  // namespace bs::test
