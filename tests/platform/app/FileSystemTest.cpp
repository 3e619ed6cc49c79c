/*
 * Checks how the data folder's reads, writes and lock behave when they meet links, FIFOs, devices,
 * oversized files, injected disk errors and a second process, and then how the background writer
 * merges and reports saves. Each test gets its own temporary folder, plus a second one with a file
 * that planted links point at. The fault hook is shared by the whole process, so whoever sets it
 * must clear it again. Writer tests submit, flush and only then look at the file or the outcome,
 * because the writing happens on another thread.
 */
#include "platform/app/FileSystem.h"
#include "support/FinishesQuickly.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>

namespace bs {
namespace {

namespace fs = std::filesystem;

// Follows links, so a test sees what a reader would find behind one. A failed read gives an empty
// string, which no comparison with real contents can match.
std::string Slurp(const std::string& path) {
    return FileSystem::ReadAllText(path, 1 << 20, nullptr, FileSystem::Links::Follow).value_or("");
}
// The stream is a temporary, closed at the end of the statement, so the bytes are in the file
// before the caller goes on.
void Put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

class FileSystemTest : public ::testing::Test {
protected:
    test::TempDir dir;
    test::TempDir elsewhere;  // the file a planted link points at: it must stay untouched
    // Built from `elsewhere`, so it has to stay declared after it.
    std::string victim = elsewhere.file("victim.txt");
    void SetUp() override { Put(victim, "precious\n"); }
};

// Every name the game writes in the data folder, with a link planted under it.
TEST_F(FileSystemTest, PlantedLinksAreNeverWrittenThrough) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> write;
    };
    const Case cases[] = {
        {"atomic replace", [](const std::string& p) { FileSystem::WriteAllTextAtomic(p, "new"); }},
        {"append", [](const std::string& p) { FileSystem::AppendText(p, "appended"); }},
        {"create empty", [](const std::string& p) { FileSystem::CreateEmpty(p); }},
        {"append handle",
         [](const std::string& p) {
             const int fd = FileSystem::OpenForAppend(p);
             // A refused open gives a negative descriptor, and then there is nothing to write or
             // close.
             if (fd >= 0) {
                 FileSystem::WriteFully(fd, "appended");
                 ::close(fd);
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string link = dir.file("Debug.dat");
        // Clears what the previous case left, be it the link or a regular file that replaced it;
        // create_symlink throws when the name is taken.
        fs::remove(link);
        fs::create_symlink(victim, link);
        // The result is not looked at: replacing the link may succeed where appending is refused.
        // What counts for each is that the link's target keeps its text.
        c.write(link);
        EXPECT_EQ(Slurp(victim), "precious\n");
    }
    // The old fixed temporary name, planted as a link: the atomic write goes round it.
    fs::create_symlink(victim, dir.file("GameData.dat.tmp"));
    ASSERT_TRUE(FileSystem::WriteAllTextAtomic(dir.file("GameData.dat"), "saved"));
    EXPECT_EQ(Slurp(dir.file("GameData.dat")), "saved");
    EXPECT_EQ(Slurp(victim), "precious\n");
    // The folder probe.
    fs::create_symlink(victim, dir.file(".write-test"));
    std::string error;
    EXPECT_TRUE(FileSystem::EnsureWritableDirectory(dir.path(), &error)) << error;
    EXPECT_EQ(Slurp(victim), "precious\n");
    // The probe must neither write through a link of this name nor clear it away.
    EXPECT_TRUE(fs::is_symlink(dir.file(".write-test")));
}

TEST_F(FileSystemTest, AtomicWriteReplacesALinkInsteadOfItsTarget) {
    const std::string link = dir.file("GameData.dat");
    fs::create_symlink(victim, link);
    ASSERT_TRUE(FileSystem::WriteAllTextAtomic(link, "saved"));
    EXPECT_FALSE(fs::is_symlink(link));
    EXPECT_EQ(Slurp(link), "saved");
    EXPECT_EQ(Slurp(victim), "precious\n");
    // Mode 0644: the new file must not end up readable by its owner alone.
    EXPECT_EQ(fs::status(link).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

TEST_F(FileSystemTest, DataFolderReadsRefuseLinksAndSayWhy) {
    const std::string link = dir.file("GameData.dat");
    fs::create_symlink(victim, link);
    FileSystem::ReadError why{};
    EXPECT_FALSE(FileSystem::ReadAllText(link, 1024, &why, FileSystem::Links::Refuse));
    EXPECT_EQ(why, FileSystem::ReadError::CannotOpen);
    // False although the link's target exists, which agrees with the refused read above.
    EXPECT_FALSE(FileSystem::Exists(link));
    EXPECT_FALSE(FileSystem::ReadAllLines(link, FileSystem::kMaxLinesBytes, FileSystem::Links::Refuse));
    // A path a person names may be a link.
    EXPECT_EQ(FileSystem::ReadAllText(link, 1024, &why, FileSystem::Links::Follow), "precious\n");
    EXPECT_FALSE(FileSystem::ReadAllText(dir.file("none"), 1024, &why));
    // An absent file is told apart from a refused one, so a caller can treat the two differently.
    EXPECT_EQ(why, FileSystem::ReadError::Missing);
}

// A FIFO under any of our names: nothing blocks, nothing is read or written.
TEST_F(FileSystemTest, FifosAreRefusedWithoutBlocking) {
    const std::string fifo = dir.file("Debug.dat");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    FileSystem::ReadError why{};
    // A plain open of a FIFO for reading waits for a writer. Each call is therefore first tried
    // under a time limit, and its result asked for directly only further down.
    EXPECT_TRUE(test::FinishesQuickly([&] { return FileSystem::ReadAllText(fifo, 1024, &why); }));
    EXPECT_EQ(why, FileSystem::ReadError::NotRegular);
    EXPECT_TRUE(test::FinishesQuickly([&] { return FileSystem::ReadAllLines(fifo); }));
    EXPECT_TRUE(test::FinishesQuickly([&] { return FileSystem::AppendText(fifo, "x"); }));
    EXPECT_TRUE(test::FinishesQuickly([&] { return FileSystem::CreateEmpty(fifo); }));
    EXPECT_TRUE(test::FinishesQuickly([&] { return FileSystem::OpenForAppend(fifo); }));
    EXPECT_FALSE(FileSystem::CreateEmpty(fifo));
    EXPECT_EQ(FileSystem::OpenForAppend(fifo), -1);
    EXPECT_FALSE(FileSystem::Exists(fifo));
    // The lock file too: never opened, the folder itself is locked instead, and said.
    ASSERT_EQ(::mkfifo(dir.file(".lock").c_str(), 0644), 0);
    std::string error;
    EXPECT_TRUE(test::FinishesQuickly([&] { return FolderLock::Acquire(dir.path(), &error).held(); }));
    std::string notice;
    // The lock taken inside the lambda above ended with that call, so this one starts on a free
    // folder.
    const FolderLock first = FolderLock::Acquire(dir.path(), &error, &notice);
    EXPECT_TRUE(first.held()) << error;
    EXPECT_THAT(notice, ::testing::HasSubstr("is not a regular file; it is left as it is"));
    EXPECT_FALSE(FolderLock::Acquire(dir.path(), &error).held()) << "a second lock beside the first";
    EXPECT_THAT(error, ::testing::HasSubstr("in use"));
    if (::testing::Test::HasFailure()) {
        // Release any thread still blocked in an open, so the test program can end.
        for (const char* name : {"Debug.dat", ".lock"}) {
            // Opening for both reading and writing gives a blocked reader or writer the partner it
            // waits for, and does not itself wait.
            const int fd = ::open(dir.file(name).c_str(), O_RDWR | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
        }
    }
}

TEST_F(FileSystemTest, DevicesAndOverlongFilesAreCapped) {
    FileSystem::ReadError why{};
    // /dev/zero never ends: a read without a cap would run out of memory.
    EXPECT_FALSE(FileSystem::ReadAllText("/dev/zero", 1024, &why));
    // NotRegular rather than TooLarge: the refusal rests on the kind of file, not on reaching the
    // cap.
    EXPECT_EQ(why, FileSystem::ReadError::NotRegular);
    EXPECT_FALSE(FileSystem::ReadAllLines("/dev/zero"));
    Put(dir.file("big"), std::string(2000, 'x'));
    // The limit is inclusive: 2000 bytes are refused at 1999 and read at 2000.
    EXPECT_FALSE(FileSystem::ReadAllText(dir.file("big"), 1999, &why));
    EXPECT_EQ(why, FileSystem::ReadError::TooLarge);
    EXPECT_EQ(FileSystem::ReadAllText(dir.file("big"), 2000)->size(), 2000u);
    EXPECT_FALSE(FileSystem::ReadAllLines(dir.file("big"), 1000));
    // A carriage return before the newline is dropped, the blank line is kept as an empty entry,
    // and the last line counts without a newline: four entries.
    Put(dir.file("lines"), "a\r\nb\n\nc");
    EXPECT_EQ(*FileSystem::ReadAllLines(dir.file("lines")), (std::vector<std::string>{"a", "b", "", "c"}));
}

TEST_F(FileSystemTest, InjectedFaultsFailTheWriteAndLeaveTheOldFile) {
    const std::string path = dir.file("GameData.dat");
    ASSERT_TRUE(FileSystem::WriteAllTextAtomic(path, "old"));
    for (const char* operation : {"write", "sync"}) {
        SCOPED_TRACE(operation);
        // The hook answers with an errno value to make an operation fail, or 0 to let it run.
        FileSystem::SetFaultHook([&](std::string_view, std::string_view op) { return op == operation ? ENOSPC : 0; });
        std::string error;
        EXPECT_FALSE(FileSystem::WriteAllTextAtomic(path, "new", &error));
        EXPECT_THAT(error, ::testing::HasSubstr("No space left on device"));
        // Under the "write" fault the append must fail. Under "sync" its result is not judged, and
        // "more" may have been added, so the check below asks only for the start of the text.
        EXPECT_FALSE(FileSystem::AppendText(path, "more") && std::string(operation) == "write");
        // Cleared within the round, as the hook refers to the loop's own variable.
        FileSystem::SetFaultHook({});
        EXPECT_THAT(Slurp(path), ::testing::StartsWith("old"));
    }
    // No temporary is left behind.
    int files = 0;
    // Counts every regular file in the folder: GameData.dat alone gives 1, a leftover temporary
    // would make it 2.
    for (const auto& entry : fs::directory_iterator(dir.path())) files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1);
}

// A second process on the folder is refused; the lock ends with its holder.
TEST_F(FileSystemTest, FolderLockKeepsASecondProcessOut) {
    std::string error;
    FolderLock lock = FolderLock::Acquire(dir.path(), &error);
    ASSERT_TRUE(lock.held()) << error;
    // The child leaves through _exit, so it runs no destructors and cannot remove the parent's
    // temporary folder. It reports by status, 0 for a lock it got; a child killed by a signal
    // counts as not getting it.
    const auto otherProcessGetsIt = [&] {
        const pid_t child = ::fork();
        if (child == 0) {
            std::string e;
            ::_exit(FolderLock::Acquire(dir.path(), &e).held() ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    EXPECT_FALSE(otherProcessGetsIt());
    // Within one process too (a second open file description).
    EXPECT_FALSE(FolderLock::Acquire(dir.path(), &error).held());
    EXPECT_THAT(error, ::testing::HasSubstr("in use"));
    // Assigning an empty lock over the held one releases it.
    lock = FolderLock{};
    EXPECT_TRUE(otherProcessGetsIt());
}

// --- the writer thread ---------------------------------------------------------------------------

class AtomicFileWriterTest : public FileSystemTest {
protected:
    // Runs even when a failed assertion leaves the test early, so the hook cannot reach into the
    // next test.
    void TearDown() override { FileSystem::SetFaultHook({}); }
};

TEST_F(AtomicFileWriterTest, SubmissionsWhileWritingCollapseIntoTheNewest) {
    // The counter and the promise are declared before the writer, so they outlive it: its thread
    // may still call the hook while it is being destroyed.
    std::atomic<int> syncs{0};
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // A slow disk: the first sync waits until the test lets it go.
    FileSystem::SetFaultHook([&](std::string_view, std::string_view op) {
        // Held for as long as the test needs, never for ever: a test that failed before letting
        // go must not leave the writer (and its destructor) waiting.
        if (op == "sync" && syncs.fetch_add(1) == 0) released.wait_for(std::chrono::seconds(10));
        return 0;
    });
    const std::string path = dir.file("GameData.dat");
    AtomicFileWriter writer(path);
    std::string bytes = "first";
    writer.Submit(bytes);
    // Wait until the first save is held in its sync. Otherwise a later submission could replace it
    // before it was written, and the counts below would vary.
    ASSERT_TRUE(test::HoldsWithin([&] { return syncs.load() > 0; })) << "the first write never reached its sync";
    for (int i = 2; i <= 50; ++i) {
        bytes = "save " + std::to_string(i);
        writer.Submit(bytes);
    }
    // Must come before Flush, which would otherwise sit out the hook's ten seconds.
    release.set_value();
    writer.Flush();
    EXPECT_EQ(Slurp(path), "save 50");
    EXPECT_EQ(syncs.load(), 2);  // the first save and the newest one; 48 never reached the disk
    // Saves 2 to 50 are 49 submissions made during the first write; each replaces the one waiting,
    // so 48 are dropped and "save 50" remains.
    EXPECT_EQ(writer.collapsed(), 48);
    const AtomicFileWriter::Outcome outcome = writer.TakeOutcome();
    EXPECT_EQ(outcome.written, 2);
    EXPECT_EQ(outcome.failures, 0);
}

TEST_F(AtomicFileWriterTest, DestructionFlushesAndFailuresAreCollected) {
    const std::string path = dir.file("GameData.dat");
    {
        // No Flush here: leaving the scope must itself bring the save to disk.
        AtomicFileWriter writer(path);
        std::string bytes = "kept";
        writer.Submit(bytes);
    }
    EXPECT_EQ(Slurp(path), "kept");

    AtomicFileWriter writer(path);
    FileSystem::SetFaultHook([](std::string_view, std::string_view op) { return op == "write" ? ENOSPC : 0; });
    std::string bytes = "lost";
    writer.Submit(bytes);
    writer.Flush();
    AtomicFileWriter::Outcome outcome = writer.TakeOutcome();
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_TRUE(outcome.lastFailed);
    EXPECT_THAT(outcome.error, ::testing::HasSubstr("No space left"));
    // The failed write leaves the earlier writer's file as it was.
    EXPECT_EQ(Slurp(path), "kept");
    FileSystem::SetFaultHook({});
    bytes = "retried";
    writer.Submit(bytes);
    writer.Flush();
    outcome = writer.TakeOutcome();
    EXPECT_EQ(outcome.written, 1);
    // Tells of the latest write only, so one success after a failure clears it.
    EXPECT_FALSE(outcome.lastFailed);
    EXPECT_EQ(Slurp(path), "retried");
}

}  // namespace
}  // namespace bs
