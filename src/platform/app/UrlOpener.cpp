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

bool UrlOpener::IsAllowed(std::string_view url) {
    for (const char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) return false;
    }
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    const std::string scheme = Lower(url.substr(0, colon));
    const std::string_view rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https") {
        if (rest.substr(0, 2) != "//") return false;
        const std::string_view host = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
        return !host.empty();
    }
    static constexpr std::array<std::string_view, 3> kOthers = {"mailto", "market", "itms-apps"};
    for (const std::string_view allowed : kOthers) {
        if (scheme == allowed) return !rest.empty();
    }
    return false;
}

UrlOpener::Result UrlOpener::Open(std::string_view url) {
    if (!IsAllowed(url)) {
        PlatformLog::Write(PlatformLog::Type::Warning, "refused to open a link with a scheme the game does not use");
        return Result::Refused;
    }
    OpenerState& state = State();
    if (!state.launching) {
        state.recorded.emplace_back(url);
        return Result::Recorded;
    }
    const std::string text(url);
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
