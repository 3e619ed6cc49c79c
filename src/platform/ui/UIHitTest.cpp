#include "platform/ui/UIHitTest.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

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
    for (std::size_t i = graphics.size(); i-- > 0;) {
        Graphic* graphic = graphics[i];
        if (graphic->enabled() && graphic->raycastTarget() && graphic->HitTest(p)) return graphic;
    }
    return nullptr;
}

}  // namespace

Graphic* UIHitTest::RaycastTopMost(Vector2 screenPoint) {
    Canvas::RefreshAll();
    static std::vector<Canvas*> canvases;  // kept between calls: one hit test per frame allocates nothing
    canvases.clear();
    Canvas::ActiveCanvasesTopFirst(canvases);
    for (Canvas* c : canvases) {
        if (Graphic* hit = Visit(c->transform(), screenPoint)) return hit;
    }
    return nullptr;
}

}  // namespace bs
