#include "platform/ui/ScreenKeyboard.h"

#include "platform/render/Screen.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include <array>

namespace bs {

#if defined(__EMSCRIPTEN__)
namespace {
// clang-format off
// The page's side is Module.bladespireKeyboard (web/page.js); a page without it lays nothing.
EM_JS(int, PageKeyboardOpen, (float x, float y, float w, float h, int screenW, int screenH, int digits, int limit, const char* text), {
    const keyboard = Module.bladespireKeyboard;
    return keyboard && keyboard.open({x: x / screenW, y: y / screenH, w: w / screenW, h: h / screenH}, !!digits, limit, UTF8ToString(text)) ? 1 : 0;
});
EM_JS(void, PageKeyboardClose, (), {
    if (Module.bladespireKeyboard) Module.bladespireKeyboard.close();
});
// 1 and the text in `out` when it changed since the last call, 0 otherwise.
EM_JS(int, PageKeyboardTyped, (char* out, int size), {
    const typed = Module.bladespireKeyboard && Module.bladespireKeyboard.takeTyped();
    if (typed === null || typed === undefined || typed === false) return 0;
    stringToUTF8(typed, out, size);
    return 1;
});
EM_JS(int, PageKeyboardEnded, (), {
    return Module.bladespireKeyboard && Module.bladespireKeyboard.takeEnded() ? 1 : 0;
});
// clang-format on
}  // namespace
#endif

bool ScreenKeyboard::Open([[maybe_unused]] const Rect& screenRect, [[maybe_unused]] bool digits, [[maybe_unused]] int limit,
                          [[maybe_unused]] const std::string& text) {
#if defined(__EMSCRIPTEN__)
    // The page measures from the top-left, as HTML does.
    const int h = Screen::height();
    return PageKeyboardOpen(screenRect.x, static_cast<float>(h) - screenRect.yMax(), screenRect.width, screenRect.height,
                            Screen::width(), h, digits ? 1 : 0, limit, text.c_str()) != 0;
#else
    return false;
#endif
}

void ScreenKeyboard::Close() {
#if defined(__EMSCRIPTEN__)
    PageKeyboardClose();
#endif
}

std::optional<std::string> ScreenKeyboard::Typed() {
#if defined(__EMSCRIPTEN__)
    // A field's text is short (the age form's are four digits at most); longer input is cut.
    std::array<char, 256> buffer{};
    if (PageKeyboardTyped(buffer.data(), static_cast<int>(buffer.size())) != 0) return std::string(buffer.data());
#endif
    return std::nullopt;
}

bool ScreenKeyboard::Ended() {
#if defined(__EMSCRIPTEN__)
    return PageKeyboardEnded() != 0;
#else
    return false;
#endif
}

}  // namespace bs
