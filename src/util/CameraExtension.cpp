#include "util/CameraExtension.h"

#include "platform/core/Object.h"
#include "platform/render/Camera.h"

namespace bs {
namespace {

Vector3 At(const Camera& camera, float vx, float vy) { return camera.ViewportToWorldPoint({vx, vy, camera.nearClipPlane()}); }

}  // namespace

Camera* CameraExtension::main() {
    // A handle, not a pointer: the first scene's camera goes away with its scene, and the next
    // lookup then finds the new one.
    static Handle<Camera> cached;
    if (!cached) cached = Camera::main();
    return cached.get();
}

Vector3 CameraExtension::ViewportTopLeftToWorldPoint(const Camera& c) { return At(c, 0.0f, 1.0f); }
Vector3 CameraExtension::ViewportTopRightToWorldPoint(const Camera& c) { return At(c, 1.0f, 1.0f); }
Vector3 CameraExtension::ViewportBottomRightToWorldPoint(const Camera& c) { return At(c, 1.0f, 0.0f); }
Vector3 CameraExtension::ViewportBottomLeftToWorldPoint(const Camera& c) { return At(c, 0.0f, 0.0f); }
Vector3 CameraExtension::ViewportMiddleTopToWorldPoint(const Camera& c) { return At(c, 0.5f, 1.0f); }
Vector3 CameraExtension::ViewportMiddleRightToWorldPoint(const Camera& c) { return At(c, 1.0f, 0.5f); }
Vector3 CameraExtension::ViewportMiddleBottomToWorldPoint(const Camera& c) { return At(c, 0.5f, 0.0f); }
Vector3 CameraExtension::ViewportMiddleLeftToWorldPoint(const Camera& c) { return At(c, 0.0f, 0.5f); }

}  // namespace bs
