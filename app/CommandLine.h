#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bs::app {

/// What the desktop program was asked to do.
struct Options {
    std::string dataDir;  // empty: the per-user data folder
    bool headless = false;
    std::optional<std::uint64_t> frames;
    float dt = 1.0f / 60.0f;
    std::optional<std::uint64_t> seed;
    bool autoplay = false;
    std::string pilotSkill = "average";  // --pilot-skill: how well the pilot of --autoplay plays
    std::string screenshot;
    std::string summary;
    std::string platform = "android";
    std::string build = "debug";
    std::string settings;  // empty: assets/settings.json
    std::string record;    // --record: where the session's input goes
    std::string replay;    // --replay: the recorded session to play
    bool version = false;
    bool help = false;
    bool verbose = false;  // the audio and video libraries' own messages reach the terminal
    std::string screen;    // --screen: the screen (a UIType name) to open at start
};

/// Parsing outcome: options, or a message that names the offending option or value.
struct ParseResult {
    Options options;
    std::string error;
    bool ok() const { return error.empty(); }
};

/// Accepts "--name value" and "--name=value". Never throws.
ParseResult ParseCommandLine(const std::vector<std::string>& args);

const char* UsageText();

/// The text with control characters (C0, DEL, C1) and bytes that are not UTF-8 written as \xNN,
/// so an argument echoed in a message cannot move the cursor or recolour the terminal.
std::string EscapeForTerminal(std::string_view text);

/// $XDG_DATA_HOME/bladespire, else ~/.local/share/bladespire; empty when neither can be known.
std::string DefaultDataDir();

}  // namespace bs::app
