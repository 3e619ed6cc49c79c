/*
 * Checks the debug log from both ends: messages go in through the Debug facade, the DebugFile
 * component or the platform log, and the tests read back the file they leave on disk. Lines are
 * written by a writer thread, so a test must flush, or destroy the component, before it reads.
 * Exceptions take a longer path, from a throwing component through the platform log to
 * DebugException, and from there to the file and the screen. The later tests plant links and pipes
 * under the log's name, count file operations and end the component with lines still queued.
 */
#include "debug/Debug.h"
#include "debug/DebugException.h"
#include "debug/DebugFile.h"
#include "debug/DebugScreen.h"
#include "platform/app/Application.h"
#include "platform/app/FileSystem.h"
#include "platform/core/Engine.h"
#include "support/EngineFixture.h"
#include "support/FinishesQuickly.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <thread>

#include <stdexcept>
#include <string>
#include <vector>

namespace bs {
namespace {

using ::testing::EndsWith;
using ::testing::SizeIs;

// Each test gets a data folder of its own, so the log file is absent until something writes it.
// The component pointers do not own anything: a test that destroys the object must clear `file`
// before calling Lines().
class DebugLogTest : public test::EngineTest {
protected:
    DebugLogTest() { Application::SetPersistentDataPath(dir.path()); }

    /// The debug object as the game scene builds it: all three components exist before any is created.
    GameObject* MakeDebugObject(int maxMessages = 15) {
        // The object stays inactive while it is put together, so that maxMessages, and any sibling
        // a component looks for, is in place before the components wake.
        GameObject* g = scene().CreateObject("DebugController");
        g->SetActive(false);
        file = g->AddComponent<DebugFile>();
        file->maxMessages = maxMessages;
        exceptions = g->AddComponent<DebugException>();
        screen = g->AddComponent<DebugScreen>();
        g->SetActive(true);
        return g;
    }
    /// The file as a reader finds it once everything logged has been written.
    std::vector<std::string> Lines() {
        // A null `file` skips the flush, which lets a test read what was written without one. A
        // file that does not exist reads as no lines.
        if (file != nullptr) file->Flush();
        return FileSystem::ReadAllLines(DebugFile::FilePath()).value_or(std::vector<std::string>{});
    }

