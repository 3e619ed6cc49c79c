#include "platform/net/ImageSize.h"

#include <cstdint>

namespace bs {
namespace {

std::uint32_t Byte(std::string_view b, std::size_t i) { return static_cast<unsigned char>(b[i]); }
std::uint32_t BigEndian16(std::string_view b, std::size_t i) { return Byte(b, i) << 8 | Byte(b, i + 1); }
std::uint32_t BigEndian32(std::string_view b, std::size_t i) { return BigEndian16(b, i) << 16 | BigEndian16(b, i + 2); }
std::uint32_t LittleEndian16(std::string_view b, std::size_t i) { return Byte(b, i) | Byte(b, i + 1) << 8; }

std::optional<ImageSize> Checked(std::uint32_t width, std::uint32_t height) {
    // A size that does not even fit an int is as good as a lie.
    if (width > 0x7fffffffu || height > 0x7fffffffu) return ImageSize{0x7fffffff, 0x7fffffff};
    return ImageSize{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<ImageSize> Png(std::string_view b) {
    // Signature, then the IHDR chunk must come first: length, type, width, height.
    static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    if (b.size() < 24 || b.substr(0, 8) != kSignature || b.substr(12, 4) != "IHDR") return std::nullopt;
    return Checked(BigEndian32(b, 16), BigEndian32(b, 20));
}

std::optional<ImageSize> Gif(std::string_view b) {
    if (b.size() < 10 || (b.substr(0, 6) != "GIF87a" && b.substr(0, 6) != "GIF89a")) return std::nullopt;
    return Checked(LittleEndian16(b, 6), LittleEndian16(b, 8));
}

std::optional<ImageSize> Jpeg(std::string_view b) {
    if (b.size() < 4 || Byte(b, 0) != 0xFF || Byte(b, 1) != 0xD8) return std::nullopt;
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (Byte(b, at) != 0xFF) return std::nullopt;
        const std::uint32_t marker = Byte(b, at + 1);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // markers without a length
            at += 2;
            continue;
        }
        const std::uint32_t length = BigEndian16(b, at + 2);
        if (length < 2) return std::nullopt;
        // Start-of-frame markers carry the size; C4 (tables), C8 and CC are not frames.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            if (at + 9 > b.size()) return std::nullopt;
            return Checked(BigEndian16(b, at + 7), BigEndian16(b, at + 5));
        }
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<ImageSize> ReadImageSize(std::string_view bytes) {
    if (auto size = Png(bytes)) return size;
    if (auto size = Gif(bytes)) return size;
    return Jpeg(bytes);
}

}  // namespace bs
