/*
 * Wraps OpenSSL's block coder for whole strings. Encode sizes the buffer and trims it to the
 * length reported; Decode checks length, padding and alphabet itself before handing the text over,
 * then cuts off the bytes that padding stood for.
 */
#include "platform/crypto/Base64.h"

#include <openssl/evp.h>

#include <limits>

namespace bs {
namespace {
bool IsAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}
}  // namespace

std::string Base64::Encode(std::string_view bytes) {
    if (bytes.empty()) return {};
    // Four characters per started group of three bytes, plus one for the terminating NUL that
    // EVP_EncodeBlock writes.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    if (text.empty()) return std::string();
    // EVP_DecodeBlock accepts blanks and ignores padding rules, so the text is checked first.
    if (text.size() % 4 != 0 || text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return std::nullopt;
    }
    std::size_t padding = 0;
    if (text.back() == '=') ++padding;
    if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
    // Only the counted padding is exempt, so an '=' anywhere else fails the alphabet test.
    for (std::size_t i = 0; i < text.size() - padding; ++i) {
        if (!IsAlphabet(text[i])) return std::nullopt;
    }
    std::string out(text.size() / 4 * 3, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    // The decoder counts padding as zero bytes: "TQ==" reports 3, less 2 leaves the single byte
    // "M".
    out.resize(static_cast<std::size_t>(n) - padding);
    return out;
}

}  // namespace bs
