#pragma once

#include <cstdint>

namespace bs {

/// Easing curves of the tween engine: how a tween's normalised time (0 to 1) maps to the share of
/// the way it has come. Every curve gives 0 at 0 and 1 at 1; the Back and Elastic curves leave
/// [0, 1] on the way (Back overshoots by 10 %).
enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// Number of curves in Ease (for tables and tests).
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

/// The curve's value at normalised time `t`; `t` is clamped to [0, 1].
float EaseValue(Ease ease, float t);

/// The curve's name as written in Ease ("OutBack").
const char* EaseName(Ease ease);

}  // namespace bs
