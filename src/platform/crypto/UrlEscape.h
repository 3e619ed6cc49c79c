#pragma once

#include <string>
#include <string_view>

namespace bs {

/// Percent-escapes every byte but ASCII letters, digits and "-_.~", with lower-case hexadecimal
/// digits ("+" becomes %2b, "/" %2f, "=" %3d), so a Base64 text survives as one query value.
std::string UrlEscape(std::string_view text);

}  // namespace bs
