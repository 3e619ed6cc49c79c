/*
 * Checks the save-file writer by comparison: the direct writer and nlohmann's JSON tree serialise
 * the same record, and the two texts must match byte for byte. Both tests start from a fresh
 * record, alter some members and hand it to ExpectWrittenAlike, which compares the form with its
 * digest and the form without. One test walks a table of chosen edge cases, the other 3000
 * pseudo-random records. A single string is passed along from record to record, so leftovers of an
 * earlier record would show as a mismatch.
 */
#include "progress/SaveGameFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace bs {
namespace {

// The direct writer must give the bytes nlohmann's dump of the tree gives (the file's format and
// its digest depend on every byte), for any record the game could hold, not only sane ones.
void ExpectWrittenAlike(const SaveGameData& record, std::string& reused, const std::string& what) {
    EXPECT_EQ(SaveGameFile::Serialise(record), SaveGameFile::SerialiseThroughJsonTree(record, true)) << what;
    // The string still holds the previous record's text here, so the writer has to replace it and
    // not append to it.
    SaveGameFile::SerialiseWithoutDigest(record, reused);
    EXPECT_EQ(reused, SaveGameFile::SerialiseThroughJsonTree(record, false)) << what;
}

struct Case {
    const char* what;
    std::function<void(SaveGameData&)> change;
};

TEST(SaveGameWriterTest, WritesTheBytesOfTheJsonTreeForAwkwardRecords) {
    using F = std::numeric_limits<float>;
    using I32 = std::numeric_limits<std::int32_t>;
    using I64 = std::numeric_limits<std::int64_t>;
    // The inner lambda captures by value because it is stored in the table and runs long after a,
    // b and c have gone out of scope.
    const auto floats = [](float a, float b, float c) {
        return [=](SaveGameData& r) {
            r.AlphaModifier = a;
            r.BackgroundMusicVolume = b;
            r.SoundEffectsVolume = c;
        };
    };
    // Only the first and third texts can be absent; the middle member is a plain string, so its
    // nearest case is the empty one.
    const auto texts = [](std::optional<std::string> version, std::string timeLeft, std::optional<std::string> hash) {
        return [=](SaveGameData& r) {
            r.Version = version;
            r.AdsTemporarilyDisabledTimeLeft = timeLeft;
            r.HashOfContents = hash;
        };
    };
    // The comparison is of text, so even NaN, which is unequal to itself, can be a case. The
    // control-character text is built with an explicit length of 3, since a plain literal would
    // end at its leading NUL.
    const std::vector<Case> cases = {
        {"a new record", [](SaveGameData&) {}},
        {"tenths and fifths", floats(0.1f, 0.2f, 0.3f)},
        {"small", floats(1e-05f, 0.0001f, 0.001f)},
        {"zero and negative zero", floats(-0.0f, 0.0f, -0.0f)},
        {"whole numbers", floats(1.0f, -1.0f, 100.0f)},
        {"huge", floats(F::max(), F::lowest(), 1e15f)},
        {"beyond the fixed notation", floats(1e16f, 1e17f, 123456789.0f)},
        {"tiny", floats(F::min(), F::denorm_min(), 1e-38f)},
        {"not finite", floats(F::quiet_NaN(), F::infinity(), -F::infinity())},
        {"thirds", floats(1.0f / 3, 2.0f / 3, 0.55f)},
        {"integer extremes",
         [](SaveGameData& r) {
             // The minimum, -2147483648, has no positive counterpart in 32 bits, so a writer that
             // negates before printing digits would overflow on it.
             r.Score = I32::min();
             r.HighScore = I32::max();
             r.Coin = -1;
             r.UIRateGameNextShowTime = I64::min();
             r.AdsDelayCounter = 0;
             r.GameOverScoreList = {I32::min(), -1, 0, I32::max()};
         }},
        {"the largest time", [](SaveGameData& r) { r.UIRateGameNextShowTime = I64::max(); }},
        {"enumerations outside their range",
         [](SaveGameData& r) {
             r.AgeRangeType = static_cast<decltype(r.AgeRangeType)>(-3);
             r.CurrentMissionType = static_cast<decltype(r.CurrentMissionType)>(999);
         }},
        {"empty lists",
         [](SaveGameData& r) {
             r.GameOverScoreList.clear();
             r.CrossPromotionUsedPidList.clear();
         }},
        {"long lists",
         [](SaveGameData& r) {
             r.GameOverScoreList.assign(300, 7);
             r.CrossPromotionUsedPidList.assign(1, -42);
             r.OwnShopItemArray.fill(true);
             r.MissionCounterArray.fill(I32::min());
         }},
        {"optional members absent", texts(std::nullopt, "", std::nullopt)},
        {"quotes and backslashes", texts("\"1.0\"", "a\\b\\\\c\"", "\\")},
        {"control characters", texts(std::string("\0\x01\x1f", 3), "\b\f\n\r\t\x0b", "\x7f")},
        {"non-ASCII", texts("h\xc3\xa9llo", "\xe2\x9c\x93 \xf0\x9f\x98\x80", "\xef\xbb\xbf")},
        {"broken UTF-8", texts("\xff", "\xe0\x80\xc0", "a\xf0\x9f\x98")},
        {"surrogates and beyond U+10FFFF", texts("\xed\xa0\x80", "\xf4\x90\x80\x80", "\xc3")},
        {"a digest in place", texts("1.2.3", "12/31/2030 11:59:59 PM", std::string(64, 'f'))},
    };
    std::string reused;
    for (const Case& c : cases) {
        // A new record for each case keeps one case's changes out of the next.
        SaveGameData record;
        c.change(record);
        ExpectWrittenAlike(record, reused, c.what);
    }
}

// Random texts and float bit patterns find what a table of chosen cases misses: the escaping and
// the UTF-8 repair must agree with nlohmann's decoder on every byte sequence.
TEST(SaveGameWriterTest, WritesTheBytesOfTheJsonTreeForRandomTextsAndFloats) {
    // The fixed seed repeats the same records on every run of a build, so a reported case number
    // can be reproduced.
    std::mt19937 random(19);
    // Bytes biased to where the rules change: control characters, quote, backslash, the edges of
    // UTF-8's lead and continuation ranges.
    static constexpr char kInteresting[] =
        "\0\x01\x1f \"\\\x7f\x80\x8f\x90\x9f\xa0\xbf\xc0\xc1\xc2\xdf\xe0"
        "\xe1\xec\xed\xee\xef\xf0\xf1\xf3\xf4\xf5\xff";
    const std::string interesting(kInteresting, sizeof kInteresting - 1);  // the NUL in it counts
    // Gives 0 to 9 bytes, each with an even chance of coming from the biased set or from all 256
    // values. Multi-byte sequences therefore turn up whole, cut short and wrongly continued.
    const auto text = [&] {
        std::string s(random() % 10, ' ');
        for (char& c : s) {
            c = random() % 2 ? interesting[random() % interesting.size()] : static_cast<char>(random() % 256);
        }
        return s;
    };
    // Copies 32 random bits into a float, which reaches NaNs, infinities and denormals that
    // arithmetic on random numbers would hardly produce.
    const auto anyFloat = [&] {
        const std::uint32_t bits = random();
        float f = 0;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    };
    std::string reused;
    for (int i = 0; i < 3000; ++i) {
        SaveGameData record;
        record.Version = text();
        record.AdsTemporarilyDisabledTimeLeft = text();
        record.HashOfContents = text();
        record.CreditedPurchaseList.assign(random() % 3, text());
        record.AlphaModifier = anyFloat();
        record.BackgroundMusicVolume = anyFloat();
        // Setting the lowest bit keeps the divisor from being zero. The quotients lie mostly near
        // everyday sizes, unlike the bit patterns above, which spread over the whole exponent
        // range.
        record.SoundEffectsVolume = static_cast<float>(random()) / static_cast<float>(random() | 1);
        ExpectWrittenAlike(record, reused, "case " + std::to_string(i));
        // EXPECT does not end the test, so without this one fault could be printed for thousands
        // of records.
        if (HasFailure()) break;
    }
}

}  // namespace
}  // namespace bs
