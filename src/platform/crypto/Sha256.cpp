/*
 * Wraps OpenSSL's one-call SHA-256 digest and its rendering as text; Compute does the hashing, and
 * HexDigest chains it with ToHex.
 */
#include "platform/crypto/Sha256.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace bs {

Sha256::Digest Sha256::Compute(std::string_view bytes) {
    Digest digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1 ||
        length != digest.size()) {
        // Only a broken crypto library gets here; a made-up digest would silently break saves.
        throw std::runtime_error("SHA-256 is not available");
    }
    return digest;
}

std::string Sha256::ToHex(const Digest& digest) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex(digest.size() * 2, '0');
    for (std::size_t i = 0; i < digest.size(); ++i) {
        // The high four bits come first, so the byte 0xA7 becomes "a7"; two digits per byte make
        // 64 for the 32-byte digest.
        hex[2 * i] = kHex[digest[i] >> 4];
        hex[2 * i + 1] = kHex[digest[i] & 0x0F];
    }
    return hex;
}

std::string Sha256::HexDigest(std::string_view bytes) { return ToHex(Compute(bytes)); }

}  // namespace bs
