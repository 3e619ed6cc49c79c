#pragma once

#include <cstdint>
#include <locale>
#include <string>

namespace bs {

/// The device's number formatting: the process locale (from LANG / LC_ALL). Where that is the
/// plain C locale, which has no digit grouping, English grouping is used, as players expect
/// "1,234" rather than "1234".
class Culture {
public:
    /// The whole number with the culture's digit-group separators and no decimals.
    static std::string FormatGroupedInteger(std::int64_t number);
    static const std::locale& current();
    /// Tests pin a culture; a locale that cannot be made is no change.
    static void SetCurrent(const std::locale& locale);
    /// Back to the process locale.
    static void ResetToProcessLocale();
};

}  // namespace bs
