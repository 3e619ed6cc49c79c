#pragma once

#include "platform/core/Component.h"

#include <memory>
#include <string>
#include <string_view>

namespace bs {

/// Keeps the newest lines of the game's log in "Debug.dat" in the data folder.
///
/// The frame only formats the line and queues it: a thread of the component's own appends queued
/// lines to the file (no sync per line) and, once the file holds twice `maxMessages` lines,
/// rewrites it with the newest `maxMessages`. Flush (at pause, at the end, or when asked) writes
/// everything queued and trims the file to the newest `maxMessages`.
class DebugFile : public Component {
public:
    enum class LogType { Log = 0, LogWarning = 1, LogError = 2, LogException = 3 };

    static constexpr const char* kFileName = "/Debug.dat";
    static constexpr const char* kMissingFileMessage = "DebugFile - File does not exist!";
    /// The file of an earlier run is read at most this far; a longer one starts over.
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

    int maxMessages = 15;

    DebugFile();
    ~DebugFile() override;

    /// Queues one line (date and time, the type's marker, the message); the file keeps at most
    /// `maxMessages` of them once flushed. Does nothing while disabled. When the file cannot be
    /// used, kMissingFileMessage goes to the platform log, once.
    void Log(std::string_view message, LogType log);
    /// Returns once every queued line is in the file and the file holds the newest `maxMessages`.
    void Flush();

    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    static const char* Marker(LogType log);
    static std::string FilePath();

private:
    class Writer;
    std::unique_ptr<Writer> writer_;
    bool toldMissing_ = false;
};

}  // namespace bs
