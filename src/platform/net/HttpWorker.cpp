/*
 * Runs HTTP transfers on one background thread through libcurl's multi interface. Start and Cancel
 * put orders in queues under mutex_ and wake the thread; Run takes the queues over, drives the
 * transfers and puts what Finish makes of each into results_, which Take empties for the caller.
 * The easy handles and the map of transfers belong to Run's thread alone, so the lock covers only
 * the queues and the results. OnWrite checks the type and length while the body arrives, and
 * Finish judges the rest at the end.
 */
#include "platform/net/HttpWorker.h"

#include "platform/net/HttpChecks.h"

// The desktop's transfers, through libcurl; the browser's go through fetch (HttpWorkerFetch.cpp).
#if !defined(__EMSCRIPTEN__)

#include <SDL_image.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <unordered_map>

namespace bs::detail {
namespace {

CURLM* Multi(void* multi) { return static_cast<CURLM*>(multi); }

HttpFailure Classify(CURLcode code) {
    switch (code) {
        case CURLE_UNSUPPORTED_PROTOCOL: return HttpFailure::RefusedScheme;
        case CURLE_TOO_MANY_REDIRECTS: return HttpFailure::TooManyRedirects;
        case CURLE_OPERATION_TIMEDOUT: return HttpFailure::Timeout;
        // Comes from libcurl's own size limit; a body stopped by OnWrite is marked TooLarge
        // through abort instead.
        case CURLE_FILESIZE_EXCEEDED: return HttpFailure::TooLarge;
        default: return HttpFailure::Network;
    }
}

/// Loopback never goes through a proxy (the development server, the tests); the player's own
/// exceptions are kept.
std::string NoProxyList() {
    std::string list = "localhost,127.0.0.1,::1";
    for (const char* name : {"no_proxy", "NO_PROXY"}) {
        if (const char* value = std::getenv(name); value != nullptr && *value != '\0') {
            list += ',';
            list += value;
            break;
        }
    }
    return list;
}

}  // namespace

// One running GET. libcurl holds its address for the callbacks, so it must stay in place until its
// easy handle is cleaned up; Run keeps it behind a unique_ptr, which can move without moving the
// Transfer.
struct HttpWorker::Transfer {
    std::uint64_t id = 0;
    HttpRequestDef def;
    CURL* easy = nullptr;
    std::string body;
    /// Set when our own write callback ended the transfer, so its CURLE_WRITE_ERROR is told apart.
    HttpFailure abort = HttpFailure::None;
    bool typeChecked = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // The byte cap lives here because this libcurl cannot cap a body whose length is not
    // announced (an endless chunked answer); the announced kind is stopped by MAXFILESIZE already.
    static std::size_t OnWrite(char* data, std::size_t size, std::size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const std::size_t bytes = size * count;
        // Done on the first piece of body, so a body of the wrong type is stopped before any of it
        // is stored.
        if (!t->typeChecked) {
            t->typeChecked = true;
            long status = 0;
            char* type = nullptr;
            curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
            curl_easy_getinfo(t->easy, CURLINFO_CONTENT_TYPE, &type);
            // An error page may be of any type: it is reported as the HTTP error it is.
            if (status < 400 && !Accepted(t->def, type)) {
                t->abort = HttpFailure::WrongContentType;
                return 0;
            }
        }
        // The stored body never exceeds maxBytes, so the subtraction cannot go below zero. With a
        // cap of 100 and 90 held, 10 more bytes fit and 11 end the transfer.
        if (bytes > t->def.maxBytes - t->body.size()) {
            t->abort = HttpFailure::TooLarge;
            return 0;
        }
        t->body.append(data, bytes);
        return bytes;
    }
};

HttpWorker& HttpWorker::Get() {
    static HttpWorker worker;
    return worker;
}

HttpWorker::HttpWorker() {
    // The global set-up comes before the thread exists, and the thread starts last because Run
    // uses multi_ at once.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    // The decoders are set up here, on the main thread, so the worker's first picture does not.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    multi_ = curl_multi_init();
    thread_ = std::thread([this] { Run(); });
}

HttpWorker::~HttpWorker() {
    // Set before the wakeup, so the loop sees it when the poll returns. The join must come before
    // multi_ is cleaned up, since Run still detaches its transfers from it.
    stop_ = true;
    Wake();
    if (thread_.joinable()) thread_.join();
    curl_multi_cleanup(Multi(multi_));
    curl_global_cleanup();
}

// May be called from another thread while Run is working. A wakeup sent while the thread is not
// polling makes its next poll return at once, so no order is left waiting.
void HttpWorker::Wake() { curl_multi_wakeup(Multi(multi_)); }

void HttpWorker::Start(std::uint64_t id, HttpRequestDef def) {
    {
        std::lock_guard lock(mutex_);
        starts_.emplace_back(id, std::move(def));
    }
    Wake();
}

void HttpWorker::Cancel(std::uint64_t id) {
    {
        std::lock_guard lock(mutex_);
        cancels_.push_back(id);
    }
    Wake();
}

void HttpWorker::Take(std::vector<HttpResult>& out) {
    // Without results the caller takes no lock. The flag changes only under mutex_, so clearing it
    // cannot hide a result added in between. It may still be set after a cancel has emptied
    // results_; then nothing is appended.
    if (!hasResults_.load(std::memory_order_acquire)) return;
    std::lock_guard lock(mutex_);
    for (auto& r : results_) out.push_back(std::move(r));
    results_.clear();
    hasResults_.store(false, std::memory_order_release);
}

namespace {

void Configure(CURL* easy, HttpWorker::Transfer& t, const std::string& noProxy) {
    const HttpRequestDef& def = t.def;
    const bool secure = StartsWithNoCase(def.url, "https:");
    curl_easy_setopt(easy, CURLOPT_URL, def.url.c_str());
    // Lets Run find the Transfer again from a finished easy handle.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpWorker::Transfer::OnWrite);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "bladespire/" BLADESPIRE_VERSION);
    curl_easy_setopt(easy, CURLOPT_NOPROXY, noProxy.c_str());
    // Only the web's two schemes, for the first address and for every redirect; a secure request
    // stays secure all the way.
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
#else
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS,
                     static_cast<long>(secure ? CURLPROTO_HTTPS : CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, def.maxRedirects > 0 ? 1L : 0L);
    // A negative limit would mean endless redirects to libcurl, so it becomes 0. With 0 nothing is
    // followed and the redirect answer itself is the final one.
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(std::max(def.maxRedirects, 0)));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, def.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, def.totalTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(def.maxBytes));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
}

