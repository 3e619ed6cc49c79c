#include "platform/crypto/Base64.h"
#include "platform/crypto/Rijndael256.h"
#include "platform/crypto/UrlEscape.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace bs {
namespace {

struct Vector {
    std::string key, ivBase64, plain, cipherHex, cipherBase64;
};

// Worked out by two independent implementations that agree; copied here so the suite stands alone.
std::vector<Vector> LoadVectors() {
    std::ifstream in(BLADESPIRE_SOURCE_DIR "/tests/platform/crypto/rijndael256-cbc-zero-padding.tsv");
    std::vector<Vector> vectors;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        Vector v;
        std::getline(fields, v.key, '\t');
        std::getline(fields, v.ivBase64, '\t');
        std::getline(fields, v.plain, '\t');
        std::getline(fields, v.cipherHex, '\t');
        std::getline(fields, v.cipherBase64, '\t');
        vectors.push_back(v);
    }
    return vectors;
}

std::string Hex(const std::string& bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (char c : bytes) {
        out.push_back(kHex[static_cast<unsigned char>(c) >> 4]);
        out.push_back(kHex[static_cast<unsigned char>(c) & 0x0f]);
    }
    return out;
}

std::string Encrypt(const std::string& key, const std::string& ivBase64, const std::string& plain) {
    const auto cipher = Rijndael256::Create(key);
    const auto iv = Base64::Decode(ivBase64);
    if (!cipher || !iv) return "refused";
    return cipher->EncryptCbcZeroPadding(plain, *iv).value_or("refused");
}

TEST(Rijndael256Test, MatchesTheSharedVectors) {
    const std::vector<Vector> vectors = LoadVectors();
    ASSERT_EQ(vectors.size(), 3u);  // a fixture that failed to load must not pass as empty
    for (const Vector& v : vectors) {
        SCOPED_TRACE(v.plain);
        const std::string cipher = Encrypt(v.key, v.ivBase64, v.plain);
        EXPECT_EQ(Hex(cipher), v.cipherHex);
        EXPECT_EQ(Base64::Encode(cipher), v.cipherBase64);
    }
}

// The vectors hold 26-, 32- and 65-byte texts. CBC makes each cipher block depend only on the
// blocks before it, so the 65-byte vector also pins the 33- and 64-byte cases down block by block,
// and zero padding makes a 31-byte text the same as that text with one zero byte added.
TEST(Rijndael256Test, LengthsAroundTheBlockFollowZeroPadding) {
    const std::vector<Vector> vectors = LoadVectors();
    ASSERT_EQ(vectors.size(), 3u);
    const Vector& r65 = vectors[2];
    ASSERT_EQ(r65.plain.size(), 65u);
    const std::string full = Encrypt(r65.key, r65.ivBase64, r65.plain);

    struct Case {
        std::size_t length;
        std::size_t cipherLength;
    };
    for (const Case c : {Case{31, 32}, Case{32, 32}, Case{33, 64}, Case{64, 64}, Case{65, 96}}) {
        SCOPED_TRACE(c.length);
        const std::string plain = r65.plain.substr(0, c.length);
        const std::string cipher = Encrypt(r65.key, r65.ivBase64, plain);
        ASSERT_EQ(cipher.size(), c.cipherLength);
        // Every whole block of the text agrees with the long vector's.
        const std::size_t whole = c.length / 32 * 32;
        EXPECT_EQ(cipher.substr(0, whole), full.substr(0, whole));
        // The short last block is the text with zero bytes, not some other filler.
        const std::string padded = plain + std::string(c.cipherLength - c.length, '\0');
        EXPECT_EQ(Encrypt(r65.key, r65.ivBase64, padded), cipher);
        // And it comes back.
        const auto back = Rijndael256::Create(r65.key)->DecryptCbcZeroPadding(cipher, *Base64::Decode(r65.ivBase64));
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, padded);
    }
    EXPECT_EQ(Encrypt(r65.key, r65.ivBase64, ""), "");
}

TEST(Rijndael256Test, RefusesKeysAndIvsOfTheWrongSize) {
    EXPECT_FALSE(Rijndael256::Create(std::string(31, 'k')));
    EXPECT_FALSE(Rijndael256::Create(std::string(33, 'k')));
    EXPECT_FALSE(Rijndael256::Create(""));
    const auto cipher = Rijndael256::Create(std::string(32, 'k'));
    ASSERT_TRUE(cipher);
    EXPECT_FALSE(cipher->EncryptCbcZeroPadding("text", std::string(16, 'i')));  // an AES-sized IV
    EXPECT_FALSE(cipher->DecryptCbcZeroPadding(std::string(33, 'c'), std::string(32, 'i')));
}

TEST(UrlEscapeTest, EscapesBase64AndEverythingOutsideTheUnreservedSet) {
    EXPECT_EQ(UrlEscape("tSC5OkX/tQpA+ps9="), "tSC5OkX%2ftQpA%2bps9%3d");
    EXPECT_EQ(UrlEscape("a b&c?d#e%"), "a%20b%26c%3fd%23e%25");
    EXPECT_EQ(UrlEscape("-_.~AZaz09"), "-_.~AZaz09");
    EXPECT_EQ(UrlEscape("\xc3\xa9"), "%c3%a9");  // UTF-8 bytes one by one
    EXPECT_EQ(UrlEscape(""), "");
}

}  // namespace
}  // namespace bs
