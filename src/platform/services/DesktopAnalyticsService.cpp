#include "platform/services/DesktopAnalyticsService.h"

#include "platform/app/Application.h"
#include "platform/app/FileSystem.h"
#include "platform/core/PlatformLog.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <iterator>

namespace bs {
namespace {
/// Our own event names are plain identifiers; any other byte goes through the JSON library.
bool PlainName(std::string_view name) {
    for (const char c : name) {
        if (c < 0x20 || c > 0x7E || c == '"' || c == '\\') return false;
    }
    return true;
}
}  // namespace

std::string DesktopAnalyticsService::path() const {
    return path_.empty() ? Application::persistentDataPath() + "/" + kFileName : path_;
}

// Events come as screens open: the line is written into kept buffers, so an event allocates
// nothing once the first has sized them.
void DesktopAnalyticsService::CustomEvent(std::string_view eventName) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    line_.clear();
    if (PlainName(eventName)) {
        fmt::format_to(std::back_inserter(line_), "{{\"name\":\"{}\"", eventName);
    } else {
        // dump with "replace" so that a name with broken UTF-8 cannot throw out of the game.
        line_ = "{\"name\":";
        line_ += nlohmann::json(std::string(eventName)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    fmt::format_to(std::back_inserter(line_), ",\"time\":\"{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z\"}}\n", utc.tm_year + 1900,
                   utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
    if (path_.empty()) {
        pathBuffer_.assign(Application::persistentDataPath());
        pathBuffer_ += '/';
        pathBuffer_ += kFileName;
    }
    const std::string& file = path_.empty() ? pathBuffer_ : path_;
    // A regular file only: a link or FIFO under the name is refused by the append and left as it is.
    struct stat st {};
    if (::lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        static_cast<std::size_t>(st.st_size) + line_.size() > kMaxFileBytes) {
        // rename replaces whatever holds the older name without writing through it.
        std::rename(file.c_str(), (file + kOlderSuffix).c_str());
    }
    if (!FileSystem::AppendText(file, line_) && !warned_) {
        warned_ = true;  // once: a full disk would otherwise flood the log
        PlatformLog::Write(PlatformLog::Type::Warning, "analytics: cannot append to " + file);
    }
}

}  // namespace bs
