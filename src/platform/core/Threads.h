#pragma once

namespace bs {

/// Whether this build may start threads of its own. The browser build has none (a threaded one
/// needs cross-origin isolation from every server that hosts it), so its workers do their work
/// at once, on the thread that hands it over.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kBackgroundThreads = false;
#else
inline constexpr bool kBackgroundThreads = true;
#endif

}  // namespace bs
