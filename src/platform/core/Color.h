/*
 * A plain float colour value usable in constant expressions, opaque black by default, with
 * blending per channel including alpha.
 */
#pragma once

namespace bs {

/// An RGBA colour, each channel from 0 to 1.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    static constexpr Color Lerp(Color a, Color b, float t) {
        // Holds t within 0 to 1, so the result stays between the two colours.
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return LerpUnclamped(a, b, t);
    }
    static constexpr Color LerpUnclamped(Color a, Color b, float t) {
        // A t outside 0 to 1 extrapolates: 0.2 towards 0.6 at 1.5 gives 0.8.
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    constexpr bool operator==(const Color&) const = default;
};

}  // namespace bs
