#pragma once

#include <string_view>

namespace bs {

/// The analytics sink: custom events by name, nothing else. The shell installs the platform's
/// service; without one, events go to the desktop JSON-lines file in the data folder.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    /// Records one event. Failures stay inside the service: analytics never stops the game.
    virtual void CustomEvent(std::string_view eventName) = 0;

    /// The installed service; never null (falls back to the desktop file service).
    static AnalyticsService& Current();
    /// Installs a service the caller keeps alive; null goes back to the desktop file service.
    static void SetCurrent(AnalyticsService* service);
};

}  // namespace bs
