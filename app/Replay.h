#pragma once

#include "CommandLine.h"
#include "platform/input/InputRecording.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bs::app {

/// Everything a replay needs to run a session again: what the game started from (the seed, the
/// platform and build, the save file), the frame steps and every input event with its frame.
struct ReplayData {
    /// From `frame` on, frames run `dt` seconds (a headless run has one; a window one per change).
    struct Step {
        std::uint64_t frame = 1;
        float dt = 1.0f / 60.0f;
    };

    std::string gameVersion;
    std::uint64_t seed = 0;
    std::string platform = "android";
    std::string build = "debug";
    /// The output the recorded input's pixel positions refer to.
    std::int32_t screenWidth = 1080;
    std::int32_t screenHeight = 1920;
    float pixelsPerWindowUnit = 1.0f;
    std::uint64_t frames = 0;
    /// The save file as the session found it; empty when there was none.
    std::string save;
    std::vector<Step> steps;
    std::vector<RecordedInput> events;
    /// The pilot's skill when the pilot played the session, else empty. Kept after the events,
    /// and only when there is one: a file without it reads as before.
    std::string pilotSkill;
};

/// The replay file: "BSREPLAY", a format version, the fields above little-endian (the pilot's
/// skill, when there is one, after the events), and a 64-bit
/// FNV-1a checksum of everything before it. Reading treats the file as hostile: sizes are capped
/// and every field is checked before anything is believed.
class ReplayFile {
public:
    static constexpr std::uint32_t kFormatVersion = 1;
    static constexpr std::size_t kMaxBytes = 64u << 20;
    static constexpr std::size_t kMaxSaveBytes = 1u << 20;
    /// The longest session a file may claim: a year of frames at 240 a second.
    static constexpr std::uint64_t kMaxFrames = 240ull * 60 * 60 * 24 * 366;

    static std::string Encode(const ReplayData& data);
    /// The data, or nullopt with `error` saying what is wrong with the bytes.
    static std::optional<ReplayData> Decode(std::string_view bytes, std::string& error);
    /// Recomputes the checksum at the end of `bytes` (tests build damaged files with it).
    static void Seal(std::string& bytes);

    static bool Write(const std::string& path, const ReplayData& data, std::string& error);
    static std::optional<ReplayData> Read(const std::string& path, std::string& error);
};

/// The --record and --replay side of the desktop program, in the order the program calls it.
class ReplaySession {
public:
    /// Once the data folder is known, before anything else runs. Replaying: reads the file, puts
    /// its seed, platform, build and frame count into `options` (the pilot stays off: its touches
    /// are in the file; `pilotSkill` becomes the recorded one, empty when none played) and moves the data folder to a fresh temporary one holding the recorded
    /// save, so a replay never touches the player's own. Recording: checks that the file can be
    /// written and keeps the save as found. False: a bad file or option, exit 2 with `error`.
    bool Begin(Options& options, std::string& error);
    /// Once the output exists: its size goes into a recording; a replay on another size warns.
    void SetScreen(int pixelWidth, int pixelHeight, float pixelsPerWindowUnit);
    /// The step of frame `frame` (from 1): a replay's own, else `dt` (noted when recording).
    /// A replay in a window also waits here so it plays at the recorded pace. A recording that
    /// would outgrow what a replay may hold ends here, at the frame before, with a warning.
    float FrameStep(std::uint64_t frame, float dt);
    /// At the end: writes the recording of `framesRun` frames, or removes a replay's folder.
    /// False: exit 1 with `error`.
    bool Finish(std::uint64_t framesRun, std::string& error);
    ~ReplaySession();

    /// The most a recording may grow to, in file bytes (tests make it small).
    void SetRecordingLimit(std::size_t bytes) { recordingLimit_ = bytes; }

private:
    bool UseReplayFolder(const std::string& save, std::string& error);

    enum class Kind { None, Record, Replay };
    Kind kind_ = Kind::None;
    bool paced_ = false;
    std::string path_;
    std::string replayFolder_;  // the temporary data folder of a replay
    ReplayData data_;
    std::size_t step_ = 0;
    // A frame's input arrives after the check: the margin keeps the file under the reader's cap.
    std::size_t recordingLimit_ = ReplayFile::kMaxBytes - (1u << 20);
    bool recordingFull_ = false;
    double playedSeconds_ = 0.0;
    std::chrono::steady_clock::time_point start_{};
};

}  // namespace bs::app
