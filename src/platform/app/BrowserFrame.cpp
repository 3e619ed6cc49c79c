#include "platform/app/BrowserFrame.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace bs {

#if defined(__EMSCRIPTEN__)
namespace {
// clang-format off
// It also keeps the game's own time of each frame (from the browser's hand-over to the next wait),
// the newest 20,000 of them, for the browser suite's measurements. A tab being hidden gets one frame
// more, without waiting for an animation frame, so the game takes the pause before the browser
// stops giving it frames.
EM_ASYNC_JS(void, AwaitAnimationFrame, (), {
    const frames = Module.bladespireFrames || (Module.bladespireFrames = {resumed: 0, ms: []});
    if (frames.resumed) {
        if (frames.ms.length >= 20000) frames.ms.shift();
        frames.ms.push(performance.now() - frames.resumed);
    }
    await new Promise((resume) => {
        let frame = 0;
        const done = () => {
            cancelAnimationFrame(frame);
            document.removeEventListener("visibilitychange", done);
            resume();
        };
        frame = requestAnimationFrame(done);
        document.addEventListener("visibilitychange", done);
    });
    frames.resumed = performance.now();
});
// A message to itself rather than setTimeout, which browsers hold back to 4 ms once such calls nest.
EM_ASYNC_JS(void, AwaitTask, (), {
    await new Promise((resume) => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => resume();
        channel.port2.postMessage(0);
    });
});
// clang-format on
}  // namespace
#endif

void YieldToBrowser([[maybe_unused]] bool paced, [[maybe_unused]] std::uint64_t frame) {
#if defined(__EMSCRIPTEN__)
    constexpr std::uint64_t unpacedEvery = 200;
    if (paced) AwaitAnimationFrame();
    else if (frame % unpacedEvery == 0) AwaitTask();
#endif
}

int ExitStatus(int status) {
#if defined(__EMSCRIPTEN__)
    emscripten_force_exit(status);
#endif
    return status;
}

}  // namespace bs
