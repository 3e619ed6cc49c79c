#include "platform/services/DesktopAnalyticsService.h"

#include "platform/app/Application.h"
#include "platform/app/FileSystem.h"
#include "platform/core/PlatformLog.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <ctime>

namespace bs {
namespace {
std::string UtcNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                       utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
}
}  // namespace

std::string DesktopAnalyticsService::path() const {
    return path_.empty() ? Application::persistentDataPath() + "/" + kFileName : path_;
}

void DesktopAnalyticsService::CustomEvent(std::string_view eventName) {
    nlohmann::ordered_json line;
    line["name"] = std::string(eventName);
    line["time"] = UtcNow();
    // dump with "replace" so that a name with broken UTF-8 cannot throw out of the game.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (!FileSystem::AppendText(path(), text) && !warned_) {
        warned_ = true;  // once: a full disk would otherwise flood the log
        PlatformLog::Write(PlatformLog::Type::Warning, "analytics: cannot append to " + path());
    }
}

}  // namespace bs
