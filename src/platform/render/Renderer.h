#pragma once

#include "platform/core/Component.h"
#include "platform/render/RenderBackend.h"

#include <cstdint>
#include <vector>

namespace bs {

class Camera;
class RenderSystem;

/// One quad of the world pass with the key it is sorted by.
struct WorldDrawItem {
    int sortingLayer = 0;
    int sortingOrder = 0;
    /// World z; farther from the camera (larger) is drawn first among equal layers and orders.
    float depth = 0.0f;
    /// Creation order of the renderer, then the order of its own quads: a stable tie-break.
    std::uint64_t sequence = 0;
    DrawQuad quad;
};

/// What a renderer draws into during the world pass.
class WorldDrawList {
public:
    /// Adds a quad; items are sorted by layer, order, depth, then the order they were added.
    void Add(int sortingLayer, int sortingOrder, float depth, const DrawQuad& quad);
    const Camera& camera() const { return *camera_; }
    RenderSystem& system() const { return *system_; }

private:
    friend class RenderSystem;
    std::vector<WorldDrawItem> items_;
    std::uint64_t nextSequence_ = 0;
    const Camera* camera_ = nullptr;
    RenderSystem* system_ = nullptr;
};

/// Base of everything drawn in the world by the main camera (sprites, particles). Renderers are
/// known to the render system from construction to destruction and drawn while active and enabled.
class Renderer : public Component {
public:
    ~Renderer() override;

    /// Draw order among renderers: layers first, then order within a layer; higher is on top.
    int sortingLayer() const { return sortingLayer_; }
    void SetSortingLayer(int layer) { sortingLayer_ = layer; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    /// Adds this renderer's quads for the frame.
    virtual void Collect(WorldDrawList& list) = 0;

    /// Every renderer alive in the process (the render system keeps those of its engine).
    static const std::vector<Renderer*>& all();
    /// Creation order, process-wide.
    std::uint64_t serial() const { return serial_; }

protected:
    Renderer();

private:
    int sortingLayer_ = 0;
    int sortingOrder_ = 0;
    std::size_t index_ = 0;
    std::uint64_t serial_ = 0;
};

}  // namespace bs
