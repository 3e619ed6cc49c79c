#pragma once

#include "platform/core/Vector2.h"

#include <algorithm>

namespace bs {

/// An axis-aligned rectangle: the corner with the smallest coordinates and a size. Units depend
/// on use (canvas units for UI layout, pixels for textures and the screen).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}

    static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    /// Edges included on the low side, excluded on the high side, so neighbours never share a point.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    /// The overlap; empty (zero size) when there is none.
    static constexpr Rect Intersect(const Rect& a, const Rect& b) {
        const float x0 = std::max(a.x, b.x);
        const float y0 = std::max(a.y, b.y);
        const float x1 = std::min(a.xMax(), b.xMax());
        const float y1 = std::min(a.yMax(), b.yMax());
        return x1 > x0 && y1 > y0 ? MinMax(x0, y0, x1, y1) : Rect{x0, y0, 0.0f, 0.0f};
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace bs
