#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace bs {

/// An orthographic camera looking along +z at the world's x-y plane. Its position is its object's
/// transform, so tweens (a shake) move it like any object. Rotation is not applied: the game's
/// view never turns.
///
/// Viewport coordinates run from (0, 0) at the bottom-left to (1, 1) at the top-right of the
/// screen; screen coordinates are pixels from the bottom-left; z of a viewport or screen point is
/// the distance in world units in front of the camera.
class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    /// The first enabled camera tagged "MainCamera", else the first enabled camera; null if none.
    static Camera* main();

    /// Half of the view's height, world units.
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float halfHeight) { orthographicSize_ = halfHeight > 1e-4f ? halfHeight : 1e-4f; }
    /// Fills the screen behind every sprite.
    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color c) { backgroundColor_ = c; }
    /// World units in front of the camera where drawing starts.
    float nearClipPlane() const { return nearClipPlane_; }
    void SetNearClipPlane(float d) { nearClipPlane_ = d; }
    float farClipPlane() const { return farClipPlane_; }
    void SetFarClipPlane(float d) { farClipPlane_ = d; }

    /// Output size in pixels (the screen's).
    int pixelWidth() const;
    int pixelHeight() const;
    /// Width over height of the output.
    float aspect() const;
    /// Output pixels per world unit.
    float pixelsPerUnit() const;

    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// Where a world point lands on the output in pixels, y down from the top-left (what the
    /// backends draw with).
    Vector2 WorldToOutputPixel(Vector3 world) const;

private:
    float orthographicSize_ = 5.0f;
    Color backgroundColor_{0.0f, 0.0f, 0.0f, 1.0f};
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000.0f;
};

}  // namespace bs
