#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bs {

/// Rijndael with a 256-bit block and a 256-bit key (14 rounds), in CBC mode with zero padding.
/// Not AES: AES fixes the block at 128 bits, and the banner feed's server reads 256-bit blocks.
/// No library we may use offers this block size, so it is written here from the cipher's
/// definition. Safe to call from any thread.
class Rijndael256 {
public:
    static constexpr std::size_t kBlockBytes = 32;
    static constexpr std::size_t kKeyBytes = 32;
    using Block = std::array<std::uint8_t, kBlockBytes>;

    /// Refuses (nothing) a key or initialisation vector that is not exactly 32 bytes.
    static std::optional<Rijndael256> Create(std::string_view key);

    /// The plain bytes filled with zero bytes up to the next multiple of 32 (nothing added when
    /// the length already is one; an empty input gives an empty output), enciphered in CBC mode.
    /// Nothing when `iv` is not 32 bytes.
    std::optional<std::string> EncryptCbcZeroPadding(std::string_view plain, std::string_view iv) const;
    /// The inverse, zero padding included (the padding cannot be told from trailing zero bytes
    /// of the text, so it stays). Nothing when `iv` is not 32 bytes or the length is not a
    /// multiple of 32.
    std::optional<std::string> DecryptCbcZeroPadding(std::string_view cipher, std::string_view iv) const;

    Block EncryptBlock(const Block& in) const;
    Block DecryptBlock(const Block& in) const;

private:
    static constexpr int kRounds = 14;
    static constexpr int kColumns = 8;
    Rijndael256() = default;
    // One 32-byte round key per round, plus the initial whitening key.
    std::array<Block, kRounds + 1> roundKeys_{};
};

}  // namespace bs
