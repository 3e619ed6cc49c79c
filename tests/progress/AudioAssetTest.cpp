/*
 * Checks the loading of the audio table and the clips it names. The shipped table must give every
 * track and effect a mono clip within the expected limits. The error tests then rewrite that table
 * with one edit at a time in a temporary folder, and LoadFrom must throw an AssetError naming both
 * the path and the key. The folder has the same layout as the real one, because clip paths are
 * relative to the JSON file. A last test removes the optional fields and reads their defaults.
 */
#include "platform/app/Application.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioTestFixture.h"
#include "progress/AssetError.h"
#include "progress/AudioAsset.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <sndfile.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace bs {
namespace {

using ::testing::HasSubstr;
using Effect = AudioController::SoundEffectType;
using Music = AudioController::BackgroundMusicType;

TEST(AudioAssetTest, TheShippedAssetNamesEveryTrackAndEffectWithSmallMonoClips) {
    const AudioAsset asset = AudioAsset::LoadFrom(Application::assetsPath() + "/data/audio.json");
    for (int i = 0; i < AudioController::kBackgroundMusicCount; ++i) {
        const auto& clip = asset.BackgroundMusic(static_cast<Music>(i));
        // Has to stop the test, since the lines below go through the pointer.
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->length(), 5.0f) << clip->name();
        EXPECT_EQ(clip->channels(), 1);
    }
    for (int i = 0; i < AudioController::kSoundEffectCount; ++i) {
        const SoundEffectData& data = asset.SoundEffect(static_cast<Effect>(i));
        SCOPED_TRACE(std::string(AudioController::Name(static_cast<Effect>(i))));
        ASSERT_NE(data.AudioClip, nullptr);
        EXPECT_GT(data.AudioClip->length(), 0.02f);
        EXPECT_LT(data.AudioClip->length(), 2.0f);  // an effect that outlasts its moment blocks a player
        EXPECT_EQ(data.AudioClip->channels(), 1);
        EXPECT_EQ(data.AudioClip->frequency(), 22050);
        EXPECT_GT(data.Volume, 0.0f);
        // x is the low end and y the high end. Equal ends are allowed and give a fixed pitch.
        EXPECT_LE(data.PitchRange.x, data.PitchRange.y);
    }
}

class AudioAssetErrorTest : public ::testing::Test {
protected:
    /// The shipped file with one edit: `from` replaced by `to`.
    std::string Edited(const std::string& from, const std::string& to) {
        // Reads the shipped text anew on each call, so edits never pile up although every call
        // writes the same path.
        std::ifstream in(Application::assetsPath() + "/data/audio.json");
        std::ostringstream read;
        read << in.rdbuf();
        std::string text = read.str();
        // Only the first match is replaced. A `from` that occurs in several entries therefore
        // edits the earliest, and the case must expect that entry's name in the message.
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        const std::string path = dir.file("data/audio.json");
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before its path is returned.
        std::ofstream(path) << text;
        return path;
    }
    /// The shipped clips are seen from the edited copy through a link, as from the real file.
    AudioAssetErrorTest() {
        // data and audio must be siblings: the table names its clips as "../audio/...", seen from
        // data. The forged clip sits beside the table and is named without a folder.
        std::filesystem::create_directories(dir.file("data"));
        std::filesystem::create_directory_symlink(Application::assetsPath() + "/audio", dir.file("audio"));
        WriteForgedFlac(dir.file("data/forged.flac"));
    }
    /// A real FLAC clip of 2,000 samples whose header then claims 2^36 - 1 (the most its 36 bits
    /// hold), as a hostile asset would.
    static void WriteForgedFlac(const std::string& path) {
        SF_INFO info{};
        info.samplerate = 22050;
        info.channels = 1;
        info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
        SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
        // ASSERT_NE leaves the function with a plain return, which only a void function allows; a
        // constructor can't use it, so this work is in a helper.
        ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
        const std::vector<short> samples(2000, 100);
        sf_write_short(file, samples.data(), static_cast<sf_count_t>(samples.size()));
        // Closing finishes the file. The header must be patched after this, or the library could
        // still write over it.
        sf_close(file);
        // Opening for both reading and writing keeps the contents; output alone would empty the
        // file.
        std::fstream flac(path, std::ios::in | std::ios::out | std::ios::binary);
        // "fLaC", the block header, then STREAMINFO: the sample count is the low 36 bits of
        // bytes 13 to 17 of the block, that is file bytes 21 to 25.
        char byte21 = 0;
        // The upper half of byte 21 belongs to the field before the count, so the byte is read
        // first and only its low four bits are set. Those 4 bits and the 32 of the next four bytes
        // make 36 ones, 68719476735. The seekp is needed as well: a file stream must be
        // repositioned between reading and writing.
        flac.seekg(21);
        flac.get(byte21);
        flac.seekp(21);
        flac.put(static_cast<char>(byte21 | 0x0F));
        flac.write("\xFF\xFF\xFF\xFF", 4);
    }
    // Declared after the constructor yet built before its body runs, so the folder is there when
    // the constructor fills it.
    test::TempDir dir;
};

