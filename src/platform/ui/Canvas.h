#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/render/RenderBackend.h"

#include <optional>
#include <vector>

namespace bs {

class Camera;
class Graphic;
class RectTransform;
class RenderSystem;

/// A screen-space UI root: its RectTransform covers the screen, its children are laid out in
/// canvas units and drawn over the world, children after (on top of) their parents and later
/// siblings on top of earlier ones. The object must have been created with a RectTransform.
///
/// The scale factor (screen pixels per canvas unit) comes from a CanvasScaler on the same object,
/// or is 1. The canvas follows screen resizes at the start of each UI pass and of each hit test.
class Canvas : public Component {
public:
    Canvas();
    ~Canvas() override;

    /// Screen pixels per canvas unit.
    float scaleFactor() const { return scaleFactor_; }
    /// Canvases with higher orders are drawn on top and hit first.
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    /// The camera the canvas is associated with (kept for the screens that ask; a screen-space
    /// canvas draws over the whole output whatever it is).
    Camera* worldCamera() const { return worldCamera_; }
    void SetWorldCamera(Camera* camera) { worldCamera_ = camera; }

    /// Null if the object was made without one (logged once).
    RectTransform* rectTransform() const;
    /// Re-reads the screen size and the scaler; cheap when nothing changed.
    void Refresh();
    /// Refresh for every canvas of the running engine.
    static void RefreshAll();
    /// Runs the layout groups and content-size fitters of every active canvas (the event system
    /// calls it before routing input, the UI pass before drawing).
    static void UpdateLayouts();
    /// A canvas whose owner says when its contents change (the debug overlay, whose panels change
    /// their text once a second) is laid out only then and when the screen changes, rather than
    /// at every pass; its looks are the same, as nothing else moves its rectangles.
    void SetLayoutOnRequest(bool onRequest) {
        layoutOnRequest_ = onRequest;
        RequestLayout();
    }
    bool layoutOnRequest() const { return layoutOnRequest_; }
    /// Lays a canvas set to lay out on request out at the next pass.
    void RequestLayout() {
        layoutRequested_ = true;
        targetBounds_.reset();
    }
    /// On a canvas laid out on request, the screen rectangle around everything on it that can
    /// take a pointer, as the hit test last found it (forgotten whenever the canvas may have
    /// moved anything): a point outside it hits nothing there, and the walk is skipped.
    const std::optional<Rect>& targetBounds() const { return targetBounds_; }
    void SetTargetBounds(Rect bounds) { targetBounds_ = bounds; }
    /// Active canvases of the running engine, top-most first (highest order, then latest made).
    static void ActiveCanvasesTopFirst(std::vector<Canvas*>& out);

    /// Draws this canvas; called by the UI pass of the render system.
    void Draw(RenderSystem& system);
    /// Whether the canvas draws an opaque plain fill over the whole output (`width` by `height`
    /// pixels) at its root or among the root's children: nothing beneath it shows.
    bool CoversOutput(float width, float height) const;

    void OnEnable() override;

private:
    float scaleFactor_ = 1.0f;
    int sortingOrder_ = 0;
    Camera* worldCamera_ = nullptr;
    std::uint64_t serial_ = 0;
    int appliedWidth_ = -1;
    int appliedHeight_ = -1;
    float appliedScale_ = -1.0f;
    bool warned_ = false;
    bool layoutOnRequest_ = false;
    bool layoutRequested_ = true;
    std::optional<Rect> targetBounds_;
};

}  // namespace bs
