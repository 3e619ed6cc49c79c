#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bs {

/// How the development server answers: as a good server does, or in one of the ways a bad
/// network or a hostile server could, so the game can be watched (and tested) surviving it.
enum class DevServerMode {
    Normal,
    MalformedJson,
    EndlessBody,
    Stall,
    RedirectToFile,
    HugePng,
    WrongType,
    Slow,
    ServerError,
    Script
};

struct DevServerModeInfo {
    DevServerMode mode;
    /// In paths and on the command line.
    const char* name;
    const char* what;
};
/// Every mode, once.
const std::vector<DevServerModeInfo>& DevServerModes();
std::optional<DevServerMode> ParseDevServerMode(std::string_view name);
const char* DevServerModeName(DevServerMode mode);

struct DevServerDef {
    /// Loopback only by default: the server is for the developer's own machine.
    std::string host = "127.0.0.1";
    /// 0 picks any free port.
    int port = 0;
    /// For paths without a mode in front.
    DevServerMode mode = DevServerMode::Normal;
    /// The slow mode's pace: this many bytes, then a pause of this many milliseconds.
    int trickleBytes = 16;
    int trickleMilliseconds = 25;
    /// Serve https with a certificate made up on the spot and signed by nobody: a client that
    /// checks certificates, as the game's does, must refuse it.
    bool tls = false;
};

/// A small HTTP server for development and tests. It serves
///   /crosspromotion?pid=N   the list of games to promote (N, the asking game's own id, is in it)
///   /icons/N.png            their icons
///   /ad?d=...               the sample banner feed page (sample-banner.html: HTML with a picture);
///                           with &bytes=N, padded or cut to exactly N bytes
///   /coin.png               the banner's picture
///   /banner.png             a plain 320x50 banner picture
///   /redirect/N/PATH        N redirects, then PATH (the redirect limit's test)
/// and every path again under /MODE/ (say /stall/crosspromotion) answering in that mode. Every
/// answer carries Access-Control-Allow-Origin: *, and an OPTIONS preflight is answered, so the
/// browser build's page may read them from its own origin.
/// The page /ad answers with: sample-banner.html, built in.
const char* DevServerSampleBannerPage();

/// Listens from construction to destruction on a thread of its own.
class DevServer {
public:
    explicit DevServer(DevServerDef def = {});
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    /// False when the port could not be bound (then port() is 0).
    bool listening() const { return port_ > 0; }
    int port() const { return port_; }
    /// "http://HOST:PORT/" ("https" with tls), with "MODE/" after it for a mode other than the default.
    std::string BaseUrl() const;
    std::string BaseUrl(DevServerMode mode) const;
    /// Requests answered (or being answered) so far.
    int requestCount() const { return requests_; }
    /// Blocks until Stop() is called from another thread (the command-line program).
    void Wait();
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int port_ = 0;
    std::atomic<int> requests_{0};
};

}  // namespace bs