    test::TempDir dir;
    DebugFile* file = nullptr;
    DebugException* exceptions = nullptr;
    DebugScreen* screen = nullptr;
};

TEST_F(DebugLogTest, FacadeWritesOneLineWithTheMarker) {
    MakeDebugObject();
    Debug::Log("Hit");
    Debug::LogWarning(42);
    // A null C string counts as an empty message: the line ends right after the marker and its
    // space.
    Debug::LogError(static_cast<const char*>(nullptr));
    const auto lines = Lines();
    ASSERT_THAT(lines, SizeIs(3));
    EXPECT_THAT(lines[0], EndsWith(" - Log: Hit"));
    EXPECT_THAT(lines[1], EndsWith(" - LogWarning: 42"));
    EXPECT_THAT(lines[2], EndsWith(" - LogError: "));
    EXPECT_GT(lines[0].size(), std::string(" - Log: Hit").size());  // a date and time lead the line
}

TEST_F(DebugLogTest, FileKeepsOnlyTheNewestLines) {
    MakeDebugObject(3);
    for (const char* m : {"one", "two", "three", "four"}) Debug::Log(m);
    const auto lines = Lines();
    ASSERT_THAT(lines, SizeIs(3));
    EXPECT_THAT(lines[0], EndsWith("two"));
    EXPECT_THAT(lines[2], EndsWith("four"));
}

TEST_F(DebugLogTest, AnOverlongFileFromAnEarlierRunShrinksToTheLimit) {
    std::string old;
    for (int i = 0; i < 20; ++i) old += "old line " + std::to_string(i) + "\n";
    ASSERT_TRUE(FileSystem::WriteAllTextAtomic(DebugFile::FilePath(), old));
    MakeDebugObject(5);
    Debug::Log("new");
    const auto lines = Lines();
    ASSERT_THAT(lines, SizeIs(5));
    EXPECT_EQ(lines[0], "old line 16");
    EXPECT_THAT(lines[4], EndsWith(" - Log: new"));
}

// A break written as it stands would make ReadAllLines return two entries here.
TEST_F(DebugLogTest, MessagesWithLineBreaksStayOnOneLine) {
    MakeDebugObject();
    Debug::Log("first\nsecond");
    EXPECT_THAT(Lines(), SizeIs(1));
}

TEST_F(DebugLogTest, WithoutAnEnabledFileNothingIsWritten) {
    Debug::Log("nobody listens");
    EXPECT_FALSE(FileSystem::Exists(DebugFile::FilePath()));
}

// Both ways in are tried, since the direct call does not go through the facade's lookup.
TEST_F(DebugLogTest, DisabledFileDropsMessages) {
    MakeDebugObject();
    file->SetEnabled(false);
    file->Log("direct", DebugFile::LogType::Log);
    Debug::Log("through the facade");
    EXPECT_FALSE(FileSystem::Exists(DebugFile::FilePath()));
}

TEST_F(DebugLogTest, FileIsLookedUpOnceAndAbsentOnceDestroyed) {
    Debug::Log("before");  // looks up now and finds nothing
    MakeDebugObject();
    Debug::Log("after");  // a file added later is not seen
    EXPECT_FALSE(FileSystem::Exists(DebugFile::FilePath()));
}

// No flush follows "kept", so its line reaches the disk only because the component writes its
// queue as it goes.
TEST_F(DebugLogTest, DestroyedFileReadsAsAbsent) {
    GameObject* g = MakeDebugObject();
    Debug::Log("kept");
    Destroy(g);
    Frames(1);
    file = nullptr;
    Debug::Log("dropped");
    EXPECT_THAT(Lines(), SizeIs(1));
}

TEST_F(DebugLogTest, UncaughtExceptionAddsMessageAndFirstTraceFrame) {
    class Thrower : public Component {
    public:
        // The engine catches this and Frames() returns normally. The class name is part of the
        // expected trace, so renaming the class breaks the checks below.
        void OnUpdate() override { throw std::runtime_error("kaboom"); }
    };
    MakeDebugObject();
    scene().CreateObject("Hero")->AddComponent<Thrower>();
    Frames(1);
    const auto lines = Lines();
    ASSERT_THAT(lines, SizeIs(2));
    EXPECT_THAT(lines[0], EndsWith(" - LogException: std::runtime_error: kaboom"));
    EXPECT_THAT(lines[1], EndsWith(" - LogException: Thrower.OnUpdate ()"));
    ASSERT_THAT(screen->textArray(), SizeIs(2));
    EXPECT_EQ(screen->textArray()[1], screen->exceptionColor + "Thrower.OnUpdate ()</color>\n");
}

TEST_F(DebugLogTest, ExceptionHandlerIgnoresOtherLogTypesAndCutsAtFirstParenthesis) {
    MakeDebugObject();
    // The same text goes in twice and only the type differs, so the type alone decides. The trace
    // is cut after its first closing parenthesis: "A.B () (at x)" and the line after it leave "A.B
    // ()".
    exceptions->HandlePlatformLog("plain", "A.B () (at x)\nC.D ()", PlatformLog::Type::Error);
    EXPECT_FALSE(FileSystem::Exists(DebugFile::FilePath()));
    exceptions->HandlePlatformLog("boom", "A.B () (at x)\nC.D ()", PlatformLog::Type::Exception);
    const auto lines = Lines();
    ASSERT_THAT(lines, SizeIs(2));
    EXPECT_THAT(lines[1], EndsWith(" - LogException: A.B ()"));
}

TEST_F(DebugLogTest, DisabledExceptionComponentNeverSubscribes) {
    GameObject* g = scene().CreateObject("DebugController");
    g->SetActive(false);
    g->AddComponent<DebugFile>();
    // Disabled while the object is still inactive, so activation finds it already off and it never
    // gets to subscribe.
    g->AddComponent<DebugException>()->SetEnabled(false);
    g->SetActive(true);
    PlatformLog::Write(PlatformLog::Type::Exception, "unseen", "X.Y ()");
    EXPECT_FALSE(FileSystem::Exists(DebugFile::FilePath()));
}

TEST_F(DebugLogTest, UnwritableFolderReportsOnThePlatformLog) {
    Application::SetPersistentDataPath(dir.path() + "/missing-folder");
    GameObject* g = scene().CreateObject("DebugController");
    auto* f = g->AddComponent<DebugFile>();
    // There is no flush before the checks, so the report must be on the platform log by the time
    // these calls return.
    for (int i = 0; i < 100; ++i) f->Log("lost", DebugFile::LogType::Log);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().message, DebugFile::kMissingFileMessage);
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const auto& e) { return e.message == DebugFile::kMissingFileMessage; }), 1)
        << "said once, not once a line";
}

