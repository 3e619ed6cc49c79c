/*
 * Supplies compile-time 3D constants and pure helpers that build their result from the arguments
 * alone, with no shared state.
 */
#pragma once

#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace bs {

/// Named 3D vectors and copies with some components replaced.
struct Vector3Extension {
    // Depth runs along z here: back is -1 and forward is +1, while up and down use y.
    static constexpr Vector3 back{0.0f, 0.0f, -1.0f};
    static constexpr Vector3 down{0.0f, -1.0f, 0.0f};
    static constexpr Vector3 forward{0.0f, 0.0f, 1.0f};
    static constexpr Vector3 left{-1.0f, 0.0f, 0.0f};
    static constexpr Vector3 one{1.0f, 1.0f, 1.0f};
    static constexpr Vector3 right{1.0f, 0.0f, 0.0f};
    static constexpr Vector3 up{0.0f, 1.0f, 0.0f};
    static constexpr Vector3 zero{0.0f, 0.0f, 0.0f};

    /// Drops z.
    static constexpr Vector2 ToVector2(Vector3 v) { return {v.x, v.y}; }
    static constexpr Vector3 NewX(Vector3 v, float x) { return {x, v.y, v.z}; }
    static constexpr Vector3 NewY(Vector3 v, float y) { return {v.x, y, v.z}; }
    static constexpr Vector3 NewZ(Vector3 v, float z) { return {v.x, v.y, z}; }
    // Components not named keep their value: (1, 2, 3) with x = 8, y = 9 gives (8, 9, 3).
    static constexpr Vector3 NewXY(Vector3 v, float x, float y) { return {x, y, v.z}; }
    static constexpr Vector3 NewXZ(Vector3 v, float x, float z) { return {x, v.y, z}; }
    static constexpr Vector3 NewYZ(Vector3 v, float y, float z) { return {v.x, y, z}; }
};

}  // namespace bs
