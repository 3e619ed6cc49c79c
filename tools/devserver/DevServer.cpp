#include "DevServer.h"

#include "SampleBanner.h"

#include <SDL.h>
#include <SDL_image.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>

namespace bs {
namespace {

// Parsing, naming and the usage text all read this table, so a new mode needs a row here. A name
// is compared with the first path segment before any route is looked up. It must therefore be
// unique, hold no slash, and differ from route segments such as "icons" and "redirect".
const std::vector<DevServerModeInfo> kModes = {
    {DevServerMode::Normal, "normal", "answers as a good server does"},
    {DevServerMode::MalformedJson, "malformed-json", "the game list is cut off in the middle"},
    {DevServerMode::EndlessBody, "endless", "every answer is a body that never ends"},
    {DevServerMode::Stall, "stall", "every answer sends its headers and then nothing"},
    {DevServerMode::RedirectToFile, "redirect-file", "every answer redirects to file:///etc/passwd"},
    {DevServerMode::HugePng, "huge-png", "icons and banner pictures claim to be 40000x40000 pixels"},
    {DevServerMode::WrongType, "wrong-type", "every answer is an HTML page"},
    {DevServerMode::Slow, "slow", "every answer trickles in a few bytes at a time"},
    {DevServerMode::ServerError, "server-error", "every answer is a 500 error page"},
    {DevServerMode::Script, "script", "the banner page carries scripts, event handlers and a javascript: link"},
};

// --- pictures ---------------------------------------------------------------------------------

/// A game's icon, drawn as a 12x12 glyph on a framed tile, each cell 8 pixels: the chunky look of
/// the game's own art.
struct IconArt {
    // The number in /icons/N.png. ListBody refers to these numbers, so an icon removed here turns
    // its address in the list into a 404.
    int pid;
    std::uint32_t background;  // RRGGBB
    std::uint32_t ink;
    // One string per row, top to bottom. '#' is ink and any other character leaves the background;
    // each row must be 12 characters long because MakeIcon indexes all 12.
    std::array<const char*, 12> glyph;
};

const std::vector<IconArt> kIcons = {
    {3,
     0x2b4a7a,
     0xf4d35e,
     {"            ", "     ##     ", "     ##     ", "    ####    ", "############", " ########## ", "  ########  ",
      "   ######   ", "  ###  ###  ", "  ##    ##  ", " #        # ", "            "}},  // a star
    {5,
     0x3a2e5c,
     0xe8e8f0,
     {"            ", "    ####    ", "  ####      ", " ####       ", " ###        ", " ###        ", " ###        ",
      " ####       ", "  ####   #  ", "   ######   ", "    ####    ", "            "}},  // a moon
    {7,
     0x1f5e4a,
     0x7ee0c3,
     {"            ", "   ######   ", "  # #  # #  ", " #  #  #  # ", "############", " #  #  #  # ", "  #  ##  #  ",
      "   # ## #   ", "    ####    ", "     ##     ", "            ", "            "}},  // a gem
    {9,
     0x6b2a2a,
     0xf0e0d0,
     {"            ", "   ######   ", "  ########  ", " ########## ", " ##  ##  ## ", " ##  ##  ## ", " ########## ",
      "  ###  ###  ", "   ######   ", "   # ## #   ", "            ", "            "}},  // a skull
};

// Returns the PNG bytes, or an empty string when the stream cannot be opened or the save fails.
// The surface stays the caller's to free.
std::string EncodePng(SDL_Surface* surface) {
    // SDL_RWFromMem does not grow its memory, so this 1 MiB is the upper limit. The largest
    // picture drawn here, 320x50 at 4 bytes a pixel, is 64,000 bytes before compression.
    std::vector<char> buffer(1 << 20);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    std::string png;
    // The 0 keeps the stream open after saving, because its position is read next as the length of
    // the PNG.
    if (rw != nullptr && IMG_SavePNG_RW(surface, rw, 0) == 0) {
        png.assign(buffer.data(), static_cast<std::size_t>(SDL_RWtell(rw)));
    }
    if (rw != nullptr) SDL_RWclose(rw);
    return png;
}

void Fill(SDL_Surface* s, int x, int y, int w, int h, std::uint32_t rgb) {
    SDL_Rect r{x, y, w, h};
    SDL_FillRect(s, &r,
                 SDL_MapRGB(s->format, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb)));
}

std::string MakeIcon(const IconArt& art) {
    constexpr int kCell = 8;
    constexpr int kSide = 12 * kCell;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr) return {};
    Fill(s, 0, 0, kSide, kSide, 0x141018);  // outline
    Fill(s, kCell / 2, kCell / 2, kSide - kCell, kSide - kCell, art.background);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            if (art.glyph[static_cast<std::size_t>(y)][x] == '#') Fill(s, x * kCell, y * kCell, kCell, kCell, art.ink);
        }
    }
    std::string png = EncodePng(s);
    SDL_FreeSurface(s);
    return png;
}

