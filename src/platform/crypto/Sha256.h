#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace bs {

/// SHA-256 of a byte string (OpenSSL EVP). Safe to call from any thread.
class Sha256 {
public:
    using Digest = std::array<std::uint8_t, 32>;
    static Digest Compute(std::string_view bytes);
    /// 64 lowercase hexadecimal digits, first byte first.
    static std::string HexDigest(std::string_view bytes);
    /// The same into `into`, whose room is kept: a digest taken again and again allocates once.
    static void HexDigest(std::string_view bytes, std::string& into);
    static std::string ToHex(const Digest& digest);
    static void ToHex(const Digest& digest, std::string& into);
};

}  // namespace bs
