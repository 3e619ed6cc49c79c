/*
 * Turns a local size and a placement on the body into a Box2D polygon; creation and later updates
 * share one helper, so both give the same corners.
 */
#include "platform/physics/BoxCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace bs {
namespace {
// Box2D cannot weigh a box without area; a flat box keeps a sliver of thickness.
constexpr float kMinimumHalfExtent = 1e-3f;

void Fill(b2PolygonShape& box, Vector2 size, Vector2 center, float angle, float scaleX, float scaleY) {
    // Mirrored scales and negative sizes count by magnitude: size 2 at scale -3 gives a half
    // extent of 3.
    const float hx = std::max(kMinimumHalfExtent, 0.5f * std::fabs(size.x * scaleX));
    const float hy = std::max(kMinimumHalfExtent, 0.5f * std::fabs(size.y * scaleY));
    box.SetAsBox(hx, hy, b2Vec2(center.x, center.y), angle);
}
}  // namespace

BoxCollider2D::BoxCollider2D(const BoxCollider2DDef& def)
    : Collider2D(def.isTrigger, def.offset, def.density, def.friction), size_(def.size) {}

void BoxCollider2D::SetSize(Vector2 size) {
    size_ = size;
    ShapeChanged();
}

b2Fixture* BoxCollider2D::CreateFixture(b2Body& body, b2FixtureDef& def, const Placement& placement) const {
    b2PolygonShape box;
    Fill(box, size_, ShapeCenter(placement), placement.angle, placement.scaleX, placement.scaleY);
    // A local shape is enough here, since Box2D clones it into the fixture.
    def.shape = &box;
    return body.CreateFixture(&def);
}

void BoxCollider2D::UpdateShape(b2Shape& shape, const Placement& placement) const {
    // The cast holds because CreateFixture makes only polygons; rewriting in place keeps the
    // fixture.
    Fill(static_cast<b2PolygonShape&>(shape), size_, ShapeCenter(placement), placement.angle, placement.scaleX, placement.scaleY);
}

}  // namespace bs
