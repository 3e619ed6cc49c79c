// Recording a session and playing it back, and the refusal of replay files that are not sound.
#include "GameProcess.h"
#include "Replay.h"
#include "platform/app/Application.h"
#include "platform/app/FileSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/PlatformLog.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>

namespace bs::app {
namespace {

// Plays sessions through the built game and through the replay classes, and checks that a
// recording is enough to reproduce them. The process tests run the game once with --record and
// again with --replay, then compare the two JSON summaries after removing the machine-dependent
// figures. The format tests start from one small sound ReplayData, encode it, change fields or
// bytes, and look at what Decode accepts or gives as its reason. One test drives ReplaySession and
// Engine directly, so that it can set a small size limit. Files go into a TempDir that each such
// test creates for itself.
nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    // With exceptions off, a missing or malformed file gives a discarded value, which is not an
    // object, so the is_object() assertions in the tests catch it.
    return nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
}

// Binary mode keeps each byte as stored, which the checksum needs. A file that cannot be opened
// comes back as an empty string.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The temporary stream is destroyed at the end of the statement, which flushes and closes the file
// before a game process is started to read it.
void WriteBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

TEST(ReplayTest, AReplayOfTenThousandAutoplayFramesEndsWithTheRecordedSummary) {
    test::TempDir dir;
    // The second session starts from the save the first one left: the replay must bring it along.
    auto r = test::RunBuiltGame("--headless --autoplay --seed 3 --frames 1200 --data-dir " + dir.file("data"));
    ASSERT_EQ(r.status, 0) << r.output;
    r = test::RunBuiltGame("--headless --autoplay --seed 7 --frames 10000 --data-dir " + dir.file("data") + " --record " +
                           dir.file("run.replay") + " --summary " + dir.file("recorded.json"));
    ASSERT_EQ(r.status, 0) << r.output;
    {
        // A game open on the player's own folder does not stop a replay: it plays in a folder of
        // its own.
        const std::string own = dir.file("xdg") + "/bladespire";
        // This is the folder named by the XDG_DATA_HOME given to the replaying program below. It
        // must exist before the lock is taken in it, and the lock lives to the end of this block,
        // so it is still held while that program runs.
        std::filesystem::create_directories(own);
        std::string error;
        const FolderLock playing = FolderLock::Acquire(own, &error);
        ASSERT_TRUE(playing.held()) << error;
        // The variable is set through env, so it applies to the child process alone. No --data-dir
        // is passed: the replay has to choose its folder itself while the usual one is locked.
        r = test::RunProgram("env XDG_DATA_HOME=" + dir.file("xdg") + " " + BLADESPIRE_BINARY_DIR + "/bladespire",
                             "--headless --replay " + dir.file("run.replay") + " --summary " + dir.file("replayed.json"));
        ASSERT_EQ(r.status, 0) << r.output;
    }

    nlohmann::json recorded = ReadJson(dir.file("recorded.json"));
    nlohmann::json replayed = ReadJson(dir.file("replayed.json"));
    ASSERT_TRUE(recorded.is_object());
    // Indexing a missing key yields null, and null counts as empty, so a summary without runs
    // stops here before the first run is read.
    ASSERT_FALSE(recorded["runs"].empty());
    EXPECT_GT(recorded["runs"][0]["enemies_killed"].get<int>(), 0) << "the pilot played";
    // Wall-clock figures are the machine's, not the game's.
    for (const char* clock : {"wall_seconds", "peak_rss_kb"}) {
        recorded.erase(clock);
        replayed.erase(clock);
    }
    // The comparison is deep and covers both sides, so a field present in just one of the
    // summaries fails it as surely as a differing number.
    EXPECT_EQ(replayed, recorded);

    std::string error;
    const auto data = ReplayFile::Decode(ReadBytes(dir.file("run.replay")), error);
    ASSERT_TRUE(data) << error;
    EXPECT_EQ(data->seed, 7u);
    EXPECT_EQ(data->frames, 10000u);
    // The 1200-frame session left a save in the shared data folder, so the recording carries one.
    // The pilot sessions further down start from a fresh folder and expect the opposite.
    EXPECT_FALSE(data->save.empty());
    EXPECT_GT(data->events.size(), 100u) << "the pilot's touches are recorded";
}

// Over a quarter of an hour of the pilot's play from a fresh folder, on each platform: a publish build
// asks the birth date first, and the session goes on through interstitials, the videos a phone
// plays for a continue, the missions screen and the shop. Everything the pilot does must be in the
// recording, or the replay stalls where the pilot last acted by any other way than a tap or a key.
struct PilotSession {
    // Both strings are passed on the command line and also form the test's name, as in
    // android_publish, so they must hold only characters GoogleTest allows there.
    const char* platform;
    const char* build;
    // True when the session must contain the birth year as typed text; false requires that it is
    // absent.
    bool asksAge;
    // True when at least one rewarded video must be counted; false requires a count of zero.
    bool playsVideos;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PilotSession. Without it a failing case would be printed as raw bytes, pointers included.
void PrintTo(const PilotSession& session, std::ostream* out) { *out << session.platform << ' ' << session.build; }

class PilotReplayTest : public testing::TestWithParam<PilotSession> {};

TEST_P(PilotReplayTest, ALongAutoplaySessionReplaysToTheRecordedSummary) {
    const PilotSession& session = GetParam();
    test::TempDir dir;
    const std::string where = std::string(" --platform ") + session.platform + " --build " + session.build;
    auto r = test::RunBuiltGame("--headless --autoplay --seed 7 --frames 60000" + where + " --data-dir " + dir.file("data") +
                                " --record " + dir.file("run.replay") + " --summary " + dir.file("recorded.json"));
    ASSERT_EQ(r.status, 0) << r.output;
    // Platform, build, seed and frame count are left out on purpose: the replay has to take them
    // from the file for the summaries to agree.
    r = test::RunBuiltGame("--headless --replay " + dir.file("run.replay") + " --summary " + dir.file("replayed.json"));
    ASSERT_EQ(r.status, 0) << r.output;

    nlohmann::json recorded = ReadJson(dir.file("recorded.json"));
    nlohmann::json replayed = ReadJson(dir.file("replayed.json"));
    ASSERT_TRUE(recorded.is_object());
    // What the session went through, so an equal summary is not that of a session stuck early.
    EXPECT_GE(recorded["runs"].size(), 3u) << recorded.dump(2);
    EXPECT_GT(recorded["full_screen_ads"]["interstitials"].get<int>(), 0);
    // Comparing two booleans tests both directions: the editor session fails if a video was
    // played, and the phone publish sessions fail if none was.
    EXPECT_EQ(recorded["full_screen_ads"]["rewarded_videos"].get<int>() > 0, session.playsVideos);
    EXPECT_GT(recorded["screens"]["Mission"].get<int>(), 0);
    EXPECT_GT(recorded["screens"]["Shop"].get<int>(), 0);
    EXPECT_GT(recorded["missions_completed"].get<int>(), 0);
    // The runs' own record is compared too: rooms, blows and endings, all in game time.
    EXPECT_FALSE(recorded["runs"][0]["rooms"].empty());
    EXPECT_EQ(recorded["runs"][0]["ended"], "death");
    EXPECT_FALSE(recorded["runs"][0]["deaths"].empty());
    for (const char* clock : {"wall_seconds", "peak_rss_kb"}) {
        recorded.erase(clock);
        replayed.erase(clock);
    }
    EXPECT_EQ(replayed, recorded);

    std::string error;
    const auto data = ReplayFile::Read(dir.file("run.replay"), error);
    ASSERT_TRUE(data) << error;
    EXPECT_TRUE(data->save.empty()) << "a fresh folder";
    // The birth year went in as typed text, and the form let the pilot through.
    bool typedYear = false;
    for (const RecordedInput& input : data->events) {
        // The text is turned into a std::string so that contents are compared, not addresses. The
        // whole year has to arrive in one event; four events of one digit each would not match.
        typedYear = typedYear || (input.event.type == InputEvent::Type::Text && std::string(input.event.text) == "1990");
    }
    EXPECT_EQ(typedYear, session.asksAge);
    // The save is searched as raw text, so the match depends on the exact spacing after the colon
    // as well as on the value.
    const std::string save = ReadBytes(dir.file("data") + "/GameData.dat");
    if (session.asksAge) {
        EXPECT_NE(save.find("\"AgeRangeType\": 3"), std::string::npos) << "answered as an adult";
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryPlatform, PilotReplayTest,
    testing::Values(PilotSession{"android", "publish", true, true}, PilotSession{"iphone", "publish", true, true},
                    // The editor continues a run without a video.
                    PilotSession{"editor", "publish", true, false}, PilotSession{"android", "debug", false, false}),
    [](const testing::TestParamInfo<PilotSession>& one) { return std::string(one.param.platform) + "_" + one.param.build; });

// The baseline that the format tests damage. It must stay sound, and the table below addresses its
// steps and events by index, so adding or reordering entries here shifts what those cases hit.
ReplayData SmallReplay() {
    ReplayData d;
    d.gameVersion = Application::version();
    d.seed = 42;
    d.frames = 100;
    d.save = "{}";
    d.steps = {{1, 1.0f / 60.0f}, {50, 1.0f / 30.0f}};
    InputEvent down;
    down.type = InputEvent::Type::TouchDown;
    down.id = 3;
    down.position = {10.0f, 20.0f};
    InputEvent text;
    text.type = InputEvent::Type::Text;
    text.text[0] = 'a';
    InputEvent axis;
    axis.type = InputEvent::Type::GamepadAxis;
    axis.code = static_cast<int>(Gamepad::Axis::LeftY);
    axis.value = -0.5f;
    // Events are in ascending frame order. Frame 101 is the latest one allowed for a recording of
    // 100 frames, since an event may be due one frame after the last.
    d.events = {{1, down}, {7, text}, {101, axis}};
    return d;
}

TEST(ReplayTest, ASoundFileReadsBackAsWritten) {
    const ReplayData d = SmallReplay();
    std::string error;
    const auto back = ReplayFile::Decode(ReplayFile::Encode(d), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->seed, d.seed);
    EXPECT_EQ(back->save, d.save);
    ASSERT_EQ(back->steps.size(), 2u);
    EXPECT_EQ(back->steps[1].frame, 50u);
    // Exact equality is intended: 1/30 has no exact binary form, so a step that was rounded on its
    // way through the file would show up here.
    EXPECT_EQ(back->steps[1].dt, d.steps[1].dt);
    ASSERT_EQ(back->events.size(), 3u);
    EXPECT_EQ(back->events[0].event.position.y, 20.0f);
    EXPECT_STREQ(back->events[1].event.text, "a");
    EXPECT_EQ(back->events[2].frame, 101u);
    EXPECT_EQ(back->events[2].event.value, -0.5f);
    EXPECT_EQ(back->pilotSkill, "") << "a session a person played";
    // Setting the skill must not disturb the events, so the same three are expected back. A skill
    // the reader does not know is refused in the table below with the message for content after
    // the last event.
    ReplayData piloted = d;
    piloted.pilotSkill = "expert";
    const auto pilotBack = ReplayFile::Decode(ReplayFile::Encode(piloted), error);
    ASSERT_TRUE(pilotBack) << error;
    EXPECT_EQ(pilotBack->pilotSkill, "expert");
    EXPECT_EQ(pilotBack->events.size(), 3u);
}

TEST(ReplayTest, DamagedAndForeignFilesAreRefusedWithAReason) {
    using Fields = std::function<void(ReplayData&)>;
    using Bytes = std::function<void(std::string&)>;
    // Field edits happen before Encode, so they carry a valid checksum and must be caught by the
    // field checks. Byte edits happen afterwards and break the checksum unless the case seals the
    // bytes again.
    struct Case {
        const char* name;
        Fields fields;  // a sound file built from other values
        Bytes bytes;    // then the bytes changed
        const char* says;
    };
    // Wraps a byte edit so that the checksum is recomputed after it, letting the damage reach the
    // checks behind the checksum. The edit is captured by value because the returned function
    // outlives the argument.
    const auto reseal = [](Bytes change) {
        return [change](std::string& b) {
            change(b);
            ReplayFile::Seal(b);
        };
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Messages count from one while the edits index from zero: steps[1] is reported as "frame step
    // 2" and events[2] as "event 3".
    const Case cases[] = {
        {"empty", {}, [](std::string& b) { b.clear(); }, "not a replay file"},
        {"another kind of file", {}, [](std::string& b) { b = "{\"seed\": 7}"; }, "not a replay file"},
        {"cut in the header", {}, [](std::string& b) { b.resize(10); }, "ends inside its header"},
        {"cut in the events", {}, [](std::string& b) { b.resize(b.size() - 20); }, "checksum"},
        {"a flipped byte", {}, [](std::string& b) { b[b.size() / 2] ^= 0x20; }, "checksum"},
        {"a newer format", {}, reseal([](std::string& b) { b[8] = 2; }), "format 2"},
        {"another game version", [](ReplayData& d) { d.gameVersion = "9.9.9"; }, {}, "recorded by bladespire 9.9.9"},
        {"unknown platform", [](ReplayData& d) { d.platform = "toaster"; }, {}, "unknown platform"},
        {"no frames", [](ReplayData& d) { d.frames = 0; }, {}, "frame count"},
        {"a pilot skill nobody has", [](ReplayData& d) { d.pilotSkill = "champion"; }, {}, "after the last event"},
        {"no frame step", [](ReplayData& d) { d.steps.clear(); }, {}, "frame steps"},
        {"a frame step of zero", [](ReplayData& d) { d.steps[1].dt = 0.0f; }, {}, "frame step 2"},
        {"screen of no size", [](ReplayData& d) { d.screenWidth = 0; }, {}, "screen size"},
        {"an unknown event", [](ReplayData& d) { d.events[1].event.type = static_cast<InputEvent::Type>(99); }, {}, "event 2"},
        {"events out of order", [](ReplayData& d) { d.events[2].frame = 0; }, {}, "event 3"},
        {"an event past the end", [](ReplayData& d) { d.events[2].frame = 500; }, {}, "event 3"},
        {"a position that is no number", [nan](ReplayData& d) { d.events[0].event.position.x = nan; }, {}, "event 1"},
        {"an axis past full tilt", [](ReplayData& d) { d.events[2].event.value = 3.0f; }, {}, "event 3"},
        {"a key that does not exist", [](ReplayData& d) { d.events[0].event.key = KeyCode::Count; }, {}, "event 1"},
        {"more events claimed than held",
         {},
         reseal([](std::string& b) {
             // The event count sits right before the first event (frame 1: 01 00 .. 00, then type 0).
             const std::string firstEvent("\x01\0\0\0\0\0\0\0\0", 9);
             // The length is given explicitly because the pattern contains zero bytes: eight for
             // the frame and one for the type. The search starts a third of the way in, to pass
             // over similar bytes near the start, and relies on the first event being a touch at
             // frame 1.
             const std::size_t at = b.find(firstEvent, b.size() / 3) - 4;
             // The count is stored low byte first, so its fourth byte is the highest: 3 becomes
             // 0x7F000003, or 2130706435 events. The reader has to refuse that from the number of
             // bytes left.
             b[at + 3] = '\x7f';
         }),
         "event count"},
        {"bytes after the last event",
         {},
         [](std::string& b) {
             // The last eight bytes hold the checksum. Inserting ahead of them puts the junk at
             // the end of the contents and leaves the checksum at the tail for Seal to rewrite.
             b.insert(b.size() - 8, "junk");
             ReplayFile::Seal(b);
         },
         "after the last event"},
        {"too large", {}, [](std::string& b) { b.resize(ReplayFile::kMaxBytes + 1); }, "too large"},
    };
    for (const Case& c : cases) {
        ReplayData d = SmallReplay();
        // An empty std::function throws when called, so a case that leaves out one of its two
        // edits must be skipped at that stage.
        if (c.fields) c.fields(d);
        std::string bytes = ReplayFile::Encode(d);
        if (c.bytes) c.bytes(bytes);
        std::string error;
        EXPECT_FALSE(ReplayFile::Decode(bytes, error)) << c.name;
        // The reason is checked as well as the refusal, otherwise a case could pass because some
        // unrelated check rejected it first.
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
    }
}

TEST(ReplayTest, EveryChangedByteBehindAValidChecksumIsRefusedOrSound) {
    // The checksum only catches accidents; a file made on purpose passes it, so the field checks
    // must hold alone. Under the sanitizers this also shows that no byte makes the reader misstep.
    const std::string sound = ReplayFile::Encode(SmallReplay());
    int refused = 0;
    // The loop stops before the trailing eight bytes, because Seal rewrites them and a change
    // there would be undone.
    for (std::size_t at = 0; at + 8 < sound.size(); ++at) {
        // These flip the lowest bit, the highest bit and the whole byte: 0x2A becomes 0x2B, 0xAA
        // and 0xD5.
        for (const unsigned char flip : {0x01, 0x80, 0xFF}) {
            std::string bytes = sound;
            bytes[at] = static_cast<char>(static_cast<unsigned char>(bytes[at]) ^ flip);
            ReplayFile::Seal(bytes);
            std::string error;
            const auto data = ReplayFile::Decode(bytes, error);
            if (!data) {
                EXPECT_FALSE(error.empty()) << "byte " << at;
                ++refused;
                continue;
            }
            // What is accepted is within what the game can take.
            for (std::size_t i = 0; i < data->events.size(); ++i) {
                const RecordedInput& r = data->events[i];
                EXPECT_LE(r.frame, data->frames + 1) << "byte " << at;
                // Equal frames are allowed, since several events can fall in one frame; only going
                // backwards is wrong.
                if (i > 0) {
                    EXPECT_GE(r.frame, data->events[i - 1].frame) << "byte " << at;
                }
                EXPECT_LT(r.event.key, KeyCode::Count) << "byte " << at;
                EXPECT_TRUE(std::isfinite(r.event.position.x) && std::isfinite(r.event.value)) << "byte " << at;
            }
        }
    }
    // Guards against a reader that accepts everything, which could otherwise pass while no field
    // check ran.
    EXPECT_GT(refused, 0);
    // Every length cut short is refused.
    for (std::size_t size = 0; size < sound.size(); ++size) {
        std::string bytes = sound.substr(0, size);
        ReplayFile::Seal(bytes);
        std::string error;
        EXPECT_FALSE(ReplayFile::Decode(bytes, error)) << "cut to " << size;
    }
}

TEST(ReplayTest, AFullRecordingEndsCleanlyAtAFrameAndStillReads) {
    test::TempDir dir;
    Application::SetPersistentDataPath(dir.path());
    Options options;
    options.record = dir.file("full.replay");
    options.seed = 1;
    std::string error;
    std::vector<std::string> warnings;
    // The listener holds a reference to the local list, so it is unsubscribed once the session is
    // over and before the list is examined.
    const auto listener = PlatformLog::Subscribe([&](std::string_view m, std::string_view, PlatformLog::Type type) {
        if (type == PlatformLog::Type::Warning) warnings.emplace_back(m);
    });
    {
        // The inner scope destroys the engine and the session before the file is read back.
        ReplaySession session;
        session.SetRecordingLimit(4000);
        ASSERT_TRUE(session.Begin(options, error)) << error;
        Engine engine;
        // Each frame asks for its step first, then injects input, then runs the engine with the
        // returned step. Three moves a frame make 300 over the loop, more than fit in 4000 bytes.
        for (std::uint64_t frame = 1; frame <= 100; ++frame) {
            const float dt = session.FrameStep(frame, 1.0f / 60.0f);
            for (int i = 0; i < 3; ++i) Input::InjectMouseMove({static_cast<float>(frame), static_cast<float>(i)});
            engine.Frame(dt);
        }
        // Finish is told of all 100 frames and still succeeds, although the recording filled up
        // earlier; the file keeps its own smaller frame count.
        ASSERT_TRUE(session.Finish(100, error)) << error;
    }
    PlatformLog::Unsubscribe(listener);
    // Exactly one warning: the frames that follow the limit must not repeat it.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("recording is full"), std::string::npos) << warnings[0];

    const auto data = ReplayFile::Read(dir.file("full.replay"), error);
    ASSERT_TRUE(data) << error;
    EXPECT_LT(data->frames, 100u);
    // The lower bound rules out a recording that gave up almost at once, which would satisfy the
    // upper bound too.
    EXPECT_GT(data->frames, 10u);
    EXPECT_LE(ReadBytes(dir.file("full.replay")).size(), 4000u);
    // Everything kept is due by the frame after the last one: nothing of the lost frames sneaks in.
    EXPECT_LE(data->events.back().frame, data->frames + 1);
}

TEST(ReplayTest, TheProgramRefusesABadReplayWithExitTwo) {
    test::TempDir dir;
    std::string bytes = ReplayFile::Encode(SmallReplay());
    // One bit is flipped without sealing again, so the stored checksum no longer matches the
    // contents.
    bytes[bytes.size() / 2] ^= 1;
    WriteBytes(dir.file("bad.replay"), bytes);
    struct Case {
        std::string args;
        const char* says;
    };
    // The third case pairs a damaged replay with --record and still expects the complaint about
    // the combination.
    const Case cases[] = {
        {"--replay " + dir.file("bad.replay"), "damaged"},
        {"--replay " + dir.file("missing.replay"), "no such file"},
        {"--replay " + dir.file("bad.replay") + " --record " + dir.file("x.replay"), "cannot be used together"},
        {"--record " + dir.file("no/such/folder/x.replay"), "--record: cannot write"},
    };
    for (const Case& c : cases) {
        // Five frames keep the run short should the program start playing instead of refusing.
        const auto r = test::RunBuiltGame("--headless --frames 5 --data-dir " + dir.file("data") + " " + c.args);
        EXPECT_EQ(r.status, 2) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
    }
}

}  // namespace
}  // namespace bs::app
