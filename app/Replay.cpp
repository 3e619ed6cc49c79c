/*
 * Turns a play session into a checksummed byte string and back, and drives recording or playback
 * around the frame loop. Begin picks the mode from the options, SetScreen notes or compares the
 * output size, FrameStep runs once per frame to store or supply the time step, and Finish collects
 * the captured input and writes the file. InputRecording holds the events in between, so it is
 * started at the end of Begin and stopped before its events are taken. A replay runs in a
 * temporary data folder that lives as long as the session object. Encode and Decode must agree on
 * field order, because the format carries no field names.
 */
#include "Replay.h"

#include "AutoPilot.h"

#include "platform/app/Application.h"
#include "platform/app/FileSystem.h"
#include "platform/core/PlatformLog.h"
#include "platform/input/Gamepad.h"
#include "progress/SaveGameController.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <random>
#include <thread>

namespace bs::app {
namespace {

constexpr std::string_view kMagic = "BSREPLAY";
constexpr std::size_t kShortText = 32;  // version, platform and build names
constexpr std::size_t kChecksumBytes = 8;
constexpr std::size_t kStepBytes = 8 + 4;
// The fixed part of one event, 35 bytes in the order Encode writes it: frame, type, id, x, y,
// code, key, value and the text's length byte. The maximum below adds the longest text, one byte
// short of the capacity.
constexpr std::size_t kMinEventBytes = 8 + 1 + 8 + 4 + 4 + 4 + 1 + 4 + 1;
constexpr std::size_t kMaxEventBytes = kMinEventBytes + InputEvent::kTextCapacity - 1;
// Comes to 159 bytes: magic, format, three names with their length bytes (3 * 33), seed, screen
// (12), frame count, the save, step and event counts, and the checksum. The save, the steps and
// the events are added separately in FrameStep.
constexpr std::size_t kMaxHeaderBytes = 8 + 4 + 3 * (1 + kShortText) + 8 + 12 + 8 + 4 + 4 + 4 + kChecksumBytes;
constexpr int kMaxScreenPixels = 16384;
constexpr float kMaxPosition = 1.0e6f;  // pixels; far beyond any screen, still finite

// The cast to unsigned char matters: where char is signed, a byte such as 0xFF would widen to all
// ones and change the upper bits of the hash, so platforms would disagree on the checksum.
std::uint64_t Fnv1a(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// Appends fields by shifting rather than copying memory, so the bytes come out the same whatever
// the machine's own byte order.
class Writer {
public:
    void U8(std::uint8_t v) { out_.push_back(static_cast<char>(v)); }
    void U32(std::uint32_t v) { Little(v, 4); }
    void U64(std::uint64_t v) { Little(v, 8); }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void I64(std::int64_t v) { U64(static_cast<std::uint64_t>(v)); }
    void F32(float v) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);  // std::bit_cast, which the browser build's libc++ lacks
        U32(bits);
    }
    // The length takes a single byte, so the text must not exceed 255 bytes: 256 would be written
    // as length 0 and the reader would take the text for the next fields. Encode cuts names to 32
    // bytes for this call.
    void Text(std::string_view s) {
        U8(static_cast<std::uint8_t>(s.size()));
        out_.append(s.data(), s.size());
    }
    std::string& bytes() { return out_; }

private:
    // Lowest byte first: 0x0102 with n = 4 becomes 02 01 00 00.
    void Little(std::uint64_t v, int n) {
        for (int i = 0; i < n; ++i) out_.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
    std::string out_;
};

/// Reads little-endian fields; once anything runs past the end every later read fails too.
class Reader {
public:
    explicit Reader(std::string_view bytes) : in_(bytes) {}
    bool ok() const { return ok_; }
    std::size_t left() const { return in_.size() - at_; }

