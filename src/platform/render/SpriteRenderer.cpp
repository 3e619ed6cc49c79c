#include "platform/render/SpriteRenderer.h"

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

#include <cmath>

namespace bs {

SpriteRenderer::SpriteRenderer(Sprite sprite, int sortingOrder) : sprite_(std::move(sprite)) { SetSortingOrder(sortingOrder); }

void SpriteRenderer::Collect(WorldDrawList& list) {
    if (!sprite_.valid() || color_.a <= 0.0f) return;
    const Camera& camera = list.camera();
    const Transform& t = transform();
    const Vector3 position = t.position();
    const Vector3 scale = t.lossyScale();
    const float ppu = camera.pixelsPerUnit();
    const float w = sprite_.rect.width / sprite_.pixelsPerUnit * std::fabs(scale.x) * ppu;
    const float h = sprite_.rect.height / sprite_.pixelsPerUnit * std::fabs(scale.y) * ppu;
    if (w <= 0.0f || h <= 0.0f) return;
    const Vector2 at = camera.WorldToOutputPixel(position);
    // Off-screen sprites cost nothing beyond this test: the radius bounds any rotation.
    const float reach = w + h;
    if (at.x + reach < 0.0f || at.y + reach < 0.0f || at.x - reach > static_cast<float>(camera.pixelWidth()) ||
        at.y - reach > static_cast<float>(camera.pixelHeight())) {
        return;
    }
    // A negative scale mirrors like a flip does.
    const bool fx = flipX_ != (scale.x < 0.0f);
    const bool fy = flipY_ != (scale.y < 0.0f);
    DrawQuad q;
    q.texture = sprite_.texture.get();
    q.source = sprite_.rect;
    q.center = Vector2{(fx ? 1.0f - sprite_.pivot.x : sprite_.pivot.x) * w, (fy ? sprite_.pivot.y : 1.0f - sprite_.pivot.y) * h};
    q.destination = Rect{at.x - q.center.x, at.y - q.center.y, w, h};
    // World angles turn counter-clockwise with y up; on the y-down output that is clockwise negative.
    // Euler angles come back in [0, 360); the renderer is handed the short way round.
    float z = t.eulerAngles().z;
    if (z > 180.0f) z -= 360.0f;
    q.angle = (z == 0.0f) ? 0.0f : -z;
    q.flipX = fx;
    q.flipY = fy;
    q.color = color_;
    list.Add(sortingLayer(), sortingOrder(), position.z, q);
}

}  // namespace bs
