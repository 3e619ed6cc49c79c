#pragma once

#include "platform/physics/Collider2D.h"

namespace bs {

/// Settings of a new BoxCollider2D. The constructor sets every default.
struct BoxCollider2DDef {
    /// Width and height in the object's local units (scaled by its world scale).
    Vector2 size{1.0f, 1.0f};
    /// Centre from the object's origin, in the object's local units.
    Vector2 offset{};
    bool isTrigger = false;
    /// Mass per area on a dynamic body; the body's mass is set on the Rigidbody2D.
    float density = 1.0f;
    /// Top-down walls should not drag a hero sliding along them, so none by default.
    float friction = 0.0f;
};

/// A box collider, turned with its object (doors, walls, spike traps). See Collider2D for the
/// contact rules.
class BoxCollider2D final : public Collider2D {
public:
    BoxCollider2D() : BoxCollider2D(BoxCollider2DDef{}) {}
    explicit BoxCollider2D(const BoxCollider2DDef& def);

    Vector2 size() const { return size_; }
    /// Local units. Running contacts carry on; what the new size starts or stops overlapping is
    /// reported after the next step. Negative values count as their size.
    void SetSize(Vector2 size);

protected:
    b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& def, const Placement& placement) const override;
    void UpdateShape(b2Shape& shape, const Placement& placement) const override;

private:
    Vector2 size_;
};

}  // namespace bs
