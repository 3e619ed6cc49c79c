/*
 * Turns the program's arguments into an Options value, and supplies the usage text, the escaping
 * of echoed text and the default data folder. ParseCommandLine splits each argument into a name
 * and a value and looks the name up in one of two tables. The setter found there checks the value
 * before storing it. The first failure ends parsing with a message in ParseResult::error, so
 * callers must ask ok() before using the options. Messages quote the user's text raw; ReportError
 * passes them through EscapeForTerminal when it prints them.
 */
#include "CommandLine.h"

#include "AutoPilot.h"
#include "ui/kit/UIType.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <locale>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

namespace bs::app {
namespace {

/// The screens --screen knows, from the one list of UIType names (the base entry is no screen).
std::string ScreenNames() {
    std::string names;
    for (std::size_t i = 1; i < bs::kUITypeNames.size(); ++i) {
        if (!names.empty()) names += ", ";
        names += bs::kUITypeNames[i];
    }
    return names;
}

// Succeeds only if the whole text is a decimal number that fits 64 bits. "12x" is refused, yet
// from_chars has by then stored 12 in out, so callers pass a local and copy it on success.
bool ParseUnsigned(std::string_view text, std::uint64_t& out) {
    if (text.empty() || text.front() == '-' || text.front() == '+') return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Leaves out untouched on failure and demands that the number fill the whole text: "0.5" passes,
// "0.5s" does not.
bool ParseSeconds(std::string_view text, float& out) {
    // A stream in the classic locale, not from_chars (which the browser build's libc++ lacks for
    // floats): a point is a point whatever the user's locale. No sign, space or hex up front.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.')) return false;
    std::istringstream stream{std::string(text)};
    stream.imbue(std::locale::classic());
    float value = 0.0f;
    stream >> std::noskipws >> value;
    // fail() must be asked before peek(), because peeking at a stream that has already reached its
    // end sets the fail bit itself.
    if (stream.fail() || stream.peek() != std::char_traits<char>::eof() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    // The size test comes first because the subtraction is unsigned: a shorter text would wrap to
    // a huge position and substr would throw. The comparison is case-sensitive, so ".PNG" does not
    // match ".png".
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

// Kept by hand apart from the parser's tables and the defaults in Options, so a new option or a
// changed default has to be entered here too.
const char* UsageText() {
    return "Usage: bladespire [options]\n"
           "\n"
           "  --data-dir DIR       where the save file and the log live (default ~/.local/share/bladespire)\n"
           "  --headless           no window and no sound device; frames run as fast as possible\n"
           "  --frames N           stop after N frames\n"
           "  --dt SECONDS         frame step of headless runs (default 1/60, at most 1)\n"
           "  --seed N             seed of the game's random source, 0 to 18446744073709551615\n"
           "                       (default: a random one, printed in the summary)\n"
           "  --autoplay           a built-in pilot plays, run after run\n"
           "  --pilot-skill NAME   how well it plays: beginner, average (default) or expert\n"
           "  --screenshot FILE    write the last frame as a PNG file\n"
           "  --summary FILE       write a JSON summary of the session at exit\n"
           "  --platform NAME      android (default), iphone or editor\n"
           "  --build NAME         debug (default), qa or publish\n"
           "  --settings FILE      deployment settings (default assets/settings.json)\n"
           "  --record FILE        write the seed and every input of the session to FILE\n"
           "  --replay FILE        play a recorded session again (its seed, platform and build)\n"
           "  --screen NAME        open that screen at start (debug and qa builds; a wrong name\n"
           "                       lists the screens)\n"
           "  --verbose            let the audio and video libraries' own messages through\n"
           "  --version            print the version and exit\n"
           "  --help               print this text and exit\n";
}

// A repeated option overwrites its earlier value. On an error, options read before it stay set in
// the result.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;

    using Setter = std::function<std::string(const std::string&)>;  // returns an error or ""
    const auto FileName = [](const char* option, std::string& target) -> Setter {
        return [option, &target](const std::string& v) -> std::string {
            if (v.empty()) return std::string(option) + " needs a file name";
            target = v;
            return {};
        };
    };
    // The setters hold references into result.options, so this table must not outlive the call.
    // Each one stores its value only after the checks pass.
    const std::map<std::string, Setter, std::less<>> valued = {
        {"--data-dir",
         [&](const std::string& v) -> std::string {
             if (v.empty()) return "--data-dir needs a folder";
             o.dataDir = v;
             return {};
         }},
        {"--frames",
         [&](const std::string& v) -> std::string {
             std::uint64_t n = 0;
             // Zero is refused because a limit of 0 would end the main loop before its first
             // frame.
             if (!ParseUnsigned(v, n) || n == 0) return "--frames needs a whole number above 0, not '" + v + "'";
             o.frames = n;
             return {};
         }},
        {"--dt",
         [&](const std::string& v) -> std::string {
             float s = 0.0f;
             if (!ParseSeconds(v, s) || s <= 0.0f || s > 1.0f) {
                 return "--dt needs seconds above 0 and at most 1, not '" + v + "'";
             }
             o.dt = s;
             return {};
         }},
        {"--seed",
         [&](const std::string& v) -> std::string {
             std::uint64_t n = 0;
             // Zero is a real seed here; an absent one is told apart by the empty optional, for
             // which Run draws a random seed.
             if (!ParseUnsigned(v, n)) return "--seed needs a whole number from 0 to 18446744073709551615, not '" + v + "'";
             o.seed = n;
             return {};
         }},
        {"--screenshot",
         [&](const std::string& v) -> std::string {
             if (v.empty() || !EndsWith(v, ".png")) return "--screenshot needs a file name ending in .png, not '" + v + "'";
             o.screenshot = v;
             return {};
         }},
        {"--summary",
         [&](const std::string& v) -> std::string {
             if (v.empty()) return "--summary needs a file name";
             o.summary = v;
             return {};
         }},
        {"--platform",
         [&](const std::string& v) -> std::string {
             // A wrong name has to be reported here, since Run silently skips a platform it cannot
             // parse.
             if (v != "android" && v != "iphone" && v != "editor") {
                 return "--platform must be android, iphone or editor, not '" + v + "'";
             }
             o.platform = v;
             return {};
         }},
        {"--build",
         [&](const std::string& v) -> std::string {
             if (v != "debug" && v != "qa" && v != "publish") return "--build must be debug, qa or publish, not '" + v + "'";
             o.build = v;
             return {};
         }},
        {"--settings",
         [&](const std::string& v) -> std::string {
             if (v.empty()) return "--settings needs a file name";
             o.settings = v;
             return {};
         }},
        {"--screen",
         [&](const std::string& v) -> std::string {
             if (!ParseScreenName(v)) return "--screen must name a screen (" + ScreenNames() + "), not '" + v + "'";
             o.screen = v;
             return {};
         }},
        {"--pilot-skill",
         [&](const std::string& v) -> std::string {
             if (!AutoPilot::FindSkill(v)) return "--pilot-skill must be beginner, average or expert, not '" + v + "'";
             o.pilotSkill = v;
             return {};
         }},
        {"--record", FileName("--record", o.record)},
        {"--replay", FileName("--replay", o.replay)},
    };
    const std::map<std::string, bool*, std::less<>> flags = {
        {"--headless", &o.headless}, {"--autoplay", &o.autoplay}, {"--version", &o.version},
        {"--help", &o.help},         {"--verbose", &o.verbose},
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Only the first '=' splits, so "--summary=a=b.json" gives the value "a=b.json".
        // "--summary=" gives an empty value, which is still a value and goes to the setter.
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        if (name == "-h") name = "--help";
        if (auto f = flags.find(name); f != flags.end()) {
            if (inlineValue) {
                result.error = name + " takes no value";
                return result;
            }
            *f->second = true;
            continue;
        }
        if (auto v = valued.find(name); v != valued.end()) {
            std::string value;
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < args.size()) {
                // Takes the next argument as it stands, even one starting with "--", and moves i
                // so that the loop does not read it again as an option.
                value = args[++i];
            } else {
                result.error = name + " needs a value";
                return result;
            }
            if (std::string error = v->second(value); !error.empty()) {
                result.error = std::move(error);
                return result;
            }
            continue;
        }
        // Quotes args[i] rather than name, so the user sees the argument as typed, with any
        // "=value" part.
        result.error = "unknown option '" + args[i] + "'";
        return result;
    }
    // Checked after the loop because the two may come in either order. Empty means not given, as
    // their setters refuse empty names.
    if (!o.record.empty() && !o.replay.empty()) result.error = "--record and --replay cannot be used together";
    return result;
}

// Backslashes pass unchanged, so the result is for display and cannot be reliably turned back into
// the original.
std::string EscapeForTerminal(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    auto hex = [&out](unsigned char c) {
        static constexpr char kDigits[] = "0123456789abcdef";
        out += "\\x";
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Newline and tab count as controls too: a newline becomes \x0a, which keeps a message on
        // one line.
        if (c < 0x20 || c == 0x7f) {
            hex(c);
            ++i;
            continue;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // A well-formed UTF-8 sequence passes unless it encodes a C1 control (U+0080..U+009F),
        // which terminals obey as they do ESC.
        const std::size_t length = c >= 0xf0 && c < 0xf5 ? 4 : c >= 0xe0 ? 3 : c >= 0xc2 && c < 0xe0 ? 2 : 0;
        // The length test must precede the loop below, which reads up to length - 1 bytes ahead; a
        // sequence cut off at the end of the text fails here.
        bool wellFormed = length != 0 && i + length <= text.size();
        for (std::size_t k = 1; wellFormed && k < length; ++k) {
            wellFormed = (static_cast<unsigned char>(text[i + k]) & 0xc0) == 0x80;
        }
        if (wellFormed && length == 3) {
            const auto c1 = static_cast<unsigned char>(text[i + 1]);
            wellFormed = !(c == 0xe0 && c1 < 0xa0) && !(c == 0xed && c1 >= 0xa0);  // overlong, surrogates
        }
        if (wellFormed && length == 4) {
            const auto c1 = static_cast<unsigned char>(text[i + 1]);
            wellFormed = !(c == 0xf0 && c1 < 0x90) && !(c == 0xf4 && c1 >= 0x90);  // overlong, past U+10FFFF
        }
        // Bytes c2 9b encode U+009B and are refused, while c2 a0 (U+00A0) passes.
        if (wellFormed && length == 2 && c == 0xc2 && static_cast<unsigned char>(text[i + 1]) < 0xa0) wellFormed = false;
        if (!wellFormed) {
            // Escapes one byte and tries again at the next, so a bad lead byte does not swallow
            // readable text: e2 28 comes out as \xe2 followed by "(".
            hex(c);
            ++i;
            continue;
        }
        out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

std::string DefaultDataDir() {
    // A relative XDG_DATA_HOME is treated as unset, so the folder does not depend on the working
    // directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
        return std::string(xdg) + "/bladespire";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::string(home) + "/.local/share/bladespire";
    }
    // PrepareDataFolder turns the empty result into an error that points to --data-dir.
    return {};
}

}  // namespace bs::app
