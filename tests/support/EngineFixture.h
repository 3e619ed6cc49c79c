#pragma once

#include "platform/core/Engine.h"
#include "platform/core/PlatformLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bs::test {

/// A fresh engine per test, stepped by a fixed frame length; the platform log is captured
/// instead of printed.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        PlatformLog::SetEcho(false);
        logId_ = PlatformLog::Subscribe([this](std::string_view m, std::string_view t, PlatformLog::Type type) {
            log.push_back({std::string(m), std::string(t), type});
        });
    }
    ~EngineTest() override {
        PlatformLog::Unsubscribe(logId_);
        PlatformLog::SetEcho(true);
    }

    Scene& scene() { return engine.activeScene(); }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine.Frame(dt);
    }
    /// Runs frames until `seconds` of unscaled time have passed.
    void RunFor(double seconds, float dt = 1.0f / 60.0f) {
        const double end = engine.clock().unscaledTime() + seconds - 1e-9;
        while (engine.clock().unscaledTime() < end) engine.Frame(dt);
    }

    struct Entry {
        std::string message;
        std::string trace;
        PlatformLog::Type type;
    };
    std::vector<Entry> log;
    Engine engine;

private:
    int logId_ = 0;
};

}  // namespace bs::test
