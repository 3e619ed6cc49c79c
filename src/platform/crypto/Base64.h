#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace bs {

/// Standard Base64 (RFC 4648 alphabet, with padding).
class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    /// Nothing for text that is not canonical Base64 (wrong length, characters or padding).
    static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace bs
