/*
 * Implements a 32-byte block cipher and its CBC chaining. Create expands a key into fifteen round
 * keys, and the block methods then run a local copy of the state through the substitution, row,
 * column and key steps of each round. The CBC methods cut the text into blocks and link each one
 * to the ciphertext block before it. The lookup tables are constants and the cipher methods are
 * const, so calls share nothing that changes.
 */
#include "platform/crypto/Rijndael256.h"

namespace bs {
namespace {

using Block = Rijndael256::Block;

// Multiplies by 2 in GF(2^8). When the top bit is shifted out, 0x1b folds the result back into
// eight bits: 0x57 gives 0xae, and 0xae gives 0x15c, cut to 0x5c, then 0x47.
constexpr std::uint8_t Xtime(std::uint8_t b) { return static_cast<std::uint8_t>((b << 1) ^ ((b & 0x80) != 0 ? 0x1b : 0x00)); }

// Shift-and-add multiplication in which adding is XOR: a doubles at each step and is added in
// where b has a set bit. Mul(0x57, 3) is 0x57 ^ 0xae = 0xf9.
constexpr std::uint8_t Mul(std::uint8_t a, std::uint8_t b) {
    std::uint8_t product = 0;
    while (b != 0) {
        if ((b & 1) != 0) product ^= a;
        a = Xtime(a);
        b >>= 1;
    }
    return product;
}

// The S-box from its definition (multiplicative inverse in GF(2^8), then the affine map), built
// at compile time so there is no table of 256 magic numbers to mistype.
struct Boxes {
    std::array<std::uint8_t, 256> forward{};
    std::array<std::uint8_t, 256> inverse{};
    constexpr Boxes() {
        // 3 generates the field's multiplicative group: walking its powers gives the logarithms,
        // and the inverse of 3^k is 3^(255-k).
        std::array<std::uint8_t, 256> power{};
        std::array<int, 256> log{};
        std::uint8_t p = 1;
        for (int k = 0; k < 255; ++k) {
            power[static_cast<std::size_t>(k)] = p;
            log[p] = k;
            // p ^ Xtime(p) is p times 3, so p runs 1, 3, 5, 15 and on through all 255 non-zero
            // values.
            p = static_cast<std::uint8_t>(p ^ Xtime(p));
        }
        for (int x = 0; x < 256; ++x) {
            // Zero has no inverse and is mapped to itself. The % 255 matters for x = 1, whose
            // logarithm is 0: it turns index 255, which the loop above never fills, into index 0,
            // where power holds 1.
            const std::uint8_t inv = x == 0 ? 0 : power[static_cast<std::size_t>((255 - log[static_cast<std::size_t>(x)]) % 255)];
            std::uint8_t s = inv;
            for (int shift = 1; shift <= 4; ++shift) {
                // The two shifts together rotate inv left by shift bits, and the cast drops what
                // runs past eight bits. For x = 1 the rotations give 1 ^ 2 ^ 4 ^ 8 ^ 16 = 0x1f,
                // and 0x63 makes it 0x7c.
                s ^= static_cast<std::uint8_t>((inv << shift) | (inv >> (8 - shift)));
            }
            s ^= 0x63;
            forward[static_cast<std::size_t>(x)] = s;
            inverse[s] = static_cast<std::uint8_t>(x);
        }
    }
};
constexpr Boxes kBoxes{};

// The state is column-major, as the cipher lays it out: byte r + 4c is row r of column c.
// With eight columns the rows shift by 1, 3 and 4 (not the 1, 2, 3 of the 128-bit block).
constexpr std::array<int, 4> kRowShift{0, 1, 3, 4};
// Used by the free functions here. Inside the methods of Rijndael256 the class's own kColumns
// hides it, so the two must stay equal.
constexpr int kColumns = 8;

void SubBytes(Block& s, const std::array<std::uint8_t, 256>& box) {
    for (auto& b : s) b = box[b];
}

void ShiftRows(Block& s, bool inverse) {
    for (int row = 1; row < 4; ++row) {
        // The row is gathered in a copy first, because writing in place would overwrite bytes that
        // later columns still have to read.
        std::array<std::uint8_t, kColumns> line{};
        for (int c = 0; c < kColumns; ++c) {
            // Adding kColumns before the remainder keeps the index from going negative: undoing
            // row 1, column 0 reads (0 - 1 + 8) % 8 = 7.
            const int from = inverse ? (c - kRowShift[row] + kColumns) % kColumns : (c + kRowShift[row]) % kColumns;
            line[static_cast<std::size_t>(c)] = s[static_cast<std::size_t>(row + 4 * from)];
        }
        for (int c = 0; c < kColumns; ++c) s[static_cast<std::size_t>(row + 4 * c)] = line[static_cast<std::size_t>(c)];
    }
}

// Multiplies each column by a matrix whose rows are rotations of m; the inverse set of factors
// undoes the forward one. Forward, the column 1, 0, 0, 0 becomes 2, 1, 1, 3.
void MixColumns(Block& s, bool inverse) {
    const std::array<std::uint8_t, 4> m = inverse ? std::array<std::uint8_t, 4>{14, 11, 13, 9}
                                                  : std::array<std::uint8_t, 4>{2, 3, 1, 1};
    for (int c = 0; c < kColumns; ++c) {
        std::uint8_t* col = &s[static_cast<std::size_t>(4 * c)];
        const std::array<std::uint8_t, 4> a{col[0], col[1], col[2], col[3]};
        for (int r = 0; r < 4; ++r) {
            col[r] = static_cast<std::uint8_t>(Mul(a[static_cast<std::size_t>(r)], m[0]) ^
                                               Mul(a[static_cast<std::size_t>((r + 1) % 4)], m[1]) ^
                                               Mul(a[static_cast<std::size_t>((r + 2) % 4)], m[2]) ^
                                               Mul(a[static_cast<std::size_t>((r + 3) % 4)], m[3]));
        }
    }
}

// XOR undoes itself, so the same call serves both directions, and the CBC methods use it to mix in
// the chaining block as well.
void AddRoundKey(Block& s, const Block& k) {
    for (std::size_t i = 0; i < s.size(); ++i) s[i] ^= k[i];
}

// Bytes past the 32nd are ignored and missing ones stay zero, which is where the zero padding
// comes from.
Block ToBlock(std::string_view bytes) {
    Block b{};
    for (std::size_t i = 0; i < b.size() && i < bytes.size(); ++i) b[i] = static_cast<std::uint8_t>(bytes[i]);
    return b;
}

void Append(std::string& out, const Block& b) {
    for (std::uint8_t byte : b) out.push_back(static_cast<char>(byte));
}

}  // namespace

std::optional<Rijndael256> Rijndael256::Create(std::string_view key) {
    if (key.size() != kKeyBytes) return std::nullopt;
    Rijndael256 cipher;
    // Key expansion with Nk = 8 words: every eighth word takes the rotation, S-box and round
    // constant, and the word four after it the S-box alone.
    constexpr int kWords = kColumns * (kRounds + 1);
    // 120 words of four bytes: eight for each of the fifteen round keys. The first eight are the
    // key itself.
    std::array<std::array<std::uint8_t, 4>, kWords> w{};
    for (int i = 0; i < 8; ++i) {
        for (int j = 0; j < 4; ++j)
            w[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(
                key[static_cast<std::size_t>(4 * i + j)]);
    }
    std::uint8_t rcon = 1;
    for (int i = 8; i < kWords; ++i) {
        std::array<std::uint8_t, 4> t = w[static_cast<std::size_t>(i - 1)];
        if (i % 8 == 0) {
            t = {kBoxes.forward[t[1]], kBoxes.forward[t[2]], kBoxes.forward[t[3]], kBoxes.forward[t[0]]};
            t[0] ^= rcon;
            // The constant doubles in the field, not as a plain integer: fourteen are needed, and
            // the ninth, at word 72, is already 0x1b after 0x80.
            rcon = Xtime(rcon);
        } else if (i % 8 == 4) {
            for (auto& b : t) b = kBoxes.forward[b];
        }
        for (int j = 0; j < 4; ++j) {
            // Each new word builds on the one eight places back, so the words must be made in
            // rising order.
            w[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(
                w[static_cast<std::size_t>(i - 8)][static_cast<std::size_t>(j)] ^ t[static_cast<std::size_t>(j)]);
        }
    }
    for (int round = 0; round <= kRounds; ++round) {
        for (int c = 0; c < kColumns; ++c) {
            for (int j = 0; j < 4; ++j) {
                cipher.roundKeys_[static_cast<std::size_t>(round)][static_cast<std::size_t>(4 * c + j)] =
                    w[static_cast<std::size_t>(round * kColumns + c)][static_cast<std::size_t>(j)];
            }
        }
    }
    return cipher;
}

Rijndael256::Block Rijndael256::EncryptBlock(const Block& in) const {
    Block s = in;
    AddRoundKey(s, roundKeys_[0]);
    for (int round = 1; round <= kRounds; ++round) {
        SubBytes(s, kBoxes.forward);
        ShiftRows(s, false);
        // The last round has no column mixing, and DecryptBlock relies on that when it starts
        // without undoing any.
        if (round != kRounds) MixColumns(s, false);
        AddRoundKey(s, roundKeys_[static_cast<std::size_t>(round)]);
    }
    return s;
}

Rijndael256::Block Rijndael256::DecryptBlock(const Block& in) const {
    Block s = in;
    AddRoundKey(s, roundKeys_[kRounds]);
    // Walks the rounds backwards. Each pass undoes the row shift and substitution of round + 1,
    // then the key and column mixing of round itself; key 0 was added before any mixing, so
    // nothing is unmixed there.
    for (int round = kRounds - 1; round >= 0; --round) {
        ShiftRows(s, true);
        SubBytes(s, kBoxes.inverse);
        AddRoundKey(s, roundKeys_[static_cast<std::size_t>(round)]);
        if (round != 0) MixColumns(s, true);
    }
    return s;
}

std::optional<std::string> Rijndael256::EncryptCbcZeroPadding(std::string_view plain, std::string_view iv) const {
    if (iv.size() != kBlockBytes) return std::nullopt;
    std::string out;
    // Rounds the length up to whole blocks, so 33 bytes reserve 64.
    out.reserve((plain.size() + kBlockBytes - 1) / kBlockBytes * kBlockBytes);
    Block chain = ToBlock(iv);
    for (std::size_t at = 0; at < plain.size(); at += kBlockBytes) {
        Block block = ToBlock(plain.substr(at, kBlockBytes));  // a short last block is zero-filled
        AddRoundKey(block, chain);
        chain = EncryptBlock(block);
        Append(out, chain);
    }
    return out;
}

std::optional<std::string> Rijndael256::DecryptCbcZeroPadding(std::string_view cipher, std::string_view iv) const {
    // A partial block has to be refused here, since ToBlock would quietly fill it with zeros.
    if (iv.size() != kBlockBytes || cipher.size() % kBlockBytes != 0) return std::nullopt;
    std::string out;
    out.reserve(cipher.size());
    Block chain = ToBlock(iv);
    for (std::size_t at = 0; at < cipher.size(); at += kBlockBytes) {
        const Block block = ToBlock(cipher.substr(at, kBlockBytes));
        Block plain = DecryptBlock(block);
        AddRoundKey(plain, chain);
        Append(out, plain);
        // The next block was chained to this ciphertext, not to the plain bytes, so the input
        // block is what carries over.
        chain = block;
    }
    return out;
}

}  // namespace bs
