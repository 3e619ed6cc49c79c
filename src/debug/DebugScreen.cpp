#include "debug/DebugScreen.h"

namespace bs {

void DebugScreen::LogException(std::string_view message) {
    lines_.emplace_back(message);
    while (lines_.size() > static_cast<std::size_t>(maxLines > 0 ? maxLines : 1)) lines_.pop_front();
}

}  // namespace bs
