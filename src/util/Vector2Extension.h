/*
 * Supplies compile-time 2D constants and pure helpers that build their result from the arguments
 * alone, so there is no shared state.
 */
#pragma once

#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace bs {

/// Named 2D vectors and copies with one component replaced.
struct Vector2Extension {
    static constexpr Vector2 down{0.0f, -1.0f};
    static constexpr Vector2 left{-1.0f, 0.0f};
    static constexpr Vector2 one{1.0f, 1.0f};
    static constexpr Vector2 right{1.0f, 0.0f};
    static constexpr Vector2 up{0.0f, 1.0f};
    static constexpr Vector2 zero{0.0f, 0.0f};
    static constexpr Vector2 half{0.5f, 0.5f};

    /// (x, y, 0).
    static constexpr Vector3 ToVector3(Vector2 v) { return {v.x, v.y, 0.0f}; }
    // Works on a copy, so the caller's vector is untouched: (2, 3) with x = 7 gives (7, 3).
    static constexpr Vector2 NewX(Vector2 v, float x) { return {x, v.y}; }
    static constexpr Vector2 NewY(Vector2 v, float y) { return {v.x, y}; }
};

}  // namespace bs
