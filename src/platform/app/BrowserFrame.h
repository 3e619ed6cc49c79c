#pragma once

#include <cstdint>

namespace bs {

/// Between two frames a page must hand the thread back to its browser, which draws and delivers
/// input only then. A paced game waits for the browser's next frame (60 a second, none in a hidden
/// tab); an unpaced one (headless, as fast as it can) gives the page a turn every 200 frames. On
/// the desktop there is nothing to give back.
void YieldToBrowser(bool paced, std::uint64_t frame);

/// The program's status as it ends. A page's program that has waited for frames has, as far as the
/// browser can tell, returned from main long ago, so the status is handed to the page by force.
int ExitStatus(int status);

}  // namespace bs
