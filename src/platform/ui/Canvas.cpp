#include "platform/ui/Canvas.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/PlatformLog.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIHitTest.h"

#include <algorithm>

namespace bs {
namespace {

std::vector<Canvas*>& Canvases() {
    static std::vector<Canvas*> all;
    return all;
}

/// Draws every canvas of the frame, lowest order first.
class UIRenderPass final : public RenderPass {
public:
    void Settle(RenderSystem& /*system*/) override { Canvas::UpdateLayouts(); }
    void Draw(RenderSystem& system) override {
        Canvas::UpdateLayouts();
        order_.clear();
        Canvas::ActiveCanvasesTopFirst(order_);
        for (auto it = order_.rbegin(); it != order_.rend(); ++it) (*it)->Draw(system);
    }

private:
    std::vector<Canvas*> order_;
};

UIRenderPass gUIPass;

struct DrawWalk {
    UIDrawContext& context;
    RenderBackend& backend;
    float outputHeight;

    void Visit(Transform& t, const Rect* outer) {
        GameObject& g = t.gameObject();
        if (t.uiCulled() || !g.activeInHierarchy()) return;
        const Rect* clip = outer;
        Rect own{};
        const auto masks = g.ComponentsOf<RectMask2D>();
        for (std::size_t i = 0; i < masks.size(); ++i) {
            if (!masks[i]->enabled()) continue;
            if (auto* rt = AsRect(t)) {
                // Masks clip in output pixels (y down), nested ones to their overlap.
                const Rect w = rt->worldRect();
                own = Rect{w.x, outputHeight - w.yMax(), w.width, w.height};
                if (outer != nullptr) own = Rect::Intersect(own, *outer);
                clip = &own;
                backend.SetClip(clip);
            }
            break;
        }
        const auto graphics = g.ComponentsOf<Graphic>();
        for (std::size_t i = 0; i < graphics.size(); ++i) {
            Graphic* graphic = graphics[i];
            if (graphic->enabled()) graphic->Draw(context);
        }
        for (Transform* child : t.children()) Visit(*child, clip);
        if (clip != outer) backend.SetClip(outer);
    }
};

}  // namespace

Canvas::Canvas() {
    static std::uint64_t nextSerial = 0;
    serial_ = ++nextSerial;
    Canvases().push_back(this);
    RenderSystem::RegisterGlobalPass(&gUIPass, 100);
}

Canvas::~Canvas() {
    auto& all = Canvases();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

RectTransform* Canvas::rectTransform() const { return AsRect(transform()); }

void Canvas::OnEnable() {
    Refresh();
    // The input layer asks each engine afresh; a canvas coming up is the moment the UI can answer.
    Input::SetPointerOverUiQuery(&UIHitTest::IsPointerOverUI);
    // Likewise the event system: it joins the frame of whichever engine shows a canvas.
    EventSystem::Get();
}

void Canvas::Refresh() {
    RectTransform* rt = rectTransform();
    if (rt == nullptr) {
        if (!warned_) {
            warned_ = true;
            PlatformLog::Write(PlatformLog::Type::Error,
                               "Canvas on '" + gameObject().name() + "' needs an object made with a RectTransform");
        }
        return;
    }
    const int w = Screen::width();
    const int h = Screen::height();
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    const float scale = scaler != nullptr && scaler->enabled() ? scaler->ScaleFor(w, h) : 1.0f;
    if (w == appliedWidth_ && h == appliedHeight_ && scale == appliedScale_) return;
    appliedWidth_ = w;
    appliedHeight_ = h;
    appliedScale_ = scale;
    scaleFactor_ = scale;
    // The root spans the screen: centred, scaled so its children measure in canvas units.
    rt->SetAnchorMin({0.0f, 0.0f});
    rt->SetAnchorMax({0.0f, 0.0f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({static_cast<float>(w) / scale, static_cast<float>(h) / scale});
    rt->SetPosition({static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f, 0.0f});
    rt->SetLocalScale({scale, scale, scale});
}

void Canvas::RefreshAll() {
    Engine* engine = Engine::TryCurrent();
    for (Canvas* c : Canvases()) {
        if ((engine == nullptr || &c->gameObject().engine() == engine)) c->Refresh();
    }
}

void Canvas::UpdateLayouts() {
    RefreshAll();
    if (LayoutUtility::activeControllers() <= 0) return;
    static std::vector<Canvas*> canvases;  // kept between calls: no allocation per frame
    canvases.clear();
    ActiveCanvasesTopFirst(canvases);
    for (Canvas* c : canvases) LayoutUtility::LayoutTree(c->transform());
}

void Canvas::ActiveCanvasesTopFirst(std::vector<Canvas*>& out) {
    Engine* engine = Engine::TryCurrent();
    for (Canvas* c : Canvases()) {
        if (!c->isActiveAndEnabled() || (engine != nullptr && &c->gameObject().engine() != engine)) continue;
        // A canvas below another canvas is drawn as part of the outer one.
        const Transform* p = c->transform().parent();
        bool nested = false;
        for (; p != nullptr && !nested; p = p->parent()) nested = p->gameObject().GetComponent<Canvas>() != nullptr;
        if (!nested) out.push_back(c);
    }
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder_ != b->sortingOrder_) return a->sortingOrder_ > b->sortingOrder_;
        return a->serial_ > b->serial_;
    });
}

void Canvas::Draw(RenderSystem& system) {
    RenderBackend& backend = system.backend();
    UIDrawContext context;
    context.system = &system;
    context.backend = &backend;
    context.outputHeight = static_cast<float>(backend.pixelHeight());
    context.scaleFactor = scaleFactor_;
    DrawWalk walk{context, backend, context.outputHeight};
    walk.Visit(transform(), nullptr);
    backend.SetClip(nullptr);
    system.CountQuads(context.quads);
}

}  // namespace bs