/// A 320x50 banner: a dark strip with a row of coins, in the same cells.
std::string MakeBanner() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 320, 50, 32, SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr) return {};
    Fill(s, 0, 0, 320, 50, 0x141018);
    // Leaves a 3-pixel frame around the strip.
    Fill(s, 3, 3, 314, 44, 0x3a2e5c);
    // Coins are 24 pixels wide and 38 apart. The last one starts at 20 + 7 * 38 = 286 and ends at
    // 310, inside the strip's right edge at 317.
    for (int i = 0; i < 8; ++i) {
        Fill(s, 20 + i * 38, 13, 24, 24, 0x8a6a1e);
        Fill(s, 24 + i * 38, 17, 16, 16, 0xf4d35e);
    }
    std::string png = EncodePng(s);
    SDL_FreeSurface(s);
    return png;
}

/// The sample banner's coin, 32x32: a gold disc with a darker rim and a glint, in 4-pixel cells.
std::string MakeCoin() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr) return {};
    // Clears the surface to transparent, so the corners around the disc show the page behind. This
    // bypasses Fill, which writes opaque pixels only.
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    // Three overlapping rectangles make a stepped disc: rows 0 to 3 span x 8 to 23, rows 4 to 7
    // span 4 to 27, and rows 8 to 23 span the full width. The two gold ones below are smaller by
    // one cell, which leaves the rim.
    Fill(s, 8, 0, 16, 32, 0x8a6a1e);
    Fill(s, 0, 8, 32, 16, 0x8a6a1e);
    Fill(s, 4, 4, 24, 24, 0x8a6a1e);
    Fill(s, 8, 4, 16, 24, 0xf4d35e);
    Fill(s, 4, 8, 24, 16, 0xf4d35e);
    Fill(s, 12, 8, 4, 8, 0xfff4c0);
    std::string png = EncodePng(s);
    SDL_FreeSurface(s);
    return png;
}

/// The sample page with what a hostile feed could put in it: scripts that would rewrite the page
/// or leave it, event handlers, a frame, and a javascript: link over the whole banner.
std::string ScriptedFeedBody() {
    std::string page = kSampleBannerPage;
    const std::string evil =
        "<script>document.body.innerHTML = 'SCRIPT RAN'; location = 'https://evil.invalid/script';</script>"
        "<script src=\"https://evil.invalid/x.js\"></script>"
        "<iframe src=\"https://evil.invalid/frame\"></iframe>"
        "<a href=\"javascript:location='https://evil.invalid/link'\" onclick=\"location='https://evil.invalid/click'\" "
        "style=\"position:absolute;left:0;top:0;width:320px;height:50px;display:block\"></a>";
    // Last in the body, so the link lies over everything the page draws.
    const auto end = page.rfind("</body>");
    // A page without a closing body tag gets the block at its very end.
    page.insert(end == std::string::npos ? page.size() : end, evil);
    // The inserted block holds no "<body" of its own, so this still finds the page's tag. Adding 5
    // lands right after the tag name and ahead of any attributes it already has.
    if (const auto body = page.find("<body"); body != std::string::npos) {
        page.insert(body + 5, " onload=\"location='https://evil.invalid/onload'\"");
    }
    return page;
}

