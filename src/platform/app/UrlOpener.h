#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace bs {

/// The one way out of the game to a browser, a store or a mail program. Only the schemes the game
/// uses are accepted: http, https, mailto, and the two store schemes (market, itms-apps); anything
/// else (file:, javascript:, a shell command) is refused, so a bad setting or a tampered feed
/// cannot make the game start arbitrary programs.
///
/// Until the shell switches launching on, links are recorded instead of opened: tests and
/// headless runs never start a browser. Main thread only.
class UrlOpener {
public:
    enum class Result { Opened, Recorded, Refused, Failed };

    /// Longer links are refused: no link of ours comes near it, and a launcher's argument limit
    /// would otherwise drop it out of sight.
    static constexpr std::size_t kMaxLength = 2048;

    /// Refused (with the reason on the platform log), recorded, or handed to the desktop, which
    /// either opened it (Opened) or said it could not (Failed).
    static Result Open(std::string_view url);
    /// Allowed scheme; valid UTF-8 of at most kMaxLength bytes; no blanks (of any script), line
    /// breaks, control characters or direction overrides; and for http(s) a host after "//",
    /// with no user part ("user@") and, when written beyond ASCII (or as "xn--"), one that a
    /// web link in the settings names.
    static bool IsAllowed(std::string_view url);
    /// Why IsAllowed says no, in words; nullptr for an allowed link.
    static const char* WhyRefused(std::string_view url);

    static bool launching();
    static void SetLaunching(bool launch);
    /// Links accepted while not launching, oldest first.
    static const std::vector<std::string>& recorded();
    static void ClearRecorded();
};

}  // namespace bs
