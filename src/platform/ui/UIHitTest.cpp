#include "platform/ui/UIHitTest.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace bs {
namespace {

bool MaskedOut(const GameObject& g, Vector2 p) {
    const auto masks = g.ComponentsOf<RectMask2D>();
    for (std::size_t i = 0; i < masks.size(); ++i) {
        if (!masks[i]->enabled()) continue;
        const auto* rt = AsRect(g.transform());
        return rt != nullptr && !rt->worldRect().Contains(p);
    }
    return false;
}

Graphic* Visit(Transform& t, Vector2 p) {
    GameObject& g = t.gameObject();
    if (t.uiCulled() || !g.activeInHierarchy() || MaskedOut(g, p)) return nullptr;
    // Reverse draw order: what is drawn last is hit first.
    const auto& kids = t.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        if (Graphic* hit = Visit(**it, p)) return hit;
    }
    const auto graphics = g.ComponentsOf<Graphic>();
    // Counts down without wrapping below zero: the index is tested before it is decremented.
    for (std::size_t i = graphics.size(); i-- > 0;) {
        Graphic* graphic = graphics[i];
        if (graphic->enabled() && graphic->raycastTarget() && graphic->HitTest(p)) return graphic;
    }
    return nullptr;
}

/// Grows the box (x0, y0)-(x1, y1) by the rectangle of every graphic under `t` that can take a
/// pointer, shown or not: a panel shown later without a layout is still inside.
void GrowByTargets(const Transform& t, float& x0, float& y0, float& x1, float& y1) {
    const auto graphics = t.gameObject().ComponentsOf<Graphic>();
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        const RectTransform* rt = graphics[i]->raycastTarget() ? AsRect(t) : nullptr;
        if (rt == nullptr) continue;
        const Rect r = rt->worldRect();
        x0 = std::min(x0, r.xMin());
        y0 = std::min(y0, r.yMin());
        x1 = std::max(x1, r.xMax());
        y1 = std::max(y1, r.yMax());
    }
    for (const Transform* child : t.children()) GrowByTargets(*child, x0, y0, x1, y1);
}

/// Whether anything on `canvas` can be under `p`. Only a canvas laid out on request keeps its
/// rectangles between layouts, so only its bounds can be kept.
bool MayHit(Canvas& canvas, Vector2 p) {
    if (!canvas.layoutOnRequest()) return true;
    if (!canvas.targetBounds()) {
        float x0 = std::numeric_limits<float>::max(), y0 = x0;
        float x1 = std::numeric_limits<float>::lowest(), y1 = x1;
        GrowByTargets(canvas.transform(), x0, y0, x1, y1);
        canvas.SetTargetBounds(Rect::MinMax(x0, y0, x1, y1));
    }
    const Rect& b = *canvas.targetBounds();
    // A pixel around it: the exact test goes through the inverse transform, these corners did not.
    constexpr float kMargin = 1.0f;
    return p.x >= b.xMin() - kMargin && p.x <= b.xMax() + kMargin && p.y >= b.yMin() - kMargin && p.y <= b.yMax() + kMargin;
}

}  // namespace

Graphic* UIHitTest::RaycastTopMost(Vector2 screenPoint) {
    Canvas::RefreshAll();
    static std::vector<Canvas*> canvases;  // kept between calls: one hit test per frame allocates nothing
    canvases.clear();
    Canvas::ActiveCanvasesTopFirst(canvases);
    for (Canvas* c : canvases) {
        if (!MayHit(*c, screenPoint)) continue;
        if (Graphic* hit = Visit(c->transform(), screenPoint)) return hit;
    }
    return nullptr;
}

}  // namespace bs