// --- a hostile folder and the writer thread -------------------------------------------------------

TEST_F(DebugLogTest, LinksFifosAndDevicesUnderTheNameAreRefused) {
    test::TempDir elsewhere;
    const std::string victim = elsewhere.file("victim");
    ASSERT_TRUE(FileSystem::WriteAllTextAtomic(victim, "precious\n"));
    const std::string path = DebugFile::FilePath();
    const std::function<void()> plants[] = {
        [&] { std::filesystem::create_symlink(victim, path); },
        [&] { std::filesystem::create_symlink("/dev/zero", path); },
        [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); },
    };
    MakeDebugObject();
    // Messages from building the object are dropped, so the count below covers the planted files
    // alone.
    log.clear();
    for (const auto& plant : plants) {
        // Removes the link itself, not what it points to, so the victim and /dev/zero stay
        // untouched between plants.
        std::filesystem::remove(path);
        plant();
        DebugFile* f = file;
        // Opening a pipe that has no reader, or reading /dev/zero to its end, would never return,
        // so each call must prove that it ends.
        EXPECT_TRUE(test::FinishesQuickly([f] { f->Log("x", DebugFile::LogType::Log); }));
        EXPECT_TRUE(test::FinishesQuickly([f] { f->Flush(); }));
    }
    // Told once for the run, not once per refused line.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log.back().message, DebugFile::kMissingFileMessage);
    EXPECT_EQ(FileSystem::ReadAllText(victim, 100), "precious\n");
    if (HasFailure()) {
        // Opening for both reading and writing gives the pipe its missing other end and, on Linux,
        // does not block itself.
        const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK);  // let a blocked open go
        if (fd >= 0) ::close(fd);
    }
}

// Once full, the file grows to twice the limit by appending and is rewritten only then: a few
// rewrites for a hundred lines, not one (with two syncs) per line; and the log never syncs.
TEST_F(DebugLogTest, AFullFileIsAppendedToAndRewrittenRarely) {
    // The hook may run on the writer thread, hence atomic counters; shared ownership keeps them
    // alive for as long as any copy of the hook.
    auto syncs = std::make_shared<std::atomic<int>>(0);
    auto rewrites = std::make_shared<std::atomic<int>>(0);
    // Any operation but a sync counts as a rewrite, also on temporary names that contain
    // Debug.dat. Returning 0 lets the operation go ahead.
    FileSystem::SetFaultHook([syncs, rewrites](std::string_view path, std::string_view op) {
        if (path.find("Debug.dat") != std::string_view::npos) (op == "sync" ? syncs : rewrites)->fetch_add(1);
        return 0;
    });
    MakeDebugObject(10);
    // Twice, with a flush between: a flush trims once, it does not make every later line a rewrite.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        for (int i = 1; i <= 100; ++i) {
            Debug::Log("line " + std::to_string(i));
            // Let the writer take the lines one by one, as it does in play.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const auto lines = Lines();
        ASSERT_THAT(lines, SizeIs(10));
        EXPECT_THAT(lines.front(), EndsWith("line 91"));
        EXPECT_THAT(lines.back(), EndsWith("line 100"));
        // A rewrite at twenty lines drops ten, so a hundred lines need about ten rewrites. The
        // counter runs on across rounds, so the bound is 10, then 20.
        EXPECT_LE(rewrites->load(), 10 * round);
        EXPECT_EQ(syncs->load(), 0);
    }
    // The hook belongs to FileSystem, not to the fixture, and would stay set for later tests.
    FileSystem::SetFaultHook({});
}

// A clean exit writes every queued line, trimmed to the newest, without anybody flushing.
TEST_F(DebugLogTest, NothingQueuedIsLostWhenTheGameEnds) {
    GameObject* g = MakeDebugObject(5);
    for (int i = 1; i <= 37; ++i) Debug::Log("line " + std::to_string(i));
    Destroy(g);
    Frames(1);
    // With no pointer, Lines() cannot flush, so destruction alone must have written the queue and
    // trimmed 37 lines to 33 through 37.
    file = nullptr;
    const auto lines = Lines();
    ASSERT_THAT(lines, SizeIs(5));
    EXPECT_THAT(lines.front(), EndsWith("line 33"));
    EXPECT_THAT(lines.back(), EndsWith("line 37"));
}

}  // namespace
}  // namespace bs
