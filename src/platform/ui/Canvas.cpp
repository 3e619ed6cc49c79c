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
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIHitTest.h"

#include <algorithm>

namespace bs {
namespace {

// Holds plain pointers without owning them; the constructor adds an entry and the destructor
// removes it, so entries never outlive their canvas.
std::vector<Canvas*>& Canvases() {
    static std::vector<Canvas*> all;
    return all;
}

/// Draws every canvas of the frame, lowest order first.
class UIRenderPass final : public RenderPass {
public:
    bool Settle(RenderSystem& system) override {
        Canvas::UpdateLayouts();
        order_.clear();
        Canvas::ActiveCanvasesTopFirst(order_);
        // A full-screen view (an ad, a loading curtain) hides everything under it: the canvases
        // beneath it and the world are not drawn at all.
        shown_ = order_.size();
        const auto output = static_cast<float>(system.backend().pixelWidth());
        const auto outputHeight = static_cast<float>(system.backend().pixelHeight());
        for (std::size_t i = 0; i < order_.size(); ++i) {
            if (order_[i]->CoversOutput(output, outputHeight)) {
                shown_ = i + 1;
                return true;
            }
        }
        return false;
    }
    void Draw(RenderSystem& system) override {
        for (std::size_t i = shown_; i-- > 0;) order_[i]->Draw(system);
    }

private:
    std::vector<Canvas*> order_;  // top first, as settled for this frame
    std::size_t shown_ = 0;
};

/// An opaque plain fill over the whole output, drawn as it is laid out (unturned, unclipped).
bool CoversOutputAt(const Transform& t, float width, float height) {
    const GameObject& g = t.gameObject();
    if (t.uiCulled() || !g.activeInHierarchy() || g.ComponentsOf<RectMask2D>().size() != 0) return false;
    const RectTransform* rt = AsRect(t);
    if (rt == nullptr) return false;
    const auto images = g.ComponentsOf<Image>();
    for (std::size_t i = 0; i < images.size(); ++i) {
        const Image* image = images[i];
        if (!image->enabled() || image->sprite().valid() || image->drawColor().a < 1.0f) continue;
        if (image->type() == Image::Type::Filled && image->fillAmount() < 1.0f) continue;
        if (rt->rotation() != Quaternion::identity()) continue;
        const Rect w = rt->worldRect();
        if (w.x <= 0.0f && w.y <= 0.0f && w.xMax() >= width && w.yMax() >= height) return true;
    }
    return false;
}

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
    RequestLayout();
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
    for (Canvas* c : canvases) {
        if (c->layoutOnRequest_ && !c->layoutRequested_) continue;
        c->layoutRequested_ = false;
        c->targetBounds_.reset();
        LayoutUtility::LayoutTree(c->transform());
    }
}

// Appends to the vector and then sorts all of it, so callers clear it first.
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
        // Serials are unique, so equal orders still sort the same way each frame: order 0 with
        // serials 2 and 3 puts 3 first.
        return a->serial_ > b->serial_;
    });
}

bool Canvas::CoversOutput(float width, float height) const {
    // The root and its children only: full-screen views hang there, and looking deeper would
    // cost a walk of the whole canvas every frame.
    const Transform& root = transform();
    if (root.gameObject().ComponentsOf<RectMask2D>().size() != 0) return false;
    if (CoversOutputAt(root, width, height)) return true;
    for (const Transform* child : root.children()) {
        if (CoversOutputAt(*child, width, height)) return true;
    }
    return false;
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
    // The walk shares the context by reference, so its quad total is read only once the walk is
    // over.
    system.CountQuads(context.quads);
}

}  // namespace bs
