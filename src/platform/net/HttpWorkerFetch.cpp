#include "platform/net/HttpWorker.h"

// The browser's transfers: the page's own fetch does the network (and TLS, proxies, CORS), and
// the byte cap is kept while the body streams in. The desktop's go through libcurl
// (HttpWorker.cpp). Everything here runs on the one thread a page has; Take collects what the
// browser finished between two frames.
#if defined(__EMSCRIPTEN__)

#include "platform/net/HttpChecks.h"

#include <SDL_image.h>
#include <emscripten.h>

#include <algorithm>

namespace bs::detail {
namespace {

// Why the page gave up, as the script below tells it.
enum FetchFailure { kFetchNone = 0, kFetchTooLarge = 1, kFetchTimeout = 2, kFetchNetwork = 3 };

// Transfer ids travel as doubles: JavaScript numbers hold every id this game will ever make.
// clang-format off
EM_JS(void, FetchStart, (double id, const char* urlText, double maxBytes, double timeoutMs, int follow), {
    const state = Module.bladespireFetch || (Module.bladespireFetch = {live: new Map(), done: []});
    const url = UTF8ToString(urlText);
    const controller = new AbortController();
    const t = {status: 0, type: "", body: new Uint8Array(0), failure: 0, error: "", timedOut: false, controller};
    state.live.set(id, t);
    const timer = setTimeout(() => { t.timedOut = true; controller.abort(); }, timeoutMs);
    (async () => {
        try {
            const response = await fetch(url, {signal: controller.signal, credentials: "omit",
                                               redirect: follow ? "follow" : "error"});
            t.status = response.status;
            t.type = response.headers.get("content-type") || "";
            const parts = [];
            let size = 0;
            if (response.body) {
                const reader = response.body.getReader();
                for (;;) {
                    const {done, value} = await reader.read();
                    if (done) break;
                    size += value.length;
                    if (size > maxBytes) {
                        t.failure = 1;
                        controller.abort();
                        break;
                    }
                    parts.push(value);
                }
            }
            if (!t.failure) {
                t.body = new Uint8Array(size);
                let at = 0;
                for (const part of parts) { t.body.set(part, at); at += part.length; }
            }
        } catch (e) {
            if (!t.failure) { t.failure = t.timedOut ? 2 : 3; t.error = String(e); }
        }
        clearTimeout(timer);
        if (state.live.get(id) === t) state.done.push(id);
    })();
});

EM_JS(double, FetchNextDone, (), {
    const state = Module.bladespireFetch;
    return state && state.done.length ? state.done.shift() : 0;
});

// The sizes of a finished transfer's body, media type and error (bytes of UTF-8), its status and
// its failure, written to `out` (five ints).
EM_JS(void, FetchSizes, (double id, int* out), {
    const t = Module.bladespireFetch.live.get(id);
    HEAP32[(out >> 2) + 0] = t.body.length;
    HEAP32[(out >> 2) + 1] = lengthBytesUTF8(t.type);
    HEAP32[(out >> 2) + 2] = lengthBytesUTF8(t.error);
    HEAP32[(out >> 2) + 3] = t.status;
    HEAP32[(out >> 2) + 4] = t.failure;
});

// Copies a finished transfer out and forgets it. Each buffer has room for its size plus a NUL.
EM_JS(void, FetchTake, (double id, char* body, char* type, int typeRoom, char* error, int errorRoom), {
    const state = Module.bladespireFetch;
    const t = state.live.get(id);
    HEAPU8.set(t.body, body);
    stringToUTF8(t.type, type, typeRoom);
    stringToUTF8(t.error, error, errorRoom);
    state.live.delete(id);
});

EM_JS(void, FetchCancel, (double id), {
    const state = Module.bladespireFetch;
    if (!state) return;
    const t = state.live.get(id);
    if (t) t.controller.abort();
    state.live.delete(id);
    state.done = state.done.filter((done) => done !== id);
});
// clang-format on

/// Results decided before anything went to the network (a scheme the client never speaks).
std::vector<HttpResult>& Refused() {
    static std::vector<HttpResult> refused;
    return refused;
}

HttpResult Finish(std::uint64_t id, const HttpRequestDef& def) {
    int sizes[5] = {};
    FetchSizes(static_cast<double>(id), sizes);
    std::string body(static_cast<std::size_t>(sizes[0]), '\0');
    std::string type(static_cast<std::size_t>(sizes[1]) + 1, '\0');
    std::string error(static_cast<std::size_t>(sizes[2]) + 1, '\0');
    FetchTake(static_cast<double>(id), body.data(), type.data(), static_cast<int>(type.size()), error.data(),
              static_cast<int>(error.size()));
    type.pop_back();
    error.pop_back();

    HttpResult result;
    result.id = id;
    HttpResponse& r = result.response;
    r.responseCode = sizes[3];
    r.contentType = type;
    switch (sizes[4]) {
        case kFetchTooLarge:
            r.isNetworkError = true;
            r.failure = HttpFailure::TooLarge;
            r.error = "the body is longer than " + std::to_string(def.maxBytes) + " bytes";
            return result;
        case kFetchTimeout:
            r.isNetworkError = true;
            r.failure = HttpFailure::Timeout;
            r.error = "no answer within " + std::to_string(def.totalTimeoutMs) + " ms";
            return result;
        case kFetchNetwork:
            r.isNetworkError = true;
            r.failure = HttpFailure::Network;
            r.error = error;
            return result;
        default: break;
    }
    if (r.responseCode >= 400) {
        r.isHttpError = true;
        r.failure = HttpFailure::HttpStatus;
        r.error = "the server answered " + std::to_string(r.responseCode);
    } else if (!Accepted(def, type.c_str())) {
        r.isNetworkError = true;
        r.failure = HttpFailure::WrongContentType;
        r.error = "unexpected content type '" + r.contentType + "'";
    } else if (def.body == HttpBody::Image) {
        Decode(def, body, result);
    } else {
        r.text = std::move(body);
    }
    return result;
}

/// What each transfer in flight asked for, by id: its limits are checked again at the end.
std::vector<std::pair<std::uint64_t, HttpRequestDef>>& Live() {
    static std::vector<std::pair<std::uint64_t, HttpRequestDef>> live;
    return live;
}

}  // namespace

HttpWorker& HttpWorker::Get() {
    static HttpWorker worker;
    return worker;
}

HttpWorker::HttpWorker() { IMG_Init(IMG_INIT_PNG); }

HttpWorker::~HttpWorker() = default;

void HttpWorker::Start(std::uint64_t id, HttpRequestDef def) {
    if (!StartsWithNoCase(def.url, "http://") && !StartsWithNoCase(def.url, "https://")) {
        HttpResult refused;
        refused.id = id;
        refused.response.isNetworkError = true;
        refused.response.failure = HttpFailure::RefusedScheme;
        refused.response.error = "only http and https are fetched";
        Refused().push_back(std::move(refused));
        return;
    }
    FetchStart(static_cast<double>(id), def.url.c_str(), static_cast<double>(def.maxBytes),
               static_cast<double>(def.totalTimeoutMs), def.maxRedirects > 0 ? 1 : 0);
    Live().emplace_back(id, std::move(def));
}

void HttpWorker::Cancel(std::uint64_t id) {
    FetchCancel(static_cast<double>(id));
    std::erase_if(Live(), [id](const auto& entry) { return entry.first == id; });
    std::erase_if(Refused(), [id](const HttpResult& r) { return r.id == id; });
}

void HttpWorker::Take(std::vector<HttpResult>& out) {
    for (auto& r : Refused()) out.push_back(std::move(r));
    Refused().clear();
    for (double done = FetchNextDone(); done != 0; done = FetchNextDone()) {
        const auto id = static_cast<std::uint64_t>(done);
        auto& live = Live();
        const auto it = std::find_if(live.begin(), live.end(), [id](const auto& entry) { return entry.first == id; });
        if (it == live.end()) continue;
        out.push_back(Finish(id, it->second));
        live.erase(it);
    }
}

}  // namespace bs::detail

#endif
