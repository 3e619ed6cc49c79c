/*
 * Checks the command-line parser and the escaping of text for the terminal by calling both
 * directly, without starting the game. ParseCommandLine takes a list of arguments and returns one
 * result holding the options and an error text, so a test can read either without catching
 * anything. The rejection tests run tables of bad input and look for a fragment of the error,
 * which leaves the rest of the wording free to change.
 */
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bs::app {
namespace {

TEST(CommandLineTest, AcceptsEveryOptionInBothSpellings) {
    // Values arrive both as the next argument and joined with an equals sign, mixed with bare
    // flags, so a value taken wrongly would shift everything after it.
    const auto r = ParseCommandLine({"--data-dir", "/tmp/d", "--headless", "--frames=600", "--dt", "0.02", "--seed", "7",
                                     "--autoplay", "--screenshot", "s.png", "--summary=s.json", "--platform", "iphone",
                                     "--build=qa", "--settings", "x.json", "--verbose", "--pilot-skill=expert"});
    ASSERT_TRUE(r.ok()) << r.error;
    const Options& o = r.options;
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 600u);
    EXPECT_FLOAT_EQ(o.dt, 0.02f);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.screenshot, "s.png");
    EXPECT_EQ(o.summary, "s.json");
    EXPECT_EQ(o.platform, "iphone");
    EXPECT_EQ(o.build, "qa");
    EXPECT_EQ(o.settings, "x.json");
    EXPECT_TRUE(o.verbose);
    EXPECT_EQ(o.pilotSkill, "expert");
    EXPECT_EQ(ParseCommandLine({}).options.pilotSkill, "average");
}

TEST(CommandLineTest, SeedsCoverTheWholeRangeAndSayIt) {
    EXPECT_EQ(ParseCommandLine({"--seed", "0"}).options.seed, 0u);
    EXPECT_EQ(ParseCommandLine({"--seed", "18446744073709551615"}).options.seed, 18446744073709551615u);
    // The first value is one past the largest unsigned 64-bit number. The signed ones matter
    // because strtoull would accept them, turning -1 into that largest number.
    for (const char* bad : {"18446744073709551616", "-1", "+3", "1e3", ""}) {
        const auto r = ParseCommandLine({"--seed", bad});
        EXPECT_NE(r.error.find("from 0 to 18446744073709551615"), std::string::npos) << bad << ": " << r.error;
    }
}

TEST(CommandLineTest, EscapingKeepsTextAndDisarmsControls) {
    // Malformed UTF-8 is escaped byte by byte, as two lowercase hex digits each. Some literals are
    // split before "31m" because a C++ hex escape would otherwise take in the digits 3 and 1.
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"plain/path s.json", "plain/path s.json"},
        {"caf\xc3\xa9 \xe2\x86\x92 \xf0\x9f\x97\xa1", "caf\xc3\xa9 \xe2\x86\x92 \xf0\x9f\x97\xa1"},  // UTF-8 stays
        {"\x1b[2Jx", "\\x1b[2Jx"},                                                                   // ESC
        {"a\nb\rc\td", "a\\x0ab\\x0dc\\x09d"},  // line breaks cannot fake a second message
        {"\x7f", "\\x7f"},                      // DEL
        {"\xc2\x9b"
         "31m",
         "\\xc2\\x9b31m"},  // C1 CSI written as UTF-8
        {"\x9b"
         "31m",
         "\\x9b31m"},                         // C1 CSI as a raw byte
        {"\xc3", "\\xc3"},                    // a sequence cut short
        {"\xc0\xaf", "\\xc0\\xaf"},           // overlong
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // a surrogate
    };
    for (const auto& c : cases) EXPECT_EQ(EscapeForTerminal(c.in), c.out) << c.out;
}

TEST(CommandLineTest, BadOptionsAndValuesNameTheOption) {
    // The "nan" row matters because NaN compares false with any bound, so a check that only
    // rejects values too low or too high would let it through.
    const struct {
        std::vector<std::string> args;
        const char* mentions;
    } cases[] = {
        {{"--frames"}, "--frames"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "-3"}, "--frames"},
        {{"--frames", "12x"}, "--frames"},
        {{"--dt", "0"}, "--dt"},
        {{"--dt", "nan"}, "--dt"},
        {{"--dt", "2"}, "--dt"},
        {{"--seed", "abc"}, "--seed"},
        {{"--platform", "windows"}, "--platform"},
        {{"--build", "release"}, "--build"},
        {{"--pilot-skill", "pro"}, "--pilot-skill"},
        {{"--screenshot", "shot.jpg"}, "--screenshot"},
        {{"--headless=yes"}, "--headless"},
        {{"--fast"}, "--fast"},
        {{"stray"}, "stray"},
    };
    for (const auto& c : cases) {
        const auto r = ParseCommandLine(c.args);
        EXPECT_FALSE(r.ok()) << c.mentions;
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
    }
}

}  // namespace
}  // namespace bs::app
