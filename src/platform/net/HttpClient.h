#pragma once

#include "platform/render/Texture.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bs {

/// What a request wants back: the body as text, or a picture decoded from it.
enum class HttpBody { Text, Image };

/// Why a request gave up. Everything but None and HttpStatus also raises the network-error flag.
enum class HttpFailure {
    None,
    Cancelled,         // the requester went away (never delivered: there is nobody to tell)
    RefusedScheme,     // not http(s), or a redirect to another scheme (file:, ftp:, https -> http)
    TooManyRedirects,  // more than HttpRequestDef::maxRedirects
    Timeout,           // connect or total time ran out (a stalled server)
    TooLarge,          // more body than HttpRequestDef::maxBytes (an endless body)
    WrongContentType,  // not one of HttpRequestDef::contentTypes
    BadImage,          // not a picture we read, larger than allowed, or broken
    Network,           // any other transport failure: no route, refused connection, TLS
    HttpStatus,        // the server answered 400 or above (the HTTP-error flag)
};
const char* HttpFailureName(HttpFailure failure);

/// One GET. Every default is set here; the limits are the client's hardening and are never off.
struct HttpRequestDef {
    std::string url;
    HttpBody body = HttpBody::Text;
    /// Media types accepted (compared without parameters, case-blind); empty accepts any.
    std::vector<std::string> contentTypes;
    /// Body bytes at most; a longer body (announced or not) ends the transfer.
    std::size_t maxBytes = 1u << 20;
    /// Milliseconds.
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 20000;
    /// Redirects followed at most; never to another scheme, never from https down to http.
    int maxRedirects = 3;
    /// Pixels: a picture wider or taller than this is refused before it is decoded.
    int maxImageSide = 1024;
};

/// What came back. For a failure the body is empty and there is no texture.
struct HttpResponse {
    /// The transfer failed (or was abandoned by the client's own checks).
    bool isNetworkError = false;
    /// The server answered with a status of 400 or above.
    bool isHttpError = false;
    /// The final answer's status; 0 when there was none.
    long responseCode = 0;
    HttpFailure failure = HttpFailure::None;
    /// Words for the developer log (never shown to the player).
    std::string error;
    /// The media type of the final answer, as sent.
    std::string contentType;
    /// The body, for text requests.
    std::string text;
    /// The picture, for image requests: drawable under the running renderer, size-only without one.
    TexturePtr texture;

    bool ok() const { return !isNetworkError && !isHttpError; }
};

using HttpCallback = std::function<void(const HttpResponse&)>;

namespace detail {
struct HttpRequestState;
}

/// A request in flight, owned by whoever started it: destroying (or moving over) it cancels the
/// transfer and its callback never runs. Main thread only.
class HttpRequest {
public:
    HttpRequest() = default;
    HttpRequest(HttpRequest&& other) noexcept = default;
    HttpRequest& operator=(HttpRequest&& other) noexcept;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;
    ~HttpRequest();

    /// Started and not yet delivered nor cancelled.
    bool pending() const;
    /// Delivered: response() holds the answer.
    bool done() const;
    /// Valid once done(); an empty response before.
    const HttpResponse& response() const;
    /// Stops the transfer; nothing is delivered. Safe at any time, also from its own callback.
    void Cancel();

private:
    friend class HttpClient;
    explicit HttpRequest(std::shared_ptr<detail::HttpRequestState> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::HttpRequestState> state_;
};

/// The game's one HTTP client, on libcurl's multi interface in a thread of its own, so the game
/// thread never waits for the network: a frame only looks whether something has finished.
///
/// Requests are started on the main thread and completed on the main thread, at the start of a
/// frame of the running engine (an engine system registered on first use), so callers need no
/// locks. A request that cannot even start (a refused address) is completed in the next frame too,
/// never inside Get. A callback may start, cancel or destroy requests, and may throw (reported to
/// the platform log; the other deliveries go on).
///
/// Requests belong to the engine they were started under: when another engine takes over (tests
/// make one per case) the old ones are cancelled.
class HttpClient {
public:
    /// Starts a GET; `onComplete` (optional) runs once when it is done. Keep the handle: dropping
    /// it cancels.
    static HttpRequest Get(HttpRequestDef def, HttpCallback onComplete = {});
    /// A GET that nobody cancels: it lives until it is delivered or its engine ends.
    static void Fetch(HttpRequestDef def, HttpCallback onComplete);

    /// The longest page FetchText takes: a banner's page is a few KiB, and anything longer is
    /// somebody's mistake or malice that the web view should not lay out.
    static constexpr std::size_t kMaxPageBytes = 256 * 1024;
    /// A page of text (HTML, kMaxPageBytes at most, a page of exactly that size arriving whole)
    /// handed to `done` as ok (neither error flag), the response code and the body: the shape of
    /// the banner feed's injected fetch function.
    static void FetchText(const std::string& url, std::function<void(bool ok, int code, std::string body)> done);

    /// The addresses the client will ask at all: http or https with a host. Other schemes never
    /// leave the game.
    static bool IsAllowedUrl(std::string_view url);
    /// Percent-escapes every byte but ASCII letters, digits and "-._~", with lower-case hex digits
    /// ("+" -> "%2b", "/" -> "%2f", "=" -> "%3d"), for a value put into a query.
    static std::string EscapeURL(std::string_view text);

    /// Requests started under the running engine and not yet delivered or cancelled.
    static std::size_t pendingCount();
};

}  // namespace bs
