// The save file against a hostile disk: a full disk, a slow one, files the game may not touch, a
// second instance on the folder.
#include "app/GameProcess.h"
#include "platform/app/Application.h"
#include "platform/app/FileSystem.h"
#include "progress/SaveGameController.h"
#include "progress/SaveGameFile.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>

namespace bs {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class SaveFileIoTest : public test::EngineTest {
protected:
    SaveFileIoTest() { Application::SetPersistentDataPath(dir.path()); }
    ~SaveFileIoTest() override {
        FileSystem::SetFaultHook({});
        SaveGameController::SetBackgroundWrites(false);
    }

    SaveGameController* Start() {
        auto* c = scene().CreateObject("SaveGameController")->AddComponent<SaveGameController>();
        c->AddSaveFailureListener([this](const std::string& message) { told.push_back(message); });
        return c;
    }
    void Quit(SaveGameController* c) {
        Destroy(&c->gameObject());
        Frames(1);
    }
    static std::string Read(const std::string& path) {
        return FileSystem::ReadAllText(path, 1 << 20, nullptr, FileSystem::Links::Follow).value_or("");
    }
    static std::string FileText() { return Read(SaveGameController::SaveFilePath()); }
    /// The file holds exactly what the record serialises to, and its digest verifies.
    static void ExpectFileIs(const SaveGameData& record) {
        const std::string text = FileText();
        EXPECT_EQ(text, SaveGameFile::Serialise(record));
        EXPECT_EQ(SaveGameFile::Parse(text).HashOfContents, std::optional<std::string>(SaveGameFile::DigestOf(text)));
    }

