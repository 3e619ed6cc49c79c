#pragma once

#include "platform/core/Vector3.h"

namespace bs {

class Camera;

/// World positions of the screen's corners and edge middles, each at the camera's near clipping
/// distance.
struct CameraExtension {
    /// The scene's main camera, looked up on first use and kept while it lives.
    static Camera* main();

    static Vector3 ViewportTopLeftToWorldPoint(const Camera& camera);
    static Vector3 ViewportTopRightToWorldPoint(const Camera& camera);
    static Vector3 ViewportBottomRightToWorldPoint(const Camera& camera);
    static Vector3 ViewportBottomLeftToWorldPoint(const Camera& camera);
    static Vector3 ViewportMiddleTopToWorldPoint(const Camera& camera);
    static Vector3 ViewportMiddleRightToWorldPoint(const Camera& camera);
    static Vector3 ViewportMiddleBottomToWorldPoint(const Camera& camera);
    static Vector3 ViewportMiddleLeftToWorldPoint(const Camera& camera);
};

}  // namespace bs