/// The signature and header of a PNG that claims 40000 pixels a side, with a correct checksum,
/// and then a little filler: a decoder that trusted it would ask for 6.4 GB.
std::string MakeHugePngHeader() {
    // The bitwise CRC-32 that PNG uses. It covers a chunk's type and data but not its length, so
    // only ihdr is passed in.
    auto crc32 = [](const std::string& bytes) {
        std::uint32_t c = 0xffffffffu;
        for (unsigned char b : bytes) {
            c ^= b;
            // 0u - (c & 1u) is all ones when the low bit is set and zero otherwise, so the
            // polynomial is applied only for a set bit, without a branch.
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
        }
        return c ^ 0xffffffffu;
    };
    // Big-endian, as PNG stores its numbers: 40000 becomes 00 00 9c 40. The braced list keeps the
    // zero bytes, which a C string would end at.
    auto be32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    // The explicit length 5 is needed because the literal contains zero bytes. The data is 4 + 4 +
    // 5 = 13 bytes, the chunk length written below; the four letters of the type do not count.
    const std::string ihdr = "IHDR" + be32(40000) + be32(40000) + std::string("\x08\x06\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + ihdr + be32(crc32(ihdr)) + std::string(4096, '\0');
}

// --- answers ----------------------------------------------------------------------------------

enum class Kind { List, Icon, Feed, Banner, Coin, Missing };

// Serve also uses this result to tell pictures from other answers, so a new picture kind must
// return "image/png" here to take part in the huge-png mode.
const char* MediaTypeOf(Kind kind) {
    switch (kind) {
        case Kind::List: return "application/json";
        case Kind::Icon:
        case Kind::Banner:
        case Kind::Coin: return "image/png";
        case Kind::Feed: return "text/html; charset=utf-8";
        case Kind::Missing: break;
    }
    return "text/plain";
}

std::string ListBody(const std::string& base, const std::string& ownPid) {
    auto entry = [&](const std::string& pid, int icon, const std::string& redirect) {
        return R"({"Pid":)" + pid + R"(,"ImageURL":")" + base + "icons/" + std::to_string(icon) + R"(.png","RedirectURL":")" +
               redirect + R"("})";
    };
    const std::string store = "https://bladespire.invalid/games/";
    // 7, 3, 7 and the asker's own id: the game must promote 3 and 7, never itself, and keep the
    // first record of a repeated id.
    return R"({"CrossPromotionGameDataList":[)" + entry("7", 7, store + "7?utm_source=bladespire&utm_campaign=crosspromotion") +
           "," + entry("3", 3, store + "3") + "," + entry("7", 9, store + "7-second-record") + "," +
           entry(ownPid, 5, store + "own") + R"(],"Note":"keys the game does not know are ignored"})";
}

/// A server of the requested kind; for tls, with a fresh self-signed certificate for 127.0.0.1.
std::unique_ptr<httplib::Server> MakeServer(bool tls) {
    if (!tls) return std::make_unique<httplib::Server>();
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    // Stays null when any step of making the certificate fails; the constructor then returns
    // without listening.
    std::unique_ptr<httplib::Server> server;
    if (key != nullptr && cert != nullptr) {
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), 0);
        // The offset is in seconds from now, so the certificate lasts one day from the server's
        // start.
        X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer and subject are the same name, which makes the certificate self-signed. Signing
        // comes last because the signature covers every field set above; X509_sign returns 0 on
        // failure.
        X509_set_issuer_name(cert, name);
        if (X509_sign(cert, key, EVP_sha256()) > 0) server = std::make_unique<httplib::SSLServer>(cert, key);
    }
    X509_free(cert);  // the server's context holds its own references
    EVP_PKEY_free(key);
    return server;
}

}  // namespace

const std::vector<DevServerModeInfo>& DevServerModes() { return kModes; }

const char* DevServerSampleBannerPage() { return kSampleBannerPage; }

// The match is exact and case-sensitive. Answer relies on nullopt to tell an ordinary path segment
// from a mode.
std::optional<DevServerMode> ParseDevServerMode(std::string_view name) {
    for (const auto& m : kModes) {
        if (name == m.name) return m.mode;
    }
    return std::nullopt;
}

const char* DevServerModeName(DevServerMode mode) {
    for (const auto& m : kModes) {
        if (m.mode == mode) return m.name;
    }
    // Reached only for a value that has no row in kModes.
    return "?";
}

struct DevServer::Impl {
    DevServerDef def;
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    // Written by Stop and polled by Wait, Pause and the endless body on other threads, hence
    // atomic.
    std::atomic<bool> stopping{false};
    std::mutex picturesMutex;
    std::map<int, std::string> icons;  // made on first use, under picturesMutex
    std::string banner;
    std::string coin;
    std::string hugePng = MakeHugePngHeader();

    // Returns null for a number without art. The pointer stays valid after the lock is released,
    // because map nodes do not move on insertion and nothing is erased.
    const std::string* Icon(int pid) {
        std::lock_guard lock(picturesMutex);
        if (auto it = icons.find(pid); it != icons.end()) return &it->second;
        const auto art = std::find_if(kIcons.begin(), kIcons.end(), [pid](const IconArt& a) { return a.pid == pid; });
        if (art == kIcons.end()) return nullptr;
        return &icons.emplace(pid, MakeIcon(*art)).first->second;
    }
    const std::string& Banner() {
        std::lock_guard lock(picturesMutex);
        // Empty means not made yet, so a drawing that failed is tried again on the next request.
        // Coin works the same way.
        if (banner.empty()) banner = MakeBanner();
        return banner;
    }
    const std::string& Coin() {
        std::lock_guard lock(picturesMutex);
        if (coin.empty()) coin = MakeCoin();
        return coin;
    }