    test::TempDir dir;
    std::vector<std::string> told;
};

// With the disk full, a coin pickup's save neither throws nor stops the game; the player is told
// once, and the next save after the disk has room again writes everything.
TEST_F(SaveFileIoTest, FullDiskIsReportedOnceAndTheNextSaveCatchesUp) {
    SaveGameController* c = Start();
    const std::string before = FileText();
    FileSystem::SetFaultHook([](std::string_view, std::string_view op) { return op == "write" ? ENOSPC : 0; });
    for (int coin = 1; coin <= 3; ++coin) {
        c->SaveGameData().Coin = coin;
        EXPECT_NO_THROW(c->SaveGame());
    }
    EXPECT_EQ(FileText(), before);
    EXPECT_EQ(c->SaveFailures(), 3);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_THAT(told[0], HasSubstr("No space left on device"));
    EXPECT_TRUE(c->CouldNotSave());
    EXPECT_THAT(log.back().message, HasSubstr("could not be saved"));

    FileSystem::SetFaultHook({});
    c->SaveGameData().Coin = 4;
    c->SaveGame();
    ExpectFileIs(c->SaveGameData());
    EXPECT_EQ(told.size(), 1u);
    // A later fault is a new one: the player hears of it again.
    FileSystem::SetFaultHook([](std::string_view, std::string_view op) { return op == "sync" ? EIO : 0; });
    c->SaveGame();
    EXPECT_EQ(told.size(), 2u);
}

// A file the game cannot open is not known to be bad: it stays as it is and nothing is saved.
TEST_F(SaveFileIoTest, FilesThatCannotBeOpenedAreLeftAlone) {
    test::TempDir elsewhere;
    const std::string path = dir.file("GameData.dat");
    struct Case {
        const char* name;
        std::function<void()> plant;
    };
    const Case cases[] = {
        {"a link to a save elsewhere",
         [&] {
             ASSERT_TRUE(FileSystem::WriteAllTextAtomic(elsewhere.file("save"), "{}"));
             fs::create_symlink(elsewhere.file("save"), path);
         }},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
        {"a folder", [&] { fs::create_directory(path); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        fs::remove_all(path);
        told.clear();
        k.plant();
        const auto status = fs::symlink_status(path);
        SaveGameController* c = Start();
        EXPECT_THAT(c->savingOffReason(), HasSubstr(path));
        EXPECT_TRUE(c->CouldNotSave());
        EXPECT_EQ(told.size(), 1u);
        c->SaveGameData().Coin = 7;
        c->SaveGame();
        c->EraseGame();
        EXPECT_EQ(told.size(), 1u);  // said once, not at every save
        EXPECT_EQ(c->SaveGameData().Coin, 0);
        EXPECT_EQ(fs::symlink_status(path).type(), status.type());
        Quit(c);
    }
    EXPECT_EQ(Read(elsewhere.file("save")), "{}");
}

// A save the player may not read (a copy with the wrong owner): as an ordinary user, who cannot
// open it, the game must not replace it. Root reads everything, so the case runs as "nobody".
TEST_F(SaveFileIoTest, UnreadableSaveIsNotErased) {
    SaveGameController* c = Start();
    c->SaveGameData().Coin = 72;
    c->SaveGame();
    Quit(c);
    const std::string progress = FileText();
    ASSERT_EQ(::chmod(SaveGameController::SaveFilePath().c_str(), 0), 0);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        SaveGameController* again = Start();
        again->SaveGame();
        const bool leftAlone = !again->savingOffReason().empty() && told.size() == 1 &&
                               told[0].find("Permission denied") != std::string::npos;
        ::_exit(leftAlone ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ::chmod(SaveGameController::SaveFilePath().c_str(), 0644);
    EXPECT_EQ(FileText(), progress);
}

// A kill during a write leaves a temporary; the next start clears it (and the old fixed name,
// which may be a planted link: the link goes, its target stays).
TEST_F(SaveFileIoTest, TemporariesOfACrashAreRemovedAtTheStart) {
    test::TempDir elsewhere;
    ASSERT_TRUE(FileSystem::WriteAllTextAtomic(elsewhere.file("victim"), "precious"));
    const std::string path = SaveGameController::SaveFilePath();
    ASSERT_TRUE(FileSystem::WriteAllTextAtomic(path + ".tmp-a1B2c3", "torn"));
    fs::create_symlink(elsewhere.file("victim"), path + ".tmp");
    ASSERT_TRUE(FileSystem::WriteAllTextAtomic(path + ".tmp-notours", "kept"));
    Start();
    EXPECT_FALSE(fs::exists(fs::symlink_status(path + ".tmp-a1B2c3")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(path + ".tmp")));
    EXPECT_TRUE(fs::exists(path + ".tmp-notours"));
    EXPECT_EQ(Read(elsewhere.file("victim")), "precious");
}

// A file that was read and is no record is still replaced, as before.
TEST_F(SaveFileIoTest, FilesThatWereReadAndAreUnusableAreReplaced) {
    for (const std::string& text : {std::string("not json"), std::string(SaveGameFile::kMaxFileBytes + 1, ' ')}) {
        ASSERT_TRUE(FileSystem::WriteAllTextAtomic(SaveGameController::SaveFilePath(), text));
        SaveGameController* c = Start();
        EXPECT_TRUE(c->savingOffReason().empty());
        ExpectFileIs(c->SaveGameData());
        Quit(c);
    }
}

// --- off the frame -------------------------------------------------------------------------------

/// A disk whose sync waits until the test releases it.
class StalledDisk {
public:
    StalledDisk() {
        // The hook holds its own references: the writer thread may still be inside it when we go.
        FileSystem::SetFaultHook([syncs = syncs_, released = released_](std::string_view, std::string_view op) {
            if (op == "sync") {
                syncs->fetch_add(1);
                released.wait_for(std::chrono::seconds(10));  // a failed test lets go in the end
            }
            return 0;
        });
    }
    ~StalledDisk() {
        Release();
        FileSystem::SetFaultHook({});
    }
    void Release() {
        if (!done_) release_.set_value();
        done_ = true;
    }
    int syncs() const { return syncs_->load(); }

private:
    std::shared_ptr<std::atomic<int>> syncs_ = std::make_shared<std::atomic<int>>(0);
    std::promise<void> release_;
    std::shared_future<void> released_ = release_.get_future().share();
    bool done_ = false;
};

TEST_F(SaveFileIoTest, SavesDoNotWaitForTheDiskAndCollapseIntoTheNewest) {
    SaveGameController* c = Start();
    SaveGameController::SetBackgroundWrites(true);
    const std::string before = FileText();
    {
        StalledDisk disk;
        // Every one of these would hang here if the frame waited for the sync.
        for (int coin = 1; coin <= 20; ++coin) {
            c->SaveGameData().Coin = coin;
            c->SaveGame();
        }
        Frames(3);
        EXPECT_EQ(FileText(), before);  // the first is still being written
        disk.Release();
        c->FlushSaves();
        EXPECT_LE(disk.syncs(), 2);  // the first save and the newest
    }
    ExpectFileIs(c->SaveGameData());
    EXPECT_EQ(SaveGameFile::Parse(FileText()).Coin, 20);
}

TEST_F(SaveFileIoTest, PendingSavesAreWrittenWhenTheGamePausesOrEnds) {
    SaveGameController* c = Start();
    SaveGameController::SetBackgroundWrites(true);
    for (const bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "quit" : "pause");
        StalledDisk disk;
        c->SaveGameData().Coin += 10;
        c->SaveGame();
        std::thread releaser([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            disk.Release();
        });
        const SaveGameData expected = c->SaveGameData();
        if (quit) {
            Quit(c);
        } else {
            engine.SetApplicationPaused(true);
            engine.SetApplicationPaused(false);
        }
        releaser.join();
        ExpectFileIs(expected);
    }
}

// A kill at any moment, the writer thread mid-write included, leaves a whole file that verifies.
TEST_F(SaveFileIoTest, AKillAtAnyMomentLeavesAWholeFile) {
    Quit(Start());
    for (int kill = 0; kill < 20; ++kill) {
        SCOPED_TRACE(kill);
        const pid_t child = ::fork();
        if (child == 0) {
            SaveGameController* c = Start();
            SaveGameController::SetBackgroundWrites(true);
            while (true) {
                c->SaveGameData().Coin += 1;
                c->SaveGameData().GameOverScoreList.assign(static_cast<std::size_t>(c->SaveGameData().Coin % 10), 7);
                c->SaveGame();
                Frames(1);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + 1500 * kill));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::string text = FileText();
        SaveGameData record;
        ASSERT_NO_THROW(record = SaveGameFile::Parse(text)) << text;
        EXPECT_EQ(record.HashOfContents, std::optional<std::string>(SaveGameFile::DigestOf(text)));
    }
}

// In the background the failure reaches the caller's side a frame later, through the same report.
TEST_F(SaveFileIoTest, BackgroundFailureIsReportedOnALaterFrame) {
    SaveGameController* c = Start();
    SaveGameController::SetBackgroundWrites(true);
    FileSystem::SetFaultHook([](std::string_view, std::string_view op) { return op == "write" ? ENOSPC : 0; });
    c->SaveGame();
    for (int frame = 0; frame < 500 && told.empty(); ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Frames(1);
    }
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(c->SaveFailures(), 1);
}

// --- the program ---------------------------------------------------------------------------------

TEST(SaveFileProgramTest, ASecondInstanceOnTheFolderIsRefused) {
    test::TempDir dir;
    std::string error;
    const FolderLock held = FolderLock::Acquire(dir.path(), &error);
    ASSERT_TRUE(held.held()) << error;
    const test::ProcessOutcome run = test::RunBuiltGame("--headless --frames 10 --data-dir " + dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.output, HasSubstr("in use"));
    EXPECT_FALSE(fs::exists(dir.file("GameData.dat")));
}

// Something planted as the lock file is never opened; the folder itself is locked, so a second
// instance is still kept out.
TEST(SaveFileProgramTest, ALinkOrFifoPlantedAsTheLockFileIsLeftAloneAndSaid) {
    const std::function<void(const std::string&, const std::string&)> plants[] = {
        [](const std::string& lock, const std::string& victim) { fs::create_symlink(victim, lock); },
        [](const std::string& lock, const std::string&) { ASSERT_EQ(::mkfifo(lock.c_str(), 0644), 0); },
    };
    for (const auto& plant : plants) {
        test::TempDir dir;
        const std::string victim = dir.file("victim");
        ASSERT_TRUE(FileSystem::WriteAllTextAtomic(victim, "precious"));
        fs::create_directory(dir.file("data"));
        plant(dir.file("data/.lock"), victim);
        const std::string run = "--headless --frames 300 --data-dir " + dir.file("data");
        const test::ProcessOutcome started = test::RunBuiltGame(run);
        EXPECT_EQ(started.status, 0) << started.output;
        EXPECT_THAT(started.output, HasSubstr("/.lock' is "));
        EXPECT_THAT(started.output, HasSubstr("; it is left as it is and the data folder itself is locked"));
        EXPECT_TRUE(fs::exists(dir.file("data/GameData.dat")));
        EXPECT_EQ(FileSystem::ReadAllText(victim, 100), "precious");

        const int folder = ::open(dir.file("data").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(folder, 0);
        ASSERT_EQ(::flock(folder, LOCK_EX | LOCK_NB), 0);
        const test::ProcessOutcome second = test::RunBuiltGame(run);
        ::close(folder);
        EXPECT_EQ(second.status, 1);
        EXPECT_THAT(second.output, HasSubstr("in use"));
    }
}

// 300 frames: the game scene, and its save controller, are loaded by then.
TEST(SaveFileProgramTest, AHeadlessRunThatCouldNotSaveFails) {
    test::TempDir dir;
    fs::create_directory(dir.file("GameData.dat"));  // not a file: the run cannot save
    const test::ProcessOutcome failed = test::RunBuiltGame("--headless --frames 300 --data-dir " + dir.path());
    EXPECT_EQ(failed.status, 1);
    EXPECT_THAT(failed.output, HasSubstr("could not be saved"));
    fs::remove(dir.file("GameData.dat"));
    const test::ProcessOutcome saved = test::RunBuiltGame("--headless --frames 300 --data-dir " + dir.path());
    EXPECT_EQ(saved.status, 0) << saved.output;

    // A save edited by hand is played with and never written: the run says so and fails.
    auto text = FileSystem::ReadAllText(dir.file("GameData.dat"), SaveGameFile::kMaxFileBytes);
    ASSERT_TRUE(text);
    const std::size_t coin = text->find("\"Coin\": 0");
    ASSERT_NE(coin, std::string::npos) << *text;
    text->replace(coin, 9, "\"Coin\": 9");
    ASSERT_TRUE(FileSystem::WriteAllTextAtomic(dir.file("GameData.dat"), *text));
    const test::ProcessOutcome edited = test::RunBuiltGame("--headless --frames 300 --data-dir " + dir.path());
    EXPECT_EQ(edited.status, 1);
    EXPECT_THAT(edited.output, HasSubstr("was edited by hand, and an edited save is never written"));
    EXPECT_EQ(FileSystem::ReadAllText(dir.file("GameData.dat"), SaveGameFile::kMaxFileBytes), text) << "written after all";
}

}  // namespace
}  // namespace bs
