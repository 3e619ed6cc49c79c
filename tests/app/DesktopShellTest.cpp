// Runs the real program the way a player or CI would.
#include "GameProcess.h"
#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

bs::test::ProcessOutcome RunGame(const std::string& args) { return bs::test::RunBuiltGame(args); }

TEST(DesktopShellTest, HeadlessRunWritesASummary) {
    bs::test::TempDir dir;
    const auto r = RunGame("--headless --frames 600 --seed 5 --data-dir " + dir.file("data") + " --summary " + dir.file("s.json"));
    ASSERT_EQ(r.status, 0) << r.output;
    std::ifstream in(dir.file("s.json"));
    const auto summary = nlohmann::json::parse(in);
    EXPECT_EQ(summary["frames"], 600);
    EXPECT_EQ(summary["seed"], 5);
    EXPECT_NEAR(summary["simulated_seconds"].get<double>(), 10.0, 1e-3);
    EXPECT_TRUE(summary["runs"].is_array());
    EXPECT_GT(summary["peak_rss_kb"].get<long>(), 0);
    EXPECT_TRUE(summary.contains("version"));
}

TEST(DesktopShellTest, VersionHelpAndBadInput) {
    auto r = RunGame("--version");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output, std::string("bladespire ") + BLADESPIRE_VERSION + "\n");
    r = RunGame("--help");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.output.find("--headless"), std::string::npos);
    r = RunGame("--frames lots");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("--frames"), std::string::npos);
}

TEST(DesktopShellTest, UnusableDataFolderFailsClearly) {
    bs::test::TempDir dir;
    std::ofstream(dir.file("plain-file")) << "x";
    const auto r = RunGame("--headless --frames 1 --data-dir " + dir.file("plain-file") + "/sub");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("data folder"), std::string::npos) << r.output;
}

TEST(DesktopShellTest, MissingSettingsFileIsABadValue) {
    bs::test::TempDir dir;
    const auto r = RunGame("--headless --frames 1 --data-dir " + dir.path() + " --settings " + dir.file("none.json"));
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("--settings"), std::string::npos) << r.output;
}

}  // namespace
