#include "platform/render/Renderer.h"

namespace bs {
namespace {

std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> all;
    return all;
}

}  // namespace

void WorldDrawList::Add(int sortingLayer, int sortingOrder, float depth, const DrawQuad& quad) {
    items_.push_back(WorldDrawItem{sortingLayer, sortingOrder, depth, nextSequence_++, quad});
}

Renderer::Renderer() {
    static std::uint64_t nextSerial = 0;
    serial_ = ++nextSerial;
    auto& all = Registry();
    index_ = all.size();
    all.push_back(this);
}

Renderer::~Renderer() {
    // Swap-remove: the draw order comes from the sort key with the serial as tie-break, not from here.
    auto& all = Registry();
    Renderer* last = all.back();
    all[index_] = last;
    last->index_ = index_;
    all.pop_back();
}

const std::vector<Renderer*>& Renderer::all() { return Registry(); }

}  // namespace bs
