// Runs the real program the way a player or CI would.
#include "GameProcess.h"
#include "platform/render/SdlRenderBackend.h"
#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

/// `env` goes in front of the program (variables to set or, with "-u NAME", to unset).
bs::test::ProcessOutcome RunGame(const std::string& args, const std::string& env = "") {
    return bs::test::RunProgram("env " + env + " " + std::string(BLADESPIRE_BINARY_DIR) + "/bladespire", args);
}

TEST(DesktopShellTest, HeadlessRunWritesASummary) {
    bs::test::TempDir dir;
    const auto r = RunGame("--headless --frames 600 --seed 5 --data-dir " + dir.file("data") + " --summary " +
                           dir.file("s.json"));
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

// Each case fails before the first frame; all but the window's before the data folder is made.
TEST(DesktopShellTest, StartUpFailuresSayWhatIsWrongWithTheirExitStatus) {
    bs::test::TempDir dir;
    std::ofstream(dir.file("plain-file")) << "x";
    const std::string data = " --data-dir " + dir.file("data");
    const struct {
        std::string args;
        std::string env;
        int status;
        std::string message;
    } cases[] = {
        {"--headless --frames 5 --summary " + dir.file("none/s.json"), "", 2,
         "bladespire: --summary: cannot write '" + dir.file("none/s.json") + "': the folder '" + dir.file("none") +
             "' does not exist\n"},
        {"--headless --frames 5 --summary " + dir.path(), "", 2,
         "bladespire: --summary: '" + dir.path() + "' is a folder, not a file\n"},
        {"--headless --frames 5 --summary " + dir.file("plain-file/s.json"), "", 2,
         "bladespire: --summary: cannot use '" + dir.file("plain-file/s.json") + "': Not a directory\n"},
        {"--headless --frames 5 --screenshot " + dir.file("none/s.png"), "", 2,
         "bladespire: --screenshot: cannot write '" + dir.file("none/s.png") + "': the folder '" + dir.file("none") +
             "' does not exist\n"},
        {"--seed 18446744073709551616", "", 2,
         "bladespire: --seed needs a whole number from 0 to 18446744073709551615, not '18446744073709551616'\n"
         "Try 'bladespire --help'.\n"},
        {"--seed -1", "", 2,
         "bladespire: --seed needs a whole number from 0 to 18446744073709551615, not '-1'\nTry 'bladespire --help'.\n"},
        // An argument echoed back cannot clear the screen or recolour the terminal.
        {"--frames \"$(printf '\\033[2J\\23331m\\302\\233')\"", "", 2,
         "bladespire: --frames needs a whole number above 0, not '\\x1b[2J\\x9b31m\\xc2\\x9b'\nTry 'bladespire --help'.\n"},
        // Last: it gets as far as the data folder.
        {"--frames 5", "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", 1,
         "bladespire: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set); "
         "use --headless to run without a window\n"},
    };
    for (const auto& c : cases) {
        const auto r = RunGame(c.args + data, c.env);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_EQ(r.output, c.message) << c.args;
        if (c.status == 2) {
            EXPECT_FALSE(std::filesystem::exists(dir.file("data"))) << c.args << ": ran before failing";
        }
    }
}

// A window without a sound device: one line of ours, none of the audio library's.
TEST(DesktopShellTest, NoSoundDeviceIsOneQuietLine) {
    bs::test::TempDir dir;
    const auto r = RunGame("--frames 3 --data-dir " + dir.path(), "-u ALSOFT_LOGLEVEL SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=none");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output, "bladespire: no sound device could be opened; the game runs silent\n");
}

TEST(DesktopShellTest, TheWindowIsRememberedAndADamagedMemoryIsHarmless) {
    bs::test::TempDir dir;
    const std::string env = "SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=none";
    const std::string run = "--frames 3 --data-dir " + dir.path();
    std::ofstream(dir.file("Window.json")) << R"({"width": 300, "height": 500, "fullscreen": false})";
    auto r = RunGame(run, env);
    ASSERT_EQ(r.status, 0) << r.output;
    std::ifstream in(dir.file("Window.json"));
    const auto kept = nlohmann::json::parse(in, nullptr, false);
    EXPECT_EQ(kept.value("width", 0), 300) << kept.dump();
    EXPECT_EQ(kept.value("height", 0), 500) << kept.dump();
    EXPECT_EQ(kept.value("fullscreen", true), false) << kept.dump();
    for (const char* damaged : {"{\"width\": -5, \"height\": 1e300}", "[[[[", "", "{\"width\": \"wide\"}"}) {
        std::ofstream(dir.file("Window.json"), std::ios::trunc) << damaged;
        r = RunGame(run, env);
        EXPECT_EQ(r.status, 0) << damaged << ": " << r.output;
        std::ifstream again(dir.file("Window.json"));
        EXPECT_GT(nlohmann::json::parse(again, nullptr, false).value("width", 0), 0) << damaged;
    }
}

TEST(DesktopShellTest, SummaryToOurOwnStandardOutputIsWrittenInPlace) {
    bs::test::TempDir dir;
    const std::string run = "--headless --frames 3 --seed 4 --data-dir " + dir.file("data");
    // A pipe (the test reads the game's stdout through one): written straight in, after what
    // the game printed, and /dev/stdout stays what it was.
    struct stat before {};
    ASSERT_EQ(lstat("/dev/stdout", &before), 0);
    const auto r = RunGame(run + " --summary /dev/stdout");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(nlohmann::json::parse(r.output)["seed"], 4);
    struct stat after {};
    ASSERT_EQ(lstat("/dev/stdout", &after), 0);
    EXPECT_EQ(S_ISLNK(after.st_mode), S_ISLNK(before.st_mode));
    EXPECT_EQ(after.st_ino, before.st_ino);
    // Any other link is replaced, not written through: see UntrustedFilesTest.
}

TEST(DesktopShellTest, ThePortraitPictureIsLetterboxedInAnyWindowShape) {
    using Box = bs::SdlRenderBackend::Letterbox;
    const struct {
        int width;
        int height;
        Box box;
    } cases[] = {
        {540, 960, {0, 0, 540, 960}},       // the phone's own shape: no bars
        {1920, 1080, {656, 0, 607, 1080}},  // landscape: bars left and right
        {400, 1000, {0, 144, 400, 711}},    // taller than a phone: bars above and below
        {1, 1, {0, 0, 1, 1}},               // never an empty picture
        {0, 700, {0, 0, 0, 0}},             // a window with no pixels draws nothing
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bs::SdlRenderBackend::FitPortrait(c.width, c.height), c.box) << c.width << " x " << c.height;
    }
}

}  // namespace