    /// Sleeps in small steps so a stopping server is not held up.
    bool Pause(int milliseconds) const {
        // Pause(25) sleeps five times, and a zero or negative time does not sleep at all. A false
        // result means the server is stopping and the caller should give up its body.
        for (int waited = 0; waited < milliseconds && !stopping; waited += 5) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return !stopping;
    }

    /// `page` padded with spaces inside its last tag's end (or cut) to exactly `bytes` bytes.
    static std::string SizedPage(std::string page, std::size_t bytes) {
        constexpr std::size_t kMaxPadding = 16 * 1024 * 1024;
        bytes = std::min(bytes, kMaxPadding);
        if (page.size() >= bytes) return page.substr(0, bytes);
        const std::size_t end = page.rfind('>');
        page.insert(end == std::string::npos ? page.size() : end, bytes - page.size(), ' ');
        return page;
    }

    void Answer(const httplib::Request& req, httplib::Response& res) {
        // "/MODE/rest" answers in that mode; "/rest" in the server's own.
        std::string path = req.path;
        DevServerMode mode = def.mode;
        std::string prefix;
        if (const auto slash = path.find('/', 1); slash != std::string::npos) {
            if (const auto m = ParseDevServerMode(std::string_view(path).substr(1, slash - 1))) {
                mode = *m;
                prefix = path.substr(1, slash);
                path = path.substr(slash);
            }
        }
        const std::string base = (def.tls ? "https://" : "http://") + req.get_header_value("Host") + "/" + prefix;

        if (path.rfind("/redirect/", 0) == 0) {
            const std::string rest = path.substr(10);
            const auto slash = rest.find('/');
            const int left = slash == std::string::npos ? 0 : std::atoi(rest.substr(0, slash).c_str());
            const std::string target = slash == std::string::npos ? "" : rest.substr(slash + 1);
            res.set_redirect(left > 1 ? base + "redirect/" + std::to_string(left - 1) + "/" + target : base + target);
            return;
        }

        Kind kind = Kind::Missing;
        std::string body;
        int pid = 0;
        if (path == "/crosspromotion") {
            kind = Kind::List;
            body = ListBody(base, req.has_param("pid") ? std::to_string(std::atoi(req.get_param_value("pid").c_str())) : "0");
        } else if (std::sscanf(path.c_str(), "/icons/%d.png", &pid) == 1) {
            if (const std::string* icon = Icon(pid)) {
                kind = Kind::Icon;
                body = *icon;
            }
        } else if (path == "/ad") {
            kind = Kind::Feed;
            body = mode == DevServerMode::Script ? ScriptedFeedBody() : std::string(kSampleBannerPage);
            // "&bytes=N": the page made exactly N bytes long, for the client's size cap.
            if (req.has_param("bytes")) body = SizedPage(body, std::strtoul(req.get_param_value("bytes").c_str(), nullptr, 10));
        } else if (path == "/banner.png") {
            kind = Kind::Banner;
            body = Banner();
        } else if (path == "/coin.png") {
            kind = Kind::Coin;
            body = Coin();
        }
        if (kind == Kind::Missing) {
            res.status = 404;
            res.set_content("not here\n", "text/plain");
            return;
        }
        Serve(mode, kind, std::move(body), res);
    }

