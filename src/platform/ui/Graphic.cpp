#include "platform/ui/Graphic.h"

#include "platform/core/Transform.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace bs {

RectTransform* Graphic::rectTransform() const { return AsRect(transform()); }

bool Graphic::HitTest(Vector2 screenPoint) const {
    const RectTransform* rt = rectTransform();
    return rt != nullptr && rt->ContainsWorldPoint(screenPoint);
}

void UIDrawContext::DrawLocalRect(const RectTransform& rt, const Rect& local, const Texture* texture, const Rect& source,
                                  Color color) {
    if (color.a <= 0.0f || local.width <= 0.0f || local.height <= 0.0f) return;
    const Vector3 scale = rt.lossyScale();
    const float w = local.width * std::fabs(scale.x);
    const float h = local.height * std::fabs(scale.y);
    if (w <= 0.0f || h <= 0.0f) return;
    const Vector2 c = local.center();
    const Vector3 worldCenter = rt.TransformPoint({c.x, c.y, 0.0f});
    const Vector2 at = ToOutput({worldCenter.x, worldCenter.y});
    DrawQuad q;
    q.source = source;
    const float z = rt.eulerAngles().z;
    q.angle = z == 0.0f ? 0.0f : -z;
    q.flipX = scale.x < 0.0f;
    q.flipY = scale.y < 0.0f;
    // An upright plain rectangle goes to the backend as a fill: the software renderer fills a
    // rectangle for a fraction of what stretching and tinting a white picture over it costs, and
    // the pixels come out the same. Turned ones still need the picture, as a fill cannot turn.
    const bool upright = q.angle == 0.0f && !q.flipX && !q.flipY;
    if (texture == nullptr && system != nullptr && !upright) {
        // The middle of the white square, away from edge filtering.
        texture = system->whiteTexture().get();
        q.source = Rect{1.0f, 1.0f, 2.0f, 2.0f};
    }
    q.texture = texture;
    q.destination = Rect{at.x - w * 0.5f, at.y - h * 0.5f, w, h};
    q.center = Vector2{w * 0.5f, h * 0.5f};
    q.color = color;
    backend->Draw(q);
    ++quads;
}

}  // namespace bs
