#pragma once

#include "platform/services/AnalyticsService.h"

#include <string>

namespace bs {

/// Appends one JSON object per event to a file: {"name": ..., "time": ...}, the time in UTC as
/// ISO 8601 with milliseconds.
class DesktopAnalyticsService final : public AnalyticsService {
public:
    /// An empty path means "analytics.jsonl" in the data folder as it is at each event, so the
    /// service follows a data folder chosen after it was made.
    explicit DesktopAnalyticsService(std::string path = {}) : path_(std::move(path)) {}

    void CustomEvent(std::string_view eventName) override;
    std::string path() const;

    static constexpr const char* kFileName = "analytics.jsonl";

private:
    std::string path_;
    std::string pathBuffer_;
    std::string line_;
    bool warned_ = false;
};

}  // namespace bs
