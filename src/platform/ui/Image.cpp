/*
 * Draws a sprite or plain colour over its rectangle, whole or in part. Draw fits the area to the
 * sprite's shape if asked, then crops area and source together for straight fills and passes one
 * quad to DrawLocalRect. A partial radial fill goes to DrawRadial instead, which rebuilds the fan_
 * vertex buffer each time and sends triangles to the backend itself.
 */
#include "platform/ui/Image.h"

#include "platform/render/RenderSystem.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bs {

Vector2 Image::preferredSize() const { return sprite_.valid() ? Vector2{sprite_.rect.width, sprite_.rect.height} : Vector2{}; }

// The clamp keeps the cropped source in Draw from growing beyond the sprite.
void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void Image::Draw(UIDrawContext& context) {
    const RectTransform* rt = rectTransform();
    if (rt == nullptr) return;
    Rect area = rt->rect();
    Rect source = sprite_.rect;
    // Fits by the tighter side. A 100x50 sprite (aspect 2) in a 300x100 area becomes 200x100,
    // moved in by 50; in a 100x100 area it becomes 100x50, moved up by 25. Zero heights are
    // skipped because they would be divided by.
    if (preserveAspect_ && sprite_.valid() && source.height > 0.0f && area.height > 0.0f) {
        const float spriteAspect = source.width / source.height;
        if (area.width / area.height > spriteAspect) {
            const float w = area.height * spriteAspect;
            area = Rect{area.x + (area.width - w) * 0.5f, area.y, w, area.height};
        } else {
            const float h = area.width / spriteAspect;
            area = Rect{area.x, area.y + (area.height - h) * 0.5f, area.width, h};
        }
    }
    const Texture* texture = sprite_.texture.get();
    if (type_ == Type::Filled) {
        if (fillAmount_ <= 0.0f) return;
        // A full radial fill matches no branch below either, so it is drawn as one ordinary quad.
        if (fillMethod_ == FillMethod::Radial360 && fillAmount_ < 1.0f) {
            DrawRadial(context, *rt, area);
            return;
        }
        const float f = fillAmount_;
        if (fillMethod_ == FillMethod::Horizontal) {
            const bool fromRight = fillOrigin_ == 1;
            // Area and source shrink by the same share, so the picture is uncovered rather than
            // squeezed. At 0.25, a 200 wide area and a 64 wide source give 50 and 16; from the
            // right they start 150 and 48 further along.
            const float w = area.width * f;
            const float sw = source.width * f;
            if (fromRight) {
                area = Rect{area.xMax() - w, area.y, w, area.height};
                source = Rect{source.xMax() - sw, source.y, sw, source.height};
            } else {
                area.width = w;
                source.width = sw;
            }
        } else if (fillMethod_ == FillMethod::Vertical) {
            // Texture rows run top-down while the layout runs bottom-up.
            const bool fromTop = fillOrigin_ == 1;
            const float h = area.height * f;
            const float sh = source.height * f;
            if (fromTop) {
                area = Rect{area.x, area.yMax() - h, area.width, h};
                source.height = sh;
            } else {
                // Filling from the bottom keeps the lowest texture rows, which come last: at 0.25
                // a source 40 high is read from row 30 for 10 rows.
                area.height = h;
                source = Rect{source.x, source.yMax() - sh, source.width, sh};
            }
        }
    }
    context.DrawLocalRect(*rt, area, texture, source, drawColor());
}

void Image::DrawRadial(UIDrawContext& context, const RectTransform& rt, const Rect& area) {
    // A fan of thin slices from the centre; each slice's outer point is where its ray leaves the
    // rectangle, so the edge stays straight.
    const Texture* texture = sprite_.texture.get();
    if (texture == nullptr && context.system != nullptr) texture = context.system->whiteTexture().get();
    if (texture == nullptr) return;
    const Rect src = sprite_.valid() ? sprite_.rect : Rect{1.0f, 1.0f, 2.0f, 2.0f};
    const float tw = static_cast<float>(texture->width());
    const float th = static_cast<float>(texture->height());
    const Vector2 c = area.center();
    const float hw = area.width * 0.5f;
    const float hh = area.height * 0.5f;
    const float pi = std::numbers::pi_v<float>;
    // Angles are in radians with y up, so the origins 0 to 3 run bottom, right, top, left. The
    // clamp keeps a stray origin inside the table.
    const float start = std::array<float, 4>{-0.5f * pi, 0.0f, 0.5f * pi,
                                             pi}[static_cast<std::size_t>(std::clamp(fillOrigin_, 0, 3))];
    // Angles grow anticlockwise with y up, hence the minus. Origin 2 at 0.25 clockwise runs from
    // pi/2 to 0, the top right quarter.
    const float sweep = 2.0f * pi * fillAmount_ * (fillClockwise_ ? -1.0f : 1.0f);
    // The buffer holds 36 slices whatever the amount, so smaller fills get narrower slices.
    const int slices = static_cast<int>(fan_.size() / 3);
    auto point = [&](float angle) {
        const float dx = std::cos(angle);
        const float dy = std::sin(angle);
        // The nearer side stops the ray. With half sizes 50 and 20 at 45 degrees the distances are
        // about 70.7 and 28.3, so the point is (20, 20). A ray almost parallel to a side gets a
        // huge distance instead of a division by zero.
        const float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e9f,
                                 std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e9f);
        return Vector2{c.x + dx * t, c.y + dy * t};
    };
    auto vertex = [&](Vector2 local) {
        const Vector3 w = rt.TransformPoint({local.x, local.y, 0.0f});
        const float u = (local.x - area.x) / area.width;
        const float v = (local.y - area.y) / area.height;
        DrawVertex out;
        out.position = context.ToOutput({w.x, w.y});
        out.color = drawColor();
        // v is turned over because texture rows run downwards, then both are divided by the
        // texture size to give 0 to 1 coordinates.
        out.uv = Vector2{(src.x + u * src.width) / tw, (src.y + (1.0f - v) * src.height) / th};
        return out;
    };
    const DrawVertex centre = vertex(c);
    Vector2 prev = point(start);
    // Each slice starts at the point where the last one ended, so the fan has no gaps.
    for (int i = 1; i <= slices; ++i) {
        const Vector2 next = point(start + sweep * static_cast<float>(i) / static_cast<float>(slices));
        auto* tri = &fan_[static_cast<std::size_t>(i - 1) * 3];
        tri[0] = centre;
        tri[1] = vertex(prev);
        tri[2] = vertex(next);
        prev = next;
    }
    context.backend->DrawTriangles(texture, fan_.data(), slices * 3);
    // Two triangles count as one quad, so 36 slices add 18.
    context.quads += slices / 2;
}

}  // namespace bs
