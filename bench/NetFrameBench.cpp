// What a download in progress costs the game thread: frames of an engine while the development
// server trickles answers in a few bytes at a time, against the same frames with nothing in
// flight. The transfers run on the client's own thread; a frame only looks for finished ones and
// hands them over, so the goal is that no frame costs more than 0.1 ms beyond an idle one.
#include "DevServer.h"
#include "platform/core/Engine.h"
#include "platform/core/PlatformLog.h"
#include "platform/net/HttpClient.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kFrames = 3000;

/// Times each frame alone; between frames the game would draw and wait for the display, here
/// the thread sleeps a little so the server and the client's thread move on.
template <class BetweenFrames>
void MeasureFrames(benchmark::State& state, bs::Engine& engine, BetweenFrames between) {
    std::vector<double> us;
    us.reserve(kFrames);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine.Frame(1.0f / 60.0f);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        us.push_back(seconds * 1e6);
        between();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[us.size() * 99 / 100];
    state.counters["max_us"] = us.back();
}

void BM_FrameIdle(benchmark::State& state) {
    bs::PlatformLog::SetEcho(false);
    bs::Engine engine;
    engine.activeScene().CreateObject("Something");
    MeasureFrames(state, engine, [] {});
}

void BM_FrameWhileDownloading(benchmark::State& state) {
    bs::PlatformLog::SetEcho(false);
    bs::DevServerDef def;
    def.mode = bs::DevServerMode::Slow;
    def.trickleBytes = 16;
    def.trickleMilliseconds = 2;
    bs::DevServer server(def);
    bs::Engine engine;
    engine.activeScene().CreateObject("Something");

    // A list and an icon always on their way; each is started again when it arrives, so the
    // frames that take an answer over (and make the icon's texture) are among those measured.
    bs::HttpRequestDef list;
    list.url = server.BaseUrl() + "crosspromotion?pid=1";
    list.contentTypes = {"application/json"};
    bs::HttpRequestDef icon;
    icon.url = server.BaseUrl() + "icons/3.png";
    icon.body = bs::HttpBody::Image;
    icon.contentTypes = {"image/png"};
    bs::HttpRequest listRequest = bs::HttpClient::Get(list);
    bs::HttpRequest iconRequest = bs::HttpClient::Get(icon);
    int completed = 0;
    int failed = 0;
    MeasureFrames(state, engine, [&] {
        for (auto* r : {&listRequest, &iconRequest}) {
            if (!r->done()) continue;
            ++completed;
            failed += r->response().ok() ? 0 : 1;
            *r = bs::HttpClient::Get(r == &listRequest ? list : icon);
        }
    });
    state.counters["answers"] = completed;
    state.counters["failed"] = failed;
}

/// Transfers that hang: the server sends its headers and then nothing, for longer than the run.
void BM_FrameWhileStalled(benchmark::State& state) {
    bs::PlatformLog::SetEcho(false);
    bs::DevServer server;
    bs::Engine engine;
    engine.activeScene().CreateObject("Something");
    std::vector<bs::HttpRequest> hanging;
    for (int i = 0; i < 4; ++i) {
        bs::HttpRequestDef def;
        def.url = server.BaseUrl(bs::DevServerMode::Stall) + "crosspromotion?pid=" + std::to_string(i);
        def.totalTimeoutMs = 60'000;
        hanging.push_back(bs::HttpClient::Get(def));
    }
    MeasureFrames(state, engine, [] {});
    state.counters["still_hanging"] = static_cast<double>(bs::HttpClient::pendingCount());
}

}  // namespace

BENCHMARK(BM_FrameWhileStalled)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameIdle)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWhileDownloading)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