TEST_F(AudioAssetErrorTest, ABadFileIsRefusedNamingTheFileAndTheKey) {
    struct Case {
        const char* from;
        const char* to;
        const char* message;
    };
    // The second case both drops a track and adds a stray key, and the stray key is what must be
    // reported. The ButtonClick edit reaches into the next entry's name to pin down the right
    // line, as the same volume and pitch text may occur elsewhere. 1e39 is too big for a float but
    // appears intact in its message, so the range is tested before the value is narrowed.
    const Case cases[] = {
        {"\"DoorLock\":", "\"DoorLocked\":", "unknown key \"DoorLocked\""},
        {"\"BackgroundMusic2\": \"../audio/music_halls.wav\"", "\"Extra\": 1", "unknown key \"Extra\""},
        {"\"Volume\": 0.5,  \"PitchRange\": [0.95, 1.05] },\n    \"MissionComplete\"",
         "\"Volume\": 1.5, \"PitchRange\": [0.95, 1.05] },\n    \"MissionComplete\"", "ButtonClick: key \"Volume\""},
        {"[0.85, 1.15]", "[1.15, 0.85]", "DeathPop: key \"PitchRange\""},
        {"[0.85, 1.2]", "\"high\"", "EnemyHurt: key \"PitchRange\" has the wrong type"},
        {"../audio/spike_trap.wav", "../audio/nowhere.wav", "SpikeTrap: key \"AudioClip\""},
        {"\"Volume\": 0.8,", "\"Volume\": 0.8, \"Pitch\": 2,", "DoorLock: unknown key \"Pitch\""},
        {"\"SoundEffectDictionary\"", "\"Sounds\"", "missing key \"SoundEffectDictionary\""},
        {"[0.95, 1.1]", "[1e39, 1e40]", "MissionClaim: key \"PitchRange\" is 1e+39, outside 0.25 to 4"},
        {"[0.9, 1.1]", "[0.9, 1E555]", "at \"SoundEffectDictionary/GhostDeath/PitchRange/1\": number overflow"},
        {"\"../audio/door_lock.wav\"", "\"forged.flac\"", "DoorLock: key \"AudioClip\": " /* then the clip's own message */},
        {"\"Volume\": 0.8,", "\"Volume\": 0.8, \"Volume\": 0.8,",
         "at \"SoundEffectDictionary/DoorLock\": member \"Volume\" appears twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const std::string path = Edited(c.from, c.to);
        try {
            AudioAsset::LoadFrom(path);
            ADD_FAILURE() << "loaded";
        } catch (const AssetError& e) {
            EXPECT_THAT(e.what(), HasSubstr(path));
            EXPECT_THAT(e.what(), HasSubstr(c.message));
            // For the forged clip the message must also carry the clip's own reason after the key,
            // with the number of samples claimed by the header rather than the 2,000 it holds.
            if (std::string(c.to).find("forged") != std::string::npos) {
                EXPECT_THAT(e.what(), HasSubstr("forged.flac: the header claims 68719476735 samples"));
            }
        }
    }
}

TEST_F(AudioAssetErrorTest, VolumeAndPitchRangeMayBeLeftAtTheirDefaults) {
    // Cuts both optional fields out of the MissionComplete entry and closes it right after the
    // clip's name.
    const std::string path = Edited("mission_complete.wav\", \"Volume\": 0.7,  \"PitchRange\": [1.0, 1.0] }",
                                    "mission_complete.wav\" }");
    const AudioAsset asset = AudioAsset::LoadFrom(path);
    const SoundEffectData& data = asset.SoundEffect(Effect::MissionComplete);
    // The shipped volume is 0.7, so a 1 here can only be the default.
    EXPECT_EQ(data.Volume, 1.0f);
    EXPECT_EQ(data.PitchRange, (Vector2{1.0f, 1.0f}));
}

}  // namespace
}  // namespace bs
