#pragma once

#include "platform/core/Component.h"

#include <deque>
#include <string>
#include <string_view>

namespace bs {

/// The on-screen log of development builds. Keeps the newest exception lines for the overlay.
class DebugScreen : public Component {
public:
    int maxLines = 15;

    void LogException(std::string_view message);
    const std::deque<std::string>& lines() const { return lines_; }

private:
    std::deque<std::string> lines_;
};

}  // namespace bs
