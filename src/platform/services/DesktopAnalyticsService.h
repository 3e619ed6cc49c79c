#pragma once

#include "platform/services/AnalyticsService.h"

#include <cstddef>
#include <string>

namespace bs {

/// Appends one JSON object per event to a file: {"name": ..., "time": ...}, the time in UTC as
/// ISO 8601 with milliseconds. A file that would grow past kMaxFileBytes is first renamed to
/// NAME.1 (replacing the one before), so the events of a long life never fill the disk.
class DesktopAnalyticsService final : public AnalyticsService {
public:
    /// An empty path means "analytics.jsonl" in the data folder as it is at each event, so the
    /// service follows a data folder chosen after it was made.
    explicit DesktopAnalyticsService(std::string path = {}) : path_(std::move(path)) {}

    void CustomEvent(std::string_view eventName) override;
    std::string path() const;

    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;
    static constexpr const char* kOlderSuffix = ".1";

private:
    std::string path_;
    std::string pathBuffer_;
    std::string line_;
    bool warned_ = false;
};

}  // namespace bs
