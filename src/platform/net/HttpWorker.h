#pragma once

#include "platform/net/HttpClient.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

struct SDL_Surface;

namespace bs::detail {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

/// A finished transfer on its way to the main thread. The picture is decoded already; only the
/// texture, which belongs to the renderer, is made on the main thread.
struct HttpResult {
    std::uint64_t id = 0;
    HttpResponse response;
    SurfacePtr picture;
};

/// The thread that runs libcurl's multi interface. The HttpClient is its only user; nothing here
/// is for the game. Start and Cancel return at once; results are picked up with Take.
class HttpWorker {
public:
    static HttpWorker& Get();
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    void Start(std::uint64_t id, HttpRequestDef def);
    /// Drops the transfer wherever it is; a result already made for it is thrown away too.
    void Cancel(std::uint64_t id);
    /// Appends what has finished since the last call. Costs one atomic load when nothing has.
    void Take(std::vector<HttpResult>& out);

    /// One transfer as the worker thread keeps it.
    struct Transfer;

private:
    HttpWorker();
    void Run();
    void Wake();

    std::mutex mutex_;
    std::vector<std::pair<std::uint64_t, HttpRequestDef>> starts_;  // under mutex_
    std::vector<std::uint64_t> cancels_;                            // under mutex_
    std::vector<HttpResult> results_;                               // under mutex_
    std::atomic<bool> hasResults_{false};
    std::atomic<bool> stop_{false};
    void* multi_ = nullptr;  // CURLM*, touched by the worker thread only after construction
    std::thread thread_;
};

}  // namespace bs::detail
