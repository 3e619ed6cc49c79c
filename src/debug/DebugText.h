#pragma once

#include <string>

namespace bs::DebugText {

/// Appends `value` rounded to `decimals` places with trailing zeros dropped ("16.67", "60",
/// "4.5"), without touching the heap once `out` has room. A zero prints as "0" and a fraction
/// keeps its leading zero: the panel never shows a blank where a number belongs.
void AppendNumber(std::string& out, double value, int decimals);
void AppendInt(std::string& out, long long value);
/// Drops the text's last line break when only tags follow it: a panel's closing line feed would
/// otherwise leave an empty line at its foot.
void DropFinalLineBreak(std::string& text);

}  // namespace bs::DebugText
