#pragma once

#include "platform/app/FileSystem.h"
#include "platform/services/AnalyticsService.h"
#include "progress/AssetController.h"
#include "progress/MissionController.h"
#include "progress/SaveGameController.h"
#include "progress/SaveGameFile.h"

#include "ScreenFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace bs::test {

/// Remembers the events that reach the analytics service.
class RecordedAnalytics final : public AnalyticsService {
public:
    void CustomEvent(std::string_view eventName) override { events.emplace_back(eventName); }
    int Count(std::string_view name) const { return static_cast<int>(std::count(events.begin(), events.end(), name)); }
    std::vector<std::string> events;
};

/// The real screens at launch with the analytics recorded and the save file readable.
class ProgressScreenTest : public ScreenTest {
protected:
    ProgressScreenTest() : ProgressScreenTest(nullptr) {}
    explicit ProgressScreenTest(void (*adjust)(GameControllerOptions&)) : ScreenTest(adjust) {
        RatePromptDue(true);  // as a new player's save has it
        AnalyticsService::SetCurrent(&analytics);
    }
    ~ProgressScreenTest() override { AnalyticsService::SetCurrent(nullptr); }

    SaveGameData& record() { return save->SaveGameData(); }
    std::string FileText() {
        save->FlushSaves();
        return FileSystem::ReadAllText(SaveGameController::SaveFilePath(), SaveGameFile::kMaxFileBytes).value_or("");
    }
    /// Runs frames of `dt` until `done` holds or `limit` seconds of real time pass; the seconds it took.
    template <class Done>
    double TimeUntil(Done done, double limit = 5.0, float dt = 1.0f / 240.0f) {
        const double start = engine.clock().unscaledTime();
        while (!done() && engine.clock().unscaledTime() - start < limit) engine.Frame(dt);
        return engine.clock().unscaledTime() - start;
    }

    RecordedAnalytics analytics;
    MissionController& missions = controllers.missions;
};

}  // namespace bs::test
