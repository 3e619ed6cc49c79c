#pragma once

#include "platform/physics/Collider2D.h"

namespace bs {

/// Settings of a new CircleCollider2D. The constructor sets every default.
struct CircleCollider2DDef {
    /// World units at scale 1; scaled by the larger of the object's x and y world scale.
    float radius = 0.5f;
    /// Centre from the object's origin, in the object's local units.
    Vector2 offset{};
    bool isTrigger = false;
    /// Mass per area on a dynamic body; the body's mass is set on the Rigidbody2D.
    float density = 1.0f;
    /// Top-down walls should not drag a hero sliding along them, so none by default.
    float friction = 0.0f;
};

/// A circle collider (enemy zones, the hero, coins). See Collider2D for the contact rules.
class CircleCollider2D final : public Collider2D {
public:
    CircleCollider2D() : CircleCollider2D(CircleCollider2DDef{}) {}
    explicit CircleCollider2D(const CircleCollider2DDef& def);

    float radius() const { return radius_; }
    /// World units at scale 1. Running contacts carry on; what the new size starts or stops
    /// overlapping is reported after the next step. Negative values count as their size.
    void SetRadius(float radius);

protected:
    b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& def, const Placement& placement) const override;
    void UpdateShape(b2Shape& shape, const Placement& placement) const override;

private:
    float radius_;
};

}  // namespace bs
