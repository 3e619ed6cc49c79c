#pragma once

#include "platform/core/Component.h"

#include <string>
#include <string_view>

namespace bs {

/// Keeps the newest lines of the game's log in "Debug.dat" in the data folder.
class DebugFile : public Component {
public:
    enum class LogType { Log = 0, LogWarning = 1, LogError = 2, LogException = 3 };

    static constexpr const char* kFileName = "/Debug.dat";
    static constexpr const char* kMissingFileMessage = "DebugFile - File does not exist!";

    int maxMessages = 15;

    /// Appends one line (date and time, the type's marker, the message), dropping the oldest
    /// lines so that the file keeps at most `maxMessages`. Does nothing while disabled.
    void Log(std::string_view message, LogType log);

    static const char* Marker(LogType log);
    static std::string FilePath();
};

}  // namespace bs
