/*
 * Formats whole numbers with one process-wide locale, made on first use and kept until a caller
 * replaces it.
 */
#include "platform/app/Culture.h"

#include <fmt/format.h>

#include <optional>

namespace bs {
namespace {
std::locale ProcessLocale() {
    try {
        return std::locale("");
    } catch (const std::runtime_error&) {
        // LANG names a locale that is not installed: the C library falls back the same way.
        return std::locale::classic();
    }
}
std::optional<std::locale>& Current() {
    static std::optional<std::locale> locale;
    return locale;
}

// Works from the end, so an inserted comma never shifts the positions still to come: 1234567 gets
// one at 4, then at 1. `first` steps over the minus sign, which keeps -123 from becoming -,123.
std::string EnglishGrouping(std::int64_t number) {
    std::string digits = fmt::format("{}", number);
    const std::size_t first = (number < 0) ? 1 : 0;
    for (std::ptrdiff_t i = static_cast<std::ptrdiff_t>(digits.size()) - 3; i > static_cast<std::ptrdiff_t>(first); i -= 3) {
        digits.insert(static_cast<std::size_t>(i), 1, ',');
    }
    return digits;
}
}  // namespace

const std::locale& Culture::current() {
    if (!Current()) Current() = ProcessLocale();
    return *Current();
}

void Culture::SetCurrent(const std::locale& locale) { Current() = locale; }
void Culture::ResetToProcessLocale() { Current() = ProcessLocale(); }

std::string Culture::FormatGroupedInteger(std::int64_t number) {
    const std::locale& locale = current();
    const auto& punct = std::use_facet<std::numpunct<char>>(locale);
    // An empty grouping, or a first group size of zero or less, means the locale sets no
    // separators.
    if (punct.grouping().empty() || punct.grouping()[0] <= 0) return EnglishGrouping(number);
    return fmt::format(locale, "{:L}", number);
}

}  // namespace bs
