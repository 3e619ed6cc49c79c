#include "CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bs::app {
namespace {

TEST(CommandLineTest, AcceptsEveryOptionInBothSpellings) {
    const auto r = ParseCommandLine({"--data-dir", "/tmp/d", "--headless", "--frames=600", "--dt", "0.02", "--seed",
                                     "7", "--autoplay", "--screenshot", "s.png", "--summary=s.json", "--platform",
                                     "iphone", "--build=qa", "--settings", "x.json"});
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
}

TEST(CommandLineTest, BadOptionsAndValuesNameTheOption) {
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
