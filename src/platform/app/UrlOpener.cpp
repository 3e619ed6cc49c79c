#include "platform/app/UrlOpener.h"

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
    {0x0000, 0x0020},    // controls and the space
    {0x007F, 0x00A0},    // delete, C1 controls (NEL among them), no-break space
    {0x00AD, 0x00AD},    // soft hyphen
    {0x034F, 0x034F},    // combining grapheme joiner
    {0x061C, 0x061C},    // Arabic letter mark
    {0x115F, 0x1160},    // Hangul fillers
    {0x1680, 0x1680},    // Ogham space mark
    {0x180E, 0x180E},    // Mongolian vowel separator
    {0x2000, 0x200F},    // spaces of every width, zero-width marks, left/right marks
    {0x2028, 0x202F},    // line and paragraph separators, embeddings and overrides, narrow space
    {0x205F, 0x206F},    // medium space, invisible operators, isolates
    {0x3000, 0x3000},    // ideographic space
    {0x3164, 0x3164},    // Hangul filler
    {0xFEFF, 0xFEFF},    // zero-width no-break space
    {0xFFA0, 0xFFA0},    // half-width Hangul filler
    {0xFFF0, 0xFFFF},    // specials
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
        const std::string_view host = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
        return host.empty() ? "the web link has no host" : nullptr;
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
