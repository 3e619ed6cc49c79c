#include "platform/app/UrlOpener.h"

#include "platform/app/Settings.h"
#include "platform/core/PlatformLog.h"

#include <SDL.h>

#include <array>
#include <cctype>

namespace bs {
namespace {
struct OpenerState {
    bool launching = false;
    std::vector<std::string> recorded;
};
OpenerState& State() {
    static OpenerState state;
    return state;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

namespace {
/// Code points that hide or disguise what a link says: blanks other than the space, invisible
/// marks, line and paragraph separators, direction overrides and isolates, specials. A link that
/// reads as one address and opens another is the trick they serve.
struct Range {
    char32_t first;
    char32_t last;
};
constexpr std::array<Range, 16> kDisguising = {{
    {0x0000, 0x0020},  // controls and the space
    {0x007F, 0x00A0},  // delete, C1 controls (NEL among them), no-break space
    {0x00AD, 0x00AD},  // soft hyphen
    {0x034F, 0x034F},  // combining grapheme joiner
    {0x061C, 0x061C},  // Arabic letter mark
    {0x115F, 0x1160},  // Hangul fillers
    {0x1680, 0x1680},  // Ogham space mark
    {0x180E, 0x180E},  // Mongolian vowel separator
    {0x2000, 0x200F},  // spaces of every width, zero-width marks, left/right marks
    {0x2028, 0x202F},  // line and paragraph separators, embeddings and overrides, narrow space
    {0x205F, 0x206F},  // medium space, invisible operators, isolates
    {0x3000, 0x3000},  // ideographic space
    {0x3164, 0x3164},  // Hangul filler
    {0xFEFF, 0xFEFF},  // zero-width no-break space
    {0xFFA0, 0xFFA0},  // half-width Hangul filler
    {0xFFF0, 0xFFFF},  // specials
}};

bool Disguising(char32_t c) {
    if (c >= 0xE0000 && c <= 0xE0FFF) return true;  // tags and variation selectors supplement
    for (const Range& r : kDisguising) {
        if (c >= r.first && c <= r.last) return true;
    }
    return false;
}

/// Decodes one UTF-8 sequence at `text[i]`, advancing `i`; false for anything malformed (overlong
/// forms, surrogates, beyond U+10FFFF, cut short).
bool NextCodePoint(std::string_view text, std::size_t& i, char32_t& out) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    char32_t c = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        out = lead;
        ++i;
        return true;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2, c = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, c = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, c = lead & 0x07, minimum = 0x10000;
    } else {
        return false;
    }
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return false;
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    out = c;
    i += length;
    return true;
}
}  // namespace

namespace {
/// The host of an http(s) authority ("user@host:port"), lower-cased, without the port.
std::string HostOf(std::string_view authority) {
    std::string_view host = authority;
    if (!host.empty() && host.front() == '[') {
        host = host.substr(0, host.find(']') + 1);  // an IPv6 address keeps its colons
    } else if (const std::size_t colon = host.rfind(':'); colon != std::string_view::npos) {
        host = host.substr(0, colon);
    }
    return Lower(host);
}

/// Written beyond ASCII, directly or in its "xn--" form: such a host can look like a host the
/// player knows (a Cyrillic "о" for a Latin "o").
bool LooksBeyondAscii(std::string_view host) {
    for (const char c : host) {
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    }
    for (std::size_t start = 0; start <= host.size();) {
        if (host.substr(start, 4) == "xn--") return true;
        const std::size_t dot = host.find('.', start);
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return false;
}

/// Whether a web link in the settings (a store page, the policy) names this host: the deployment
/// chose it, so it is no look-alike.
bool Configured(const nlohmann::ordered_json& node, std::string_view host) {
    if (node.is_string()) {
        const std::string& text = node.get_ref<const std::string&>();
        const std::size_t start = text.find("://");
        if (start == std::string::npos) return false;
        const std::string_view rest = std::string_view(text).substr(start + 3);
        return HostOf(rest.substr(0, rest.find_first_of("/?#"))) == host;
    }
    if (node.is_structured()) {
        for (const auto& child : node) {
            if (Configured(child, host)) return true;
        }
    }
    return false;
}
}  // namespace

const char* UrlOpener::WhyRefused(std::string_view url) {
    if (url.empty()) return "the link is empty";
    if (url.size() > kMaxLength) return "the link is longer than 2048 bytes";
    for (std::size_t i = 0; i < url.size();) {
        char32_t c = 0;
        if (!NextCodePoint(url, i, c)) return "the link is not valid UTF-8";
        if (Disguising(c)) return "the link holds blanks, line breaks, control or direction characters";
    }
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return "the link has no scheme";
    const std::string scheme = Lower(url.substr(0, colon));
    const std::string_view rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https") {
        if (rest.substr(0, 2) != "//") return "the web link has no \"//\"";
        const std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
        // "https://store.example.com@evil.example/" opens evil.example; no link of ours names a user.
        if (authority.find('@') != std::string_view::npos) return "the web link names a user before its host";
        // Either would let a browser read the host differently from us.
        if (authority.find_first_of("%\\") != std::string_view::npos) return "the web link's host holds '%' or '\\'";
        const std::string host = HostOf(authority);
        if (host.empty()) return "the web link has no host";
        if (LooksBeyondAscii(host) && !Configured(Settings::values(), host)) {
            return "the web link's host is written beyond ASCII and is none the settings name";
        }
        return nullptr;
    }
    static constexpr std::array<std::string_view, 3> kOthers = {"mailto", "market", "itms-apps"};
    for (const std::string_view allowed : kOthers) {
        if (scheme == allowed) return rest.empty() ? "the link is only a scheme" : nullptr;
    }
    return "the link has a scheme the game does not use";
}

bool UrlOpener::IsAllowed(std::string_view url) { return WhyRefused(url) == nullptr; }

UrlOpener::Result UrlOpener::Open(std::string_view url) {
    if (const char* why = WhyRefused(url)) {
        PlatformLog::Write(PlatformLog::Type::Warning, std::string("refused to open a link: ") + why);
        return Result::Refused;
    }
    OpenerState& state = State();
    if (!state.launching) {
        state.recorded.emplace_back(url);
        return Result::Recorded;
    }
    const std::string text(url);
    // SDL waits for the desktop's opener and returns its verdict; anything but 0 means no
    // browser was asked, whatever the reason.
    if (SDL_OpenURL(text.c_str()) != 0) {
        PlatformLog::Write(PlatformLog::Type::Warning, std::string("could not open a link: ") + SDL_GetError());
        return Result::Failed;
    }
    return Result::Opened;
}

bool UrlOpener::launching() { return State().launching; }
void UrlOpener::SetLaunching(bool launch) { State().launching = launch; }
const std::vector<std::string>& UrlOpener::recorded() { return State().recorded; }
void UrlOpener::ClearRecorded() { State().recorded.clear(); }

}  // namespace bs
