/*
 * Builds the Box2D circle for a collider, with the same Fill for a new fixture and for reshaping a
 * live one.
 */
#include "platform/physics/CircleCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace bs {
namespace {
// Box2D needs a shape with some extent; a zero radius still reports a touch at its centre.
constexpr float kMinimumRadius = 1e-4f;

void Fill(b2CircleShape& circle, Vector2 center, float radius, float scaleX, float scaleY) {
    circle.m_p.Set(center.x, center.y);
    // A circle cannot become an ellipse, so the larger scale counts: radius 0.5 at scale (2, -3)
    // gives 1.5.
    circle.m_radius = std::max(kMinimumRadius, std::fabs(radius) * std::max(std::fabs(scaleX), std::fabs(scaleY)));
}
}  // namespace

CircleCollider2D::CircleCollider2D(const CircleCollider2DDef& def)
    : Collider2D(def.isTrigger, def.offset, def.density, def.friction), radius_(def.radius) {}

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

b2Fixture* CircleCollider2D::CreateFixture(b2Body& body, b2FixtureDef& def, const Placement& placement) const {
    b2CircleShape circle;
    Fill(circle, ShapeCenter(placement), radius_, placement.scaleX, placement.scaleY);
    // The pointer is needed only during the call below, which clones the shape.
    def.shape = &circle;
    return body.CreateFixture(&def);
}

void CircleCollider2D::UpdateShape(b2Shape& shape, const Placement& placement) const {
    // The cast relies on CreateFixture making only circles.
    Fill(static_cast<b2CircleShape&>(shape), ShapeCenter(placement), radius_, placement.scaleX, placement.scaleY);
}

}  // namespace bs
