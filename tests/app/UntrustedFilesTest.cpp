// The real program among files that are not what they claim to be: a FIFO nobody writes to, a
// link planted under a name, a picture whose header lies. Every run has a deadline, so a fault
// shows as a failure (status 137), never as a test that hangs.
#include "GameProcess.h"
#include "platform/app/FileSystem.h"
#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace bs {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDeadline = "timeout -s KILL 30 ";

std::string Game() { return std::string(BLADESPIRE_BINARY_DIR) + "/bladespire"; }

test::ProcessOutcome RunWithDeadline(const std::string& program, const std::string& args) {
    return test::RunProgram(kDeadline + program, args);
}

std::string ReadFile(const std::string& path) { return FileSystem::ReadAllText(path, 1 << 26).value_or(""); }

void WriteFile(const std::string& path, const std::string& bytes) { ASSERT_TRUE(FileSystem::WriteAllTextAtomic(path, bytes)); }

void PlantFifo(const std::string& path) {
    fs::remove(path);
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0) << path;
}

/// A PNG signature and header claiming `side` x `side` pixels, then nothing a decoder could use.
std::string PngClaiming(std::uint32_t side) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    png += std::string("\0\0\0\x0dIHDR", 8);
    for (int copy = 0; copy < 2; ++copy) {
        for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>((side >> shift) & 0xFF);
    }
    png += std::string("\x08\x06\0\0\0", 5);
    png += std::string(4, '\0');  // the header's checksum: never read that far
    return png + std::string(64, '\0');
}

/// The game of this build with a folder of bundled files of its own, to spoil.
class BundledGame {
public:
    BundledGame() {
        const std::string program = dir.file("bladespire");
        std::error_code ec;
        fs::create_hard_link(Game(), program, ec);  // the program finds its files beside itself
        if (ec) fs::copy_file(Game(), program);
        fs::copy(std::string(BLADESPIRE_SOURCE_DIR) + "/assets", dir.file("assets"), fs::copy_options::recursive);
    }
    std::string asset(const std::string& name) const { return dir.file("assets/" + name); }
    test::ProcessOutcome Run(const std::string& args) const {
        return RunWithDeadline(dir.file("bladespire"), "--headless --data-dir " + dir.file("data") + " " + args);
    }
    test::TempDir dir;
};

TEST(UntrustedFilesTest, ABundledFifoOrALyingPictureIsRefusedWithoutHangingOrDecoding) {
    struct Case {
        const char* file;
        bool fifo;  // else a picture claiming 100000 x 100000 pixels
        int status;
        const char* says;
    };
    // The logo is drawn at the first frame, the room's floor when play begins.
    const Case cases[] = {
        {"sprites/logo_maker.png", true, 0, "logo_maker.png': is not a regular file"},
        {"sprites/room_base.png", true, 0, "room_base.png': is not a regular file"},
        {"sprites/room_base.png", false, 0, "room_base.png': its header claims 100000x100000 pixels"},
        // Sounds are checked with the tables, before the first frame: a bad one stops the start.
        {"audio/door_lock.wav", true, 1, "door_lock.wav: cannot read the sound (the file is not a regular file)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        BundledGame game;
        if (c.fifo) PlantFifo(game.asset(c.file));
        else WriteFile(game.asset(c.file), PngClaiming(100000));
        const auto r = game.Run("--frames 600 --autoplay --seed 3");
        EXPECT_EQ(r.status, c.status) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
}

// --summary, --screenshot and --record share one rule: our own standard output is written in
// place; any other name must be a file or nothing yet, and is replaced whole.
TEST(UntrustedFilesTest, EveryOutputRefusesAFifoAndReplacesALinkInsteadOfWritingThroughIt) {
    // Every name ends in .png, which --screenshot asks for and the others do not mind.
    const char* outputs[] = {"--summary", "--screenshot", "--record"};
    test::TempDir dir;
    const std::string run = Game() + " --headless --frames 30 --seed 4 --data-dir " + dir.file("data");
    for (const char* option : outputs) {
        SCOPED_TRACE(option);
        PlantFifo(dir.file("fifo.png"));
        const auto r = RunWithDeadline(run, std::string(option) + " " + dir.file("fifo.png"));
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_EQ(r.output, "bladespire: " + std::string(option) + ": '" + dir.file("fifo.png") +
                                "' is a pipe, not a file (/dev/stdout takes the output to standard output)\n");
        EXPECT_FALSE(fs::exists(dir.file("data"))) << "ran before refusing";
    }

    std::string args;
    for (const char* option : outputs) {
        const std::string name = std::string(option).substr(2);
        WriteFile(dir.file(name + ".target"), "keep");
        fs::create_symlink(dir.file(name + ".target"), dir.file(name + ".png"));
        args += std::string(" ") + option + " " + dir.file(name + ".png");
    }
    const auto r = RunWithDeadline(run, args);
    ASSERT_EQ(r.status, 0) << r.output;
    for (const char* option : outputs) {
        SCOPED_TRACE(option);
        const std::string name = std::string(option).substr(2);
        EXPECT_EQ(ReadFile(dir.file(name + ".target")), "keep") << "written through the link";
        EXPECT_FALSE(fs::is_symlink(dir.file(name + ".png")));
        EXPECT_GT(fs::file_size(dir.file(name + ".png")), 16u);
    }
    EXPECT_EQ(nlohmann::json::parse(ReadFile(dir.file("summary.png")))["seed"], 4);
    EXPECT_EQ(ReadFile(dir.file("screenshot.png")).substr(0, 4), "\x89PNG");
}

// A replay killed with kill -9 cannot remove its temporary data folder; the next replay does, and
// touches nothing that is not plainly such a leftover.
TEST(UntrustedFilesTest, AReplayRemovesTheFoldersOfKilledReplaysAndNothingElse) {
    test::TempDir dir;
    const std::string tmp = dir.file("tmp");
    auto r = RunWithDeadline(Game(), "--headless --frames 20 --seed 2 --data-dir " + dir.file("data") + " --record " +
                                         dir.file("r.replay"));
    ASSERT_EQ(r.status, 0) << r.output;

    const auto leftover = [&](const std::string& name, bool locked) {
        const std::string folder = tmp + "/bladespire-replay-" + name;
        fs::create_directories(folder);
        WriteFile(folder + "/GameData.dat", "{}");
        if (locked) WriteFile(folder + "/.lock", "");
        return folder;
    };
    const std::string killed = leftover("killed", true);
    const std::string live = leftover("inuse1", true);
    const std::string unlocked = leftover("nolock", false);  // too young to tell from a replay starting
    const std::string alike = leftover("killed-twice", true);
    const std::string target = tmp + "/elsewhere";
    fs::create_directories(target);
    WriteFile(target + "/.lock", "");
    fs::create_directory_symlink(target, tmp + "/bladespire-replay-linked");
    const int held = open((live + "/.lock").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);

    r = RunWithDeadline("env TMPDIR=" + tmp + " " + Game(), "--headless --replay " + dir.file("r.replay"));
    close(held);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_FALSE(fs::exists(killed));
    for (const std::string& kept : {live, unlocked, alike, target + "/.lock"}) EXPECT_TRUE(fs::exists(kept)) << kept;
    EXPECT_TRUE(fs::is_symlink(tmp + "/bladespire-replay-linked"));
    int left = 0;
    for (const auto& entry : fs::directory_iterator(tmp))
        left += entry.path().filename().string().starts_with("bladespire-replay-");
    EXPECT_EQ(left, 4) << "the replay's own folder is gone too";
}

}  // namespace
}  // namespace bs
