#pragma once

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

    static Result Open(std::string_view url);
    /// Allowed scheme, no blanks or control characters, and for http(s) a host after "//".
    static bool IsAllowed(std::string_view url);

    static bool launching();
    static void SetLaunching(bool launch);
    /// Links accepted while not launching, oldest first.
    static const std::vector<std::string>& recorded();
    static void ClearRecorded();
};

}  // namespace bs
