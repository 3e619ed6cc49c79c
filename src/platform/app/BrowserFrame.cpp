#include "platform/app/BrowserFrame.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace bs {

#if defined(__EMSCRIPTEN__)
namespace {
// clang-format off
EM_ASYNC_JS(void, AwaitAnimationFrame, (), {
    await new Promise((resume) => requestAnimationFrame(() => resume()));
});
EM_ASYNC_JS(void, AwaitTask, (), {
    await new Promise((resume) => setTimeout(resume, 0));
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
