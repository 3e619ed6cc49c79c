/*
 * Keeps a list of the existing cameras and converts points between world, viewport, screen and
 * output-pixel space. Each conversion offsets from the camera's position and scales by the view
 * height, twice orthographicSize_, with the width following from the aspect. The screen
 * conversions go through the viewport ones; WorldToOutputPixel works directly in pixels per unit
 * and flips y.
 */
#include "platform/render/Camera.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"

#include <algorithm>
#include <vector>

namespace bs {
namespace {

// The function-local static is built on first use, so a camera constructed during static
// initialisation still finds a list.
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

}  // namespace

Camera::Camera() { Cameras().push_back(this); }

Camera::~Camera() {
    auto& all = Cameras();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

Camera* Camera::main() {
    Engine* engine = Engine::TryCurrent();
    Camera* first = nullptr;
    for (Camera* c : Cameras()) {
        // Without a current engine, cameras of every engine qualify.
        if (!c->isActiveAndEnabled() || (engine != nullptr && &c->gameObject().engine() != engine)) continue;
        if (c->gameObject().CompareTag("MainCamera")) return c;
        // The fallback is the earliest constructed camera, as the list keeps construction order.
        if (first == nullptr) first = c;
    }
    return first;
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

float Camera::aspect() const {
    const int h = pixelHeight();
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

float Camera::pixelsPerUnit() const { return static_cast<float>(pixelHeight()) / (2.0f * orthographicSize_); }

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    const Vector3 c = transform().position();
    const float h = 2.0f * orthographicSize_;
    // With half height 5 on a 540 by 960 output, h is 10 and viewport (1, 1) lies 2.8125 right of
    // and 5 above the camera.
    return {c.x + (v.x - 0.5f) * h * aspect(), c.y + (v.y - 0.5f) * h, c.z + v.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 w) const {
    const Vector3 c = transform().position();
    const float h = 2.0f * orthographicSize_;
    return {(w.x - c.x) / (h * aspect()) + 0.5f, (w.y - c.y) / h + 0.5f, w.z - c.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    return ViewportToWorldPoint({s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z});
}

Vector3 Camera::WorldToScreenPoint(Vector3 w) const {
    const Vector3 v = WorldToViewportPoint(w);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector2 Camera::WorldToOutputPixel(Vector3 w) const {
    const Vector3 c = transform().position();
    // At half height 5 and 960 pixels this is 96, so a point one unit above the camera lands at y
    // = 480 - 96 = 384.
    const float ppu = pixelsPerUnit();
    return {(w.x - c.x) * ppu + static_cast<float>(pixelWidth()) * 0.5f,
            static_cast<float>(pixelHeight()) * 0.5f - (w.y - c.y) * ppu};
}

}  // namespace bs