// Reads the easy handle and may move the body out, so it runs once per transfer and before the
// handle is dropped.
HttpResult Finish(HttpWorker::Transfer& t, CURLcode code) {
    HttpResult result;
    result.id = t.id;
    HttpResponse& r = result.response;
    char* type = nullptr;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.responseCode);
    curl_easy_getinfo(t.easy, CURLINFO_CONTENT_TYPE, &type);
    if (type != nullptr) r.contentType = type;
    // Transfer failures come first: a 404 whose body runs over the cap is reported as TooLarge,
    // not HttpStatus. The status and content type read above are kept either way.
    if (code != CURLE_OK) {
        r.isNetworkError = true;
        r.failure = t.abort != HttpFailure::None ? t.abort : Classify(code);
        r.error = t.abort == HttpFailure::TooLarge ? "the body is longer than " + std::to_string(t.def.maxBytes) + " bytes"
                  : t.abort == HttpFailure::WrongContentType ? "unexpected content type '" + r.contentType + "'"
                  : t.errorBuffer[0] != '\0'                 ? std::string(t.errorBuffer)
                                                             : std::string(curl_easy_strerror(code));
    } else if (r.responseCode >= 400) {
        r.isHttpError = true;
        r.failure = HttpFailure::HttpStatus;
        r.error = "the server answered " + std::to_string(r.responseCode);
    } else if (!Accepted(t.def, type)) {  // an empty body never reached the write callback's check
        r.isNetworkError = true;
        r.failure = HttpFailure::WrongContentType;
        r.error = "unexpected content type '" + r.contentType + "'";
    } else if (t.def.body == HttpBody::Image) {
        Decode(t.def, t.body, result);
    } else {
        r.text = std::move(t.body);
    }
    return result;
}

}  // namespace

void HttpWorker::Run() {
    const std::string noProxy = NoProxyList();
    std::unordered_map<std::uint64_t, std::unique_ptr<Transfer>> transfers;
    std::vector<std::pair<std::uint64_t, HttpRequestDef>> starts;
    std::vector<std::uint64_t> cancels;
    std::vector<HttpResult> finished;
    // The id is taken by value because a caller passes the one stored in the Transfer that erase
    // destroys. The handle leaves the multi before it is cleaned up.
    auto drop = [&](std::uint64_t id) {
        const auto it = transfers.find(id);
        if (it == transfers.end()) return;
        curl_multi_remove_handle(Multi(multi_), it->second->easy);
        curl_easy_cleanup(it->second->easy);
        transfers.erase(it);
    };
    while (!stop_) {
        {
            std::lock_guard lock(mutex_);
            starts.swap(starts_);
            cancels.swap(cancels_);
            // A result made before its cancel arrived is withdrawn, so nothing cancelled is delivered.
            if (!cancels.empty()) {
                std::erase_if(results_, [&](const HttpResult& r) {
                    return std::find(cancels.begin(), cancels.end(), r.id) != cancels.end();
                });
            }
        }
        for (auto& [id, def] : starts) {
            auto t = std::make_unique<Transfer>();
            t->id = id;
            t->def = std::move(def);
            t->easy = curl_easy_init();
            if (t->easy == nullptr) {  // out of memory: said at once rather than never
                HttpResult failed;
                failed.id = id;
                failed.response.isNetworkError = true;
                failed.response.failure = HttpFailure::Network;
                failed.response.error = "cannot start a transfer";
                finished.push_back(std::move(failed));
                continue;
            }
            Configure(t->easy, *t, noProxy);
            curl_multi_add_handle(Multi(multi_), t->easy);
            transfers.emplace(id, std::move(t));
        }
        starts.clear();
        // Comes after the starts: a request started and cancelled between two passes is in the map
        // by now and is dropped before any work is done on it. In the other order it would run on.
        for (std::uint64_t id : cancels) drop(id);
        cancels.clear();

        int running = 0;
        curl_multi_perform(Multi(multi_), &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &t);
            if (t == nullptr) continue;
            // A picture is decoded in here, which holds up the other transfers meanwhile. The
            // message is read before drop, because removing the handle makes it invalid.
            finished.push_back(Finish(*t, message->data.result));
            drop(t->id);
        }
        if (!finished.empty()) {
            std::lock_guard lock(mutex_);
            for (auto& r : finished) results_.push_back(std::move(r));
            hasResults_.store(true, std::memory_order_release);
        }
        finished.clear();
        // Sleeps until a transfer has something to do, a wakeup comes or a second has passed.
        curl_multi_poll(Multi(multi_), nullptr, 0, 1000, nullptr);
    }
    // Transfers still running when the loop stops are released without a result.
    for (auto& [id, t] : transfers) {
        curl_multi_remove_handle(Multi(multi_), t->easy);
        curl_easy_cleanup(t->easy);
    }
}

}  // namespace bs::detail

#endif
