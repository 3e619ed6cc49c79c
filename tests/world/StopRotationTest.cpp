/*
 * Checks that an object with StopRotation stays upright in world space, both under parents turned
 * by fixed angles and under a body that keeps spinning. The correction is made as frames run, so
 * each test lets a frame pass before measuring. TurnOf reduces the world angle to one distance
 * from upright, whichever way the object leans.
 */
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/EngineFixture.h"
#include "world/StopRotation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace bs {
namespace {

class StopRotationTest : public test::EngineTest {
protected:
    /// How far from upright, in degrees (0 … 180).
    static float TurnOf(const Transform& t) {
        float z = t.eulerAngles().z;
        // Angles past the half turn are measured the short way round: 350 becomes 10.
        if (z > 180.0f) z = 360.0f - z;
        return std::fabs(z);
    }
};

TEST_F(StopRotationTest, ChildStaysUprightUnderTurnedParents) {
    struct Case {
        float grandparent;
        float parent;
    };
    // The turns add up along the chain, to 90, 135, 170 and 0 degrees, so undoing only the direct
    // parent's turn would fail in the second and third cases.
    for (const Case c : {Case{0.0f, 90.0f}, Case{45.0f, 90.0f}, Case{-30.0f, 200.0f}, Case{0.0f, 0.0f}}) {
        GameObject* top = scene().CreateObject("Top");
        top->transform().SetLocalEulerAngles({0.0f, 0.0f, c.grandparent});
        GameObject* body = scene().CreateObject("Body", &top->transform());
        body->transform().SetLocalEulerAngles({0.0f, 0.0f, c.parent});
        GameObject* sprite = scene().CreateObject("Sprite", &body->transform());
        sprite->AddComponent<StopRotation>();
        Frames(1);
        EXPECT_LT(TurnOf(sprite->transform()), 0.01f) << c.grandparent << " " << c.parent;
        // The parents keep their own turn.
        EXPECT_LT(Quaternion::Angle(body->transform().localRotation(), Quaternion::Euler(0.0f, 0.0f, c.parent)), 0.01f);
        Destroy(top);
        Frames(1);
    }
}

TEST_F(StopRotationTest, UprightEveryFrameWhileTheBodyKeepsTurning) {
    GameObject* body = scene().CreateObject("Body");
    body->AddComponent<Rigidbody2D>(Rigidbody2DDef{.type = BodyType::Kinematic, .angularVelocity = 90.0f});
    GameObject* sprite = scene().CreateObject("Sprite", &body->transform());
    sprite->AddComponent<StopRotation>();
    GameObject* plain = scene().CreateObject("Plain", &body->transform());
    for (int i = 0; i < 30; ++i) {
        Frames(1, 0.02f);
        EXPECT_LT(TurnOf(sprite->transform()), 0.01f) << i;
    }
    // In 30 × 0.02 = 0.6 s the body turns about 54 degrees. The plain child shows that it really
    // turned; otherwise the upright checks would prove nothing.
    EXPECT_GT(TurnOf(plain->transform()), 20.0f);
}

}  // namespace
}  // namespace bs
