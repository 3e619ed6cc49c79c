/*
 * Checks the transform hierarchy and the quaternion maths under it: composing local placement into
 * world placement, changing parents, sibling order, lookup by path and Euler conversion. Tests
 * build small trees through Make, change one transform and read the result from another, so they
 * also cover how a change reaches children. World values go through ExpectNear because rotation
 * brings rounding errors.
 */
#include "platform/core/Engine.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace bs {
namespace {

using test::EngineTest;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TransformTest : public EngineTest {
protected:
    // Without a parent the object becomes a root of the active scene. The scene owns it, so the
    // reference is good while the object lives.
    Transform& Make(const char* name, Transform* parent = nullptr) { return scene().CreateObject(name, parent)->transform(); }
};

TEST_F(TransformTest, WorldPlacementComposesParentTranslationRotationAndScale) {
    Transform& parent = Make("Parent");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 0, 90});
    parent.SetLocalScale({2, 2, 1});
    Transform& child = Make("Child", &parent);
    child.SetLocalPosition({1, 0, 0});
    // Scale first, then rotate, then translate: (1,0,0) doubles to (2,0,0), a quarter turn makes
    // it (0,2,0), and the parent's offset gives (10,2,0).
    ExpectNear(child.position(), {10, 2, 0});
    EXPECT_NEAR(child.eulerAngles().z, 90.0f, 1e-3f);
    ExpectNear(child.lossyScale(), {2, 2, 1});

    // The same steps undone: less the offset (0,4,0), turned back (4,0,0), halved (2,0,0).
    child.SetPosition({10, 4, 0});
    ExpectNear(child.localPosition(), {2, 0, 0});
    ExpectNear(child.InverseTransformPoint(child.TransformPoint({3, -1, 0})), {3, -1, 0});

    // Moving the parent moves the cached child placement too.
    parent.SetLocalPosition({0, 0, 0});
    ExpectNear(child.position(), {0, 4, 0});
}

TEST_F(TransformTest, ReparentingKeepsOrResetsTheWorldPlacement) {
    Transform& a = Make("A");
    a.SetLocalPosition({5, 5, 0});
    a.SetLocalEulerAngles({0, 0, 45});
    Transform& b = Make("B");
    b.SetLocalPosition({1, 2, 0});

    // With true the world placement is kept, so the local one is recomputed against A's offset and
    // 45 degree turn; detaching below must undo that exactly.
    b.SetParent(&a, true);
    ExpectNear(b.position(), {1, 2, 0});
    EXPECT_EQ(b.parent(), &a);
    EXPECT_EQ(a.childCount(), 1);

    b.SetParent(nullptr, true);
    ExpectNear(b.position(), {1, 2, 0});

    b.SetParent(&a, false);  // local placement kept: now relative to A
    ExpectNear(b.localPosition(), {1, 2, 0});
    ExpectNear(b.position(), a.TransformPoint({1, 2, 0}));
}

TEST_F(TransformTest, ReparentingUnderOwnDescendantIsRefused) {
    Transform& a = Make("A");
    Transform& b = Make("B", &a);
    // Accepting this would close a cycle between A and B and leave both cut off from the scene's
    // roots. The call changes nothing and logs an error.
    a.SetParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().type, PlatformLog::Type::Error);
}

TEST_F(TransformTest, SiblingOrder) {
    Transform& parent = Make("P");
    Transform& a = Make("a", &parent);
    Transform& b = Make("b", &parent);
    Transform& c = Make("c", &parent);
    EXPECT_EQ(b.GetSiblingIndex(), 1);
    // The order goes from a b c to c a b, then c b a once a moves last, and back to c a b when b
    // is sent to the end.
    c.SetAsFirstSibling();
    EXPECT_EQ(parent.GetChild(0), &c);
    EXPECT_EQ(parent.GetChild(1), &a);
    a.SetAsLastSibling();
    EXPECT_EQ(parent.GetChild(2), &a);
    b.SetSiblingIndex(99);  // clamped to the end
    EXPECT_EQ(b.GetSiblingIndex(), 2);
    EXPECT_EQ(parent.GetChild(3), nullptr);
    EXPECT_EQ(parent.Find("b"), &b);
    EXPECT_EQ(parent.Find("zz"), nullptr);
}

TEST_F(TransformTest, FindByPath) {
    Transform& root = Make("Root");
    Transform& mid = Make("Mid", &root);
    Transform& leaf = Make("Leaf", &mid);
    EXPECT_EQ(root.Find("Mid/Leaf"), &leaf);
    // A plain name matches direct children, not deeper descendants; reaching Leaf from Root takes
    // the full path.
    EXPECT_EQ(root.Find("Leaf"), nullptr);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivates) {
    GameObject* hidden = scene().CreateObject("Hidden");
    hidden->SetActive(false);
    GameObject* item = scene().CreateObject("Item");
    item->transform().SetParent(&hidden->transform());
    // The object's own flag is untouched by the move; what changes is the state combined with its
    // parents, so detaching it makes it active again without a SetActive call.
    EXPECT_TRUE(item->activeSelf());
    EXPECT_FALSE(item->activeInHierarchy());
    item->transform().SetParent(nullptr);
    EXPECT_TRUE(item->activeInHierarchy());
}

TEST(QuaternionTest, EulerRoundTripsAndInverseUndoes) {
    const struct { Vector3 euler; } cases[] = {{{0, 0, 30}}, {{0, 0, 270}}, {{10, 20, 30}}, {{80, 200, 350}}};
    for (const auto& c : cases) {
        const Quaternion q = Quaternion::Euler(c.euler);
        const Vector3 back = q.eulerAngles();
        const Quaternion again = Quaternion::Euler(back);
        // Compares rotations, not angles, since different Euler triples can describe the same
        // rotation and the way back need not return the triple that went in.
        EXPECT_LT(Quaternion::Angle(q, again), 0.05f) << c.euler.x << "," << c.euler.y << "," << c.euler.z;
        ExpectNear(Quaternion::Inverse(q) * (q * Vector3{1, 2, 3}), {1, 2, 3});
    }
    // A quarter turn about z takes x to y.
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3{1, 0, 0}, {0, 1, 0});
    EXPECT_NEAR(Quaternion::Euler(0, 0, 30).eulerAngles().z, 30.0f, 1e-3f);
}

}  // namespace
}  // namespace bs