    // Cases that break send the body, perhaps altered, through the common line at the end. Cases
    // that return have already set the whole response.
    void Serve(DevServerMode mode, Kind kind, std::string body, httplib::Response& res) {
        const std::string type = MediaTypeOf(kind);
        switch (mode) {
            case DevServerMode::Normal: break;
            case DevServerMode::MalformedJson:
                // Only the list is cut, to half its bytes, which leaves its array and outer object
                // unclosed; pictures and the page arrive whole.
                if (kind == Kind::List) body.resize(body.size() / 2);
                break;
            case DevServerMode::HugePng:
                if (type == std::string("image/png")) body = hugePng;
                break;
            case DevServerMode::Script: break;
            case DevServerMode::ServerError:
                res.status = 500;
                res.set_content("<html><body>Internal Server Error</body></html>", "text/html");
                return;
            case DevServerMode::WrongType:
                res.set_content("<html><body>A captive portal would say hello here.</body></html>", "text/html");
                return;
            case DevServerMode::RedirectToFile: res.set_redirect("file:///etc/passwd"); return;
            case DevServerMode::EndlessBody:
                // The provider runs after Answer has returned, while the response is being
                // written, so it may capture only what lives longer, such as this. It never calls
                // sink.done(), so the body ends only when the server stops or a write fails.
                res.set_chunked_content_provider(type, [this](std::size_t, httplib::DataSink& sink) {
                    static const std::string chunk(64 * 1024, ' ');
                    return !stopping && sink.write(chunk.data(), chunk.size());
                });
                return;
            case DevServerMode::Stall:
                // Sends no body bytes. It wakes every 50 ms to see whether the server is stopping
                // or the client has gone; without that check it would hold its thread after a
                // disconnect.
                res.set_chunked_content_provider(type, [this](std::size_t, httplib::DataSink& sink) {
                    return Pause(50) && sink.is_writable();
                });
                return;
            case DevServerMode::Slow: {
                // The provider needs the body after this call has ended, and std::function must be
                // copyable, so the text is held by a shared pointer.
                auto shared = std::make_shared<std::string>(std::move(body));
                res.set_chunked_content_provider(type, [this, shared](std::size_t offset, httplib::DataSink& sink) {
                    // offset is the number of body bytes already sent. Testing it first also keeps
                    // the subtraction below from wrapping around.
                    if (offset >= shared->size()) {
                        sink.done();
                        return true;
                    }
                    // At least one byte per step, since a pace of zero would never reach the end.
                    // With the default 16, a 40-byte body goes out as 16, 16 and 8, with a 25 ms
                    // pause before each piece.
                    const auto pace = static_cast<std::size_t>(std::max(def.trickleBytes, 1));
                    const std::size_t n = std::min(pace, shared->size() - offset);
                    return Pause(def.trickleMilliseconds) && sink.write(shared->data() + offset, n);
                });
                return;
            }
        }
        res.set_content(body, type);
    }
};

DevServer::DevServer(DevServerDef def) : impl_(std::make_unique<Impl>()) {
    impl_->def = std::move(def);
    impl_->server = MakeServer(impl_->def.tls);
    if (!impl_->server || !impl_->server->is_valid()) return;
    httplib::Server& server = *impl_->server;
    // One answer per connection: a stopping server then waits for no idle keep-alive connection.
    server.set_keep_alive_max_count(1);
    // A page's fetch of the feed or the list comes from another origin (the page's server), so
    // every answer lets any origin read it; nothing here is a secret or depends on cookies. The
    // game's fetches are simple requests, but a preflight is answered too, for a page that adds a
    // header.
    server.set_post_routing_handler([](const httplib::Request&, httplib::Response& res) {
        res.set_header("Access-Control-Allow-Origin", "*");
    });
    server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
        ++requests_;
        impl_->Answer(req, res);
    });
    server.Options(".*", [](const httplib::Request& req, httplib::Response& res) {
        res.status = 204;
        res.set_header("Access-Control-Allow-Methods", "GET");
        if (req.has_header("Access-Control-Request-Headers")) {
            res.set_header("Access-Control-Allow-Headers", req.get_header_value("Access-Control-Request-Headers"));
        }
        res.set_header("Access-Control-Max-Age", "86400");
    });
    const std::string& host = impl_->def.host;
    if (impl_->def.port == 0) {
        port_ = std::max(server.bind_to_any_port(host), 0);
    } else if (server.bind_to_port(host, impl_->def.port)) {
        port_ = impl_->def.port;
    }
    if (port_ == 0) return;
    impl_->thread = std::thread([&server] { server.listen_after_bind(); });
    // Bound already, so connections queue up; this only keeps Stop from racing the listener's start.
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

DevServer::~DevServer() { Stop(); }

// Uses port_, the port really bound, because def.port may be 0.
std::string DevServer::BaseUrl() const {
    return (impl_->def.tls ? "https://" : "http://") + impl_->def.host + ":" + std::to_string(port_) + "/";
}

// Paths without a prefix already answer in the server's own mode. On a server started in slow
// mode, asking for Slow gives the plain address and asking for Normal adds "normal/".
std::string DevServer::BaseUrl(DevServerMode mode) const {
    return mode == impl_->def.mode ? BaseUrl() : BaseUrl() + DevServerModeName(mode) + "/";
}

void DevServer::Wait() {
    // Polls every 50 ms, and returns at once when the server never came up.
    while (!impl_->stopping && impl_->server && impl_->server->is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

void DevServer::Stop() {
    // The flag goes first so that endless, stalled and slow bodies give up; otherwise the join
    // below could wait for them indefinitely. A later call finds the thread no longer joinable, so
    // the destructor can follow an explicit Stop.
    impl_->stopping = true;
    if (impl_->server) impl_->server->stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

}  // namespace bs