    std::uint64_t Little(int n) {
        // A failed read returns 0 and moves nothing, and the failure sticks. Callers can therefore
        // read a group of fields and test ok() once, as long as they do so before trusting the
        // values.
        if (!ok_ || left() < static_cast<std::size_t>(n)) {
            ok_ = false;
            return 0;
        }
        std::uint64_t v = 0;
        for (int i = 0; i < n; ++i)
            v |= static_cast<std::uint64_t>(static_cast<unsigned char>(in_[at_ + static_cast<std::size_t>(i)])) << (8 * i);
        at_ += static_cast<std::size_t>(n);
        return v;
    }
    std::uint8_t U8() { return static_cast<std::uint8_t>(Little(1)); }
    std::uint32_t U32() { return static_cast<std::uint32_t>(Little(4)); }
    std::uint64_t U64() { return Little(8); }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    std::int64_t I64() { return static_cast<std::int64_t>(U64()); }
    float F32() {
        const std::uint32_t bits = U32();
        float v = 0.0f;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    // Comparing with left() instead of adding n to the position keeps a huge n from overflowing.
    // Zero bytes at the very end is still a success.
    std::string Bytes(std::size_t n) {
        if (!ok_ || left() < n) {
            ok_ = false;
            return {};
        }
        std::string s(in_.substr(at_, n));
        at_ += n;
        return s;
    }

private:
    std::string_view in_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

// Checks the fields of one decoded event except its frame and the upper bound of its type, which
// Decode tests itself. The finite tests are needed because NaN makes every ordering comparison
// false and would pass the range checks.
bool ValidEvent(const InputEvent& e, std::size_t textLength) {
    using T = InputEvent::Type;
    if (!std::isfinite(e.position.x) || !std::isfinite(e.position.y) || std::fabs(e.position.x) > kMaxPosition ||
        std::fabs(e.position.y) > kMaxPosition || !std::isfinite(e.value) || e.value < -1.0f || e.value > 1.0f ||
        e.key >= KeyCode::Count || textLength >= static_cast<std::size_t>(InputEvent::kTextCapacity)) {
        return false;
    }
    // Must follow the length check above, which keeps this scan inside the text array. Encode
    // stops at the first zero byte, so a text holding one cannot have come from it.
    if (std::memchr(e.text, '\0', textLength) != nullptr) return false;
    switch (e.type) {
        // Only these types have their code limited to a range; for the others it is accepted as it
        // stands.
        case T::MouseDown:
        case T::MouseUp: return e.code >= 0 && e.code < 5;
        case T::GamepadButtonDown:
        case T::GamepadButtonUp: return e.code >= 0 && e.code < static_cast<int>(Gamepad::Button::Count);
        case T::GamepadAxis: return e.code >= 0 && e.code < static_cast<int>(Gamepad::Axis::Count);
        default: return true;
    }
}

// Lets a failing check set the message and leave Decode or Read in one return statement.
std::optional<ReplayData> Refuse(std::string& error, std::string message) {
    error = std::move(message);
    return std::nullopt;
}

}  // namespace

// Any change in the order or width of a field here needs the same change in Decode and in the size
// constants above, and a new format version so that older files are refused by number.
std::string ReplayFile::Encode(const ReplayData& data) {
    Writer w;
    w.bytes().append(kMagic);
    w.U32(kFormatVersion);
    w.Text(data.gameVersion.substr(0, kShortText));
    w.U64(data.seed);
    w.Text(data.platform.substr(0, kShortText));
    w.Text(data.build.substr(0, kShortText));
    w.I32(data.screenWidth);
    w.I32(data.screenHeight);
    w.F32(data.pixelsPerWindowUnit);
    w.U64(data.frames);
    w.U32(static_cast<std::uint32_t>(data.save.size()));
    w.bytes().append(data.save);
    w.U32(static_cast<std::uint32_t>(data.steps.size()));
    for (const ReplayData::Step& s : data.steps) {
        w.U64(s.frame);
        w.F32(s.dt);
    }
    w.U32(static_cast<std::uint32_t>(data.events.size()));
    for (const RecordedInput& r : data.events) {
        const InputEvent& e = r.event;
        w.U64(r.frame);
        w.U8(static_cast<std::uint8_t>(e.type));
        w.I64(e.id);
        w.F32(e.position.x);
        w.F32(e.position.y);
        w.I32(e.code);
        w.U8(static_cast<std::uint8_t>(e.key));
        w.F32(e.value);
        // The bounded length keeps the read inside the array even without a terminator, and one
        // byte under the capacity, which is the longest text ValidEvent accepts.
        w.Text(std::string_view(e.text, strnlen(e.text, InputEvent::kTextCapacity - 1)));
    }
    // No pilot means no bytes at all, not an empty text: Decode recognises the field by finding
    // something left after the events.
    if (!data.pilotSkill.empty()) w.Text(data.pilotSkill.substr(0, kShortText));
    std::string bytes = std::move(w.bytes());
    // Makes room for the checksum, which Seal then writes over these bytes.
    bytes.append(kChecksumBytes, '\0');
    Seal(bytes);
    return bytes;
}

// Hashes all but the last eight bytes and overwrites those eight, so the room must already be
// there. Sealing twice gives the same result; anything shorter than a checksum is left alone.
void ReplayFile::Seal(std::string& bytes) {
    if (bytes.size() < kChecksumBytes) return;
    const std::size_t body = bytes.size() - kChecksumBytes;
    const std::uint64_t sum = Fnv1a(std::string_view(bytes).substr(0, body));
    for (std::size_t i = 0; i < kChecksumBytes; ++i) bytes[body + i] = static_cast<char>((sum >> (8 * i)) & 0xFF);
}

// Works from the outside in: size, magic, format, checksum, then the fields. Counts are compared
// with the bytes left before memory is reserved for them, and a failure at any point yields no
// data, even if most of it was read.
std::optional<ReplayData> ReplayFile::Decode(std::string_view bytes, std::string& error) {
    if (bytes.size() > kMaxBytes) return Refuse(error, "too large for a replay (over 64 MiB)");
    if (bytes.substr(0, kMagic.size()) != kMagic) return Refuse(error, "not a replay file");
    Reader r(bytes.substr(kMagic.size()));
    const std::uint32_t format = r.U32();
    if (!r.ok()) return Refuse(error, "damaged: it ends inside its header");
    // The version before the checksum: a newer game's file should say so, not look damaged.
    if (format != kFormatVersion) {
        return Refuse(error, "replay format " + std::to_string(format) + ", but this game reads format " +
                                 std::to_string(kFormatVersion));
    }
    // At least 8 + 4 + 8 = 20 bytes are needed. With fewer, the checksum would overlap the magic
    // or format, and the length computed for the field reader below would wrap around to a huge
    // value.
    if (bytes.size() < kMagic.size() + 4 + kChecksumBytes) return Refuse(error, "damaged: it ends inside its header");
    const std::size_t body = bytes.size() - kChecksumBytes;
    Reader sum(bytes.substr(body));
    if (sum.U64() != Fnv1a(bytes.substr(0, body))) return Refuse(error, "damaged: its checksum does not match");

    // This reader ends where the checksum begins, so no field can swallow checksum bytes and
    // left() == 0 means exactly the end of the fields.
    r = Reader(bytes.substr(kMagic.size() + 4, body - kMagic.size() - 4));
    ReplayData d;
    d.gameVersion = r.Bytes(r.U8());
    if (!r.ok()) return Refuse(error, "damaged: it ends inside its header");
    if (d.gameVersion != Application::version()) {
        return Refuse(error, "recorded by bladespire " + d.gameVersion + ", but this is " + Application::version() +
                                 ": the game plays differently between versions");
    }
    d.seed = r.U64();
    d.platform = r.Bytes(r.U8());
    d.build = r.Bytes(r.U8());
    d.screenWidth = r.I32();
    d.screenHeight = r.I32();
    d.pixelsPerWindowUnit = r.F32();
    d.frames = r.U64();
    // One test covers everything since the version, because a failed read leaves zeros and blocks
    // the later ones. It comes before the value checks so a short file is reported as short.
    if (!r.ok()) return Refuse(error, "damaged: it ends inside its header");
    if (!Application::ParsePlatform(d.platform)) return Refuse(error, "damaged: unknown platform '" + d.platform + "'");
    if (!Application::ParseBuildKind(d.build)) return Refuse(error, "damaged: unknown build '" + d.build + "'");
    if (d.screenWidth < 1 || d.screenWidth > kMaxScreenPixels || d.screenHeight < 1 || d.screenHeight > kMaxScreenPixels ||
        !std::isfinite(d.pixelsPerWindowUnit) || d.pixelsPerWindowUnit <= 0.0f || d.pixelsPerWindowUnit > 16.0f) {
        return Refuse(error, "damaged: impossible screen size");
    }
    if (d.frames < 1 || d.frames > kMaxFrames) return Refuse(error, "damaged: impossible frame count");
    const std::uint32_t saveBytes = r.U32();
    if (!r.ok() || saveBytes > kMaxSaveBytes) return Refuse(error, "damaged: impossible save size");
    d.save = r.Bytes(saveBytes);
    if (!r.ok()) return Refuse(error, "damaged: it ends inside its save");

    const std::uint32_t steps = r.U32();
    // Each step starts on its own frame, so there can't be more steps than frames. Dividing the
    // bytes left avoids an overflowing product: a count of 1000 with 120 bytes left is refused,
    // since only 10 steps of 12 bytes fit.
    if (!r.ok() || steps < 1 || steps > d.frames || steps > r.left() / kStepBytes) {
        return Refuse(error, "damaged: bad list of frame steps");
    }
    d.steps.resize(steps);
    for (std::size_t i = 0; i < steps; ++i) {
        ReplayData::Step& s = d.steps[i];
        s.frame = r.U64();
        s.dt = r.F32();
        const std::uint64_t after = i == 0 ? 0 : d.steps[i - 1].frame;
        // The first step must start at frame 1 and the rest must strictly increase: 1, 50, 90
        // passes, 1, 50, 50 does not. FrameStep relies on this, as it uses the first entry without
        // checking and only moves forward.
        if ((i == 0 && s.frame != 1) || s.frame <= after || s.frame > d.frames || !std::isfinite(s.dt) || s.dt <= 0.0f ||
            s.dt > 1.0f) {
            return Refuse(error, "damaged: bad frame step " + std::to_string(i + 1));
        }
    }

    const std::uint32_t events = r.U32();
    // An event takes at least 35 bytes, so 350 bytes left allow at most 10. Unlike steps, an empty
    // list is fine: a session may have no input.
    if (!r.ok() || events > r.left() / kMinEventBytes) return Refuse(error, "damaged: bad event count");
    d.events.resize(events);
    for (std::size_t i = 0; i < events; ++i) {
        RecordedInput& rec = d.events[i];
        InputEvent& e = rec.event;
        rec.frame = r.U64();
        const std::uint8_t type = r.U8();
        e.id = r.I64();
        e.position.x = r.F32();
        e.position.y = r.F32();
        e.code = r.I32();
        const std::uint8_t key = r.U8();
        e.value = r.F32();
        const std::size_t textLength = r.U8();
        const std::string text = r.Bytes(textLength);
        if (!r.ok()) return Refuse(error, "damaged: it ends inside event " + std::to_string(i + 1));
        e.type = static_cast<InputEvent::Type>(type);
        e.key = static_cast<KeyCode>(key);
        // A text too long for the array is skipped here, and ValidEvent then refuses the event by
        // its length.
        if (textLength < static_cast<std::size_t>(InputEvent::kTextCapacity)) std::memcpy(e.text, text.data(), textLength);
        // An event queued in the last frame is due in the one after: that one never runs.
        const std::uint64_t before = i == 0 ? 1 : d.events[i - 1].frame;
        // Events may share a frame but not go back: 3, 3, 7 passes, 7, 3 does not. The raw type
        // byte is compared first, so ValidEvent only switches on a type within range.
        if (type > static_cast<std::uint8_t>(InputEvent::Type::MouseWheel) || rec.frame < before || rec.frame > d.frames + 1 ||
            !ValidEvent(e, textLength)) {
            return Refuse(error, "damaged: bad event " + std::to_string(i + 1));
        }
    }
    // Leftover bytes can only be the pilot's skill. It must fill them exactly and be a name the
    // pilot knows, so stray data after the events is never ignored.
    if (r.left() != 0) {
        d.pilotSkill = r.Bytes(r.U8());
        if (!r.ok() || r.left() != 0 || !AutoPilot::FindSkill(d.pilotSkill)) {
            return Refuse(error, "damaged: unexpected bytes after the last event");
        }
    }
    return d;
}

bool ReplayFile::Write(const std::string& path, const ReplayData& data, std::string& error) {
    if (!FileSystem::WriteOutputFile(path, Encode(data), &error)) {
        error = "cannot write the replay file: " + error;
        return false;
    }
    return true;
}

std::optional<ReplayData> ReplayFile::Read(const std::string& path, std::string& error) {
    std::error_code ec;
    // Also turns away folders, pipes and devices, not just missing paths.
    if (!std::filesystem::is_regular_file(path, ec)) return Refuse(error, "'" + path + "': no such file");
    // When the size can't be read, file_size returns the largest possible value, so that case ends
    // here too. The cap is passed again to the read below because the file may grow in between.
    if (std::filesystem::file_size(path, ec) > kMaxBytes) {
        return Refuse(error, "'" + path + "': too large for a replay (over 64 MiB)");
    }
    const std::optional<std::string> bytes = FileSystem::ReadAllText(path, kMaxBytes);
    if (!bytes) return Refuse(error, "cannot read '" + path + "'");
    std::optional<ReplayData> data = Decode(*bytes, error);
    if (!data) error = "'" + path + "': " + error;
    return data;
}

// Replay is looked at first, and when it is set the record option is not used. With neither set
// this succeeds and leaves the session idle, so the other calls do nothing but pass values
// through.
bool ReplaySession::Begin(Options& options, std::string& error) {
    if (!options.replay.empty()) {
        std::optional<ReplayData> data = ReplayFile::Read(options.replay, error);
        if (!data) {
            error = "--replay: " + error;
            return false;
        }
        // Giving the seed is allowed when it equals the recorded one.
        if (options.seed && *options.seed != data->seed) {
            error = "--replay: the file holds seed " + std::to_string(data->seed) + "; leave out --seed";
            return false;
        }
        if (!UseReplayFolder(data->save, error)) return false;
        kind_ = Kind::Replay;
        data_ = std::move(*data);
        options.seed = data_.seed;
        options.platform = data_.platform;
        options.build = data_.build;
        options.autoplay = false;  // the pilot's touches are in the file
        options.pilotSkill = data_.pilotSkill;
        // A frame budget can shorten a replay but not extend it: for a recording of 600 frames,
        // asking for 100 runs 100 and asking for 900 runs 600.
        options.frames = options.frames ? std::min(*options.frames, data_.frames) : data_.frames;
        paced_ = !options.headless;
        // Hands the events away; the steps, the frame count and the screen size stay in data_ for
        // SetScreen and FrameStep.
        InputRecording::StartPlayback(std::move(data_.events));
        return true;
    }
    // Whether the file can be written was said before the data folder was made, as for every output.
    if (options.record.empty()) return true;
    // A missing save and an unreadable one are kept apart. Without a save the recording stores an
    // empty text, but an unreadable one stops it, since its replay would start from a different
    // state than the session did.
    std::optional<std::string> save;
    if (FileSystem::Exists(SaveGameController::SaveFilePath())) {
        save = FileSystem::ReadAllText(SaveGameController::SaveFilePath(), ReplayFile::kMaxSaveBytes);
        if (!save) {
            error = "--record: cannot keep the save file '" + SaveGameController::SaveFilePath() +
                    "' (unreadable, or over 1 MiB)";
            return false;
        }
    }
    kind_ = Kind::Record;
    path_ = options.record;
    data_.save = save.value_or(std::string());
    // A recording must know its seed before the first draw.
    if (!options.seed) options.seed = std::random_device{}();
    data_.gameVersion = Application::version();
    data_.seed = *options.seed;
    data_.platform = options.platform;
    data_.build = options.build;
    if (options.autoplay) data_.pilotSkill = options.pilotSkill;
    InputRecording::StartRecording();
    return true;
}

void ReplaySession::SetScreen(int pixelWidth, int pixelHeight, float pixelsPerWindowUnit) {
    // Only the pixel size is compared in a replay; a different pixelsPerWindowUnit gives no
    // warning. A mismatch does not stop the playback.
    if (kind_ == Kind::Record) {
        data_.screenWidth = pixelWidth;
        data_.screenHeight = pixelHeight;
        data_.pixelsPerWindowUnit = pixelsPerWindowUnit;
    } else if (kind_ == Kind::Replay && (pixelWidth != data_.screenWidth || pixelHeight != data_.screenHeight)) {
        PlatformLog::Write(PlatformLog::Type::Warning, "the replay was recorded on a " + std::to_string(data_.screenWidth) + "x" +
                                                           std::to_string(data_.screenHeight) + " screen, this one is " +
                                                           std::to_string(pixelWidth) + "x" + std::to_string(pixelHeight) +
                                                           ": touches may land elsewhere");
    }
}

// Call it once per frame, counting up from 1: the step index only advances and the pacing adds up
// the steps already played.
float ReplaySession::FrameStep(std::uint64_t frame, float dt) {
    if (kind_ == Kind::Record && !recordingFull_) {
        // Checked before this frame's input arrives, so what is kept ends cleanly at the last frame.
        const std::size_t worst = kMaxHeaderBytes + data_.save.size() + (data_.steps.size() + 1) * kStepBytes +
                                  (InputRecording::recorded().size() + 1) * kMaxEventBytes;
        if (worst > recordingLimit_ || frame > ReplayFile::kMaxFrames) {
            recordingFull_ = true;
            // If even the first frame doesn't fit, this is 0 and Finish writes no file. Later
            // frames skip this block and just get dt back.
            data_.frames = frame - 1;
            InputRecording::Stop();
            PlatformLog::Write(PlatformLog::Type::Warning, "the recording is full; it ends at frame " +
                                                               std::to_string(data_.frames) + " while the game goes on");
            return dt;
        }
        // Only changes are stored: 1/60 for frames 1 to 299 and 1/30 from 300 give two entries, at
        // 1 and 300. The comparison is exact on purpose, because a replay must get the very same
        // value.
        if (data_.steps.empty() || data_.steps.back().dt != dt) data_.steps.push_back({frame, dt});
        return dt;
    }
    if (kind_ != Kind::Replay) return dt;
    while (step_ + 1 < data_.steps.size() && data_.steps[step_ + 1].frame <= frame) ++step_;
    // step_ now points at the last entry that starts at or before this frame. With entries at 1
    // and 300, frame 299 still uses the first and frame 300 the second; past the last entry, its
    // step goes on.
    const float step = data_.steps[step_].dt;
    if (paced_) {
        // In a window the replay keeps the recorded pace rather than racing through it.
        if (frame == 1) start_ = std::chrono::steady_clock::now();
        // The deadline counts from the start, not from the previous frame, so small delays don't
        // add up and a late frame doesn't wait. At a steady 1/60, frame 1 starts at once and frame
        // 3 waits until 2/60 of a second after the start.
        std::this_thread::sleep_until(start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                   std::chrono::duration<double>(playedSeconds_)));
        playedSeconds_ += step;
    }
    return step;
}

namespace {
constexpr std::string_view kReplayFolderPrefix = "bladespire-replay-";

/// Removes the temporary folders of replays that were killed before they could remove their own:
/// ours by name (mkdtemp's six characters after the prefix) and by owner, real folders (not
/// links), and only when nothing holds their lock. A folder that never got its lock (killed in the
/// moment between making it and locking it) goes once it is an hour old.
void RemoveStaleReplayFolders(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // If the folder can't be opened, the iterator starts at its end and nothing is removed.
    for (const fs::directory_entry& entry : fs::directory_iterator(root, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() != kReplayFolderPrefix.size() + 6 || !name.starts_with(kReplayFolderPrefix)) continue;
        struct stat st {};
        // lstat looks at the entry itself, so a link to a folder is seen as a link and skipped
        // instead of leading the removal elsewhere.
        if (lstat(entry.path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid()) continue;
        const std::string folder = entry.path().string();
        std::string busy;
        if (FileSystem::Exists(folder + "/.lock")) {
            const FolderLock lock = FolderLock::Acquire(folder, &busy);
            if (lock.held()) fs::remove_all(entry.path(), ec);  // still locked by us while it goes
        } else if (std::time(nullptr) - st.st_mtime > 3600) {
            fs::remove_all(entry.path(), ec);
        }
    }
}
}  // namespace

bool ReplaySession::UseReplayFolder(const std::string& save, std::string& error) {
    std::error_code ec;
    const std::filesystem::path root = std::filesystem::temp_directory_path(ec);
    // Runs before this replay makes its own folder, so it can't come across that one.
    if (!ec) RemoveStaleReplayFolders(root);
    // mkdtemp replaces the six X characters in this string with a unique ending and creates the
    // folder, so afterwards the pattern is the real path.
    std::string pattern = (root / (std::string(kReplayFolderPrefix) + "XXXXXX")).string();
    if (ec || mkdtemp(pattern.data()) == nullptr) {
        error = "--replay: cannot make a temporary data folder";
        return false;
    }
    // Set before the save is written, so that the destructor removes the folder even when that
    // write fails. The data path also has to move first, because the save's path is asked for
    // afterwards and must point into the new folder.
    replayFolder_ = pattern;
    Application::SetPersistentDataPath(replayFolder_);
    if (!save.empty() && !FileSystem::WriteAllTextAtomic(SaveGameController::SaveFilePath(), save)) {
        error = "--replay: cannot write the recorded save into " + replayFolder_;
        return false;
    }
    return true;
}

// Removal sits here rather than in Finish, so the folder also goes when Begin fails or the program
// returns early. A failed removal is ignored; RemoveStaleReplayFolders can pick the folder up at a
// later replay.
ReplaySession::~ReplaySession() {
    if (replayFolder_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(replayFolder_, ec);
}

bool ReplaySession::Finish(std::uint64_t framesRun, std::string& error) {
    if (kind_ == Kind::Replay) InputRecording::Stop();
    if (kind_ != Kind::Record) return true;
    InputRecording::Stop();
    // A recording that filled up keeps the frame count FrameStep gave it, since the input stopped
    // there too.
    if (!recordingFull_) data_.frames = framesRun;
    // With no frames there is nothing to play back, and Decode refuses a frame count of 0, so no
    // file is written and this counts as success.
    if (data_.frames == 0) return true;
    data_.events = InputRecording::recorded();
    if (!ReplayFile::Write(path_, data_, error)) {
        error = "--record: " + error;
        return false;
    }
    return true;
}

}  // namespace bs::app
