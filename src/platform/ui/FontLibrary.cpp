/*
 * Keeps one cache of opened SDL_ttf fonts, keyed by family, pixel size and boldness. Get looks
 * there first; on a miss it starts SDL_ttf if needed, finds a file and stores the result, even a
 * null one. CloseAll empties the cache, after which the next Get opens fonts afresh.
 */
#include "platform/ui/FontLibrary.h"

#include "platform/app/Application.h"
#include "platform/core/PlatformLog.h"

#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>

namespace bs {
namespace {

using Key = std::tuple<std::string, int, bool>;

std::map<Key, TTF_Font*, std::less<>>& Fonts() {
    static std::map<Key, TTF_Font*, std::less<>> fonts;
    return fonts;
}

// The first existing file wins, so a font shipped in the assets hides the system's. The error_code
// overload makes an unreadable path count as absent instead of throwing.
std::string FindFile(const std::string& name) {
    std::error_code ec;
    const std::string candidates[] = {Application::assetsPath() + "/fonts/" + name + ".ttf",
                                      "/usr/share/fonts/truetype/dejavu/" + name + ".ttf"};
    for (const auto& c : candidates) {
        if (std::filesystem::is_regular_file(c, ec)) return c;
    }
    return {};
}

}  // namespace

TTF_Font* FontLibrary::Get(std::string_view family, int pixelSize, bool bold) {
    // Clamped before the key is built, so sizes 0 and -3 share the entry for size 1.
    if (pixelSize < 1) pixelSize = 1;
    // Creating the map before the exit handler is registered matters: exit work runs in reverse
    // order, so the handler still finds the map alive.
    auto& fonts = Fonts();
    Key key{std::string(family), pixelSize, bold};
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    if (TTF_WasInit() == 0) {
        if (TTF_Init() != 0) {
            PlatformLog::Write(PlatformLog::Type::Error, std::string("cannot start the font library: ") + TTF_GetError());
            fonts.emplace(key, nullptr);
            return nullptr;
        }
        // Fonts live as long as the process; hand them back at exit so leak checkers stay quiet
        // and the font library shuts down in order.
        std::atexit([] {
            CloseAll();
            TTF_Quit();
        });
    }
    // A bold face of its own draws better than synthesised bold; fall back to the style flag.
    std::string file = bold ? FindFile(std::string(family) + "-Bold") : std::string();
    // With "DejaVuSans" in bold, a missing DejaVuSans-Bold.ttf leads to DejaVuSans.ttf with the
    // bold style set.
    const bool synthBold = bold && file.empty();
    if (file.empty()) file = FindFile(std::string(family));
    TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixelSize);
    if (font == nullptr) {
        static std::set<std::string, std::less<>> warned;
        if (warned.insert(std::string(family)).second) {
            PlatformLog::Write(PlatformLog::Type::Error,
                               "cannot open font '" + std::string(family) + "'" +
                                   (file.empty() ? std::string(" (no such file)") : ": " + std::string(TTF_GetError())));
        }
    } else if (synthBold) {
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    // A null is stored too, so a failed font is not searched for again on each call.
    fonts.emplace(std::move(key), font);
    return font;
}

// Pointers handed out by Get dangle after this. Clearing the map keeps a second call, such as the
// one at exit, from closing a font twice.
void FontLibrary::CloseAll() {
    for (auto& [key, font] : Fonts()) {
        if (font != nullptr) TTF_CloseFont(font);
    }
    Fonts().clear();
}

}  // namespace bs
