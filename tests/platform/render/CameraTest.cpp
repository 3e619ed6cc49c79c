/*
 * Checks the camera's conversions between world, viewport, screen and output pixels against
 * positions worked out by hand, and which camera counts as the main one. The tests share one
 * orthographic camera whose view spans x from -4.5 to 4.5 and y from -7 to 9, and their expected
 * values follow from that rectangle.
 */
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "util/CameraExtension.h"

#include "support/EngineFixture.h"

namespace bs::test {
namespace {

class CameraTest : public EngineTest {
protected:
    CameraTest() {
        // The width of the view comes from this size: 16 * 540 / 960 = 9 units.
        Screen::SetFallback(540, 960);
        GameObject* go = scene().CreateObject("Main Camera");
        go->SetTag("MainCamera");
        camera = go->AddComponent<Camera>();
        camera->SetOrthographicSize(8.0f);  // 16 units tall, 9 wide on a 9:16 screen
        go->transform().SetPosition({0.0f, 1.0f, -10.0f});
    }
    Camera* camera = nullptr;
};

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(CameraTest, ScreenPointsOfTheViewportLandOnTheWorldRectangle) {
    using Fn = Vector3 (*)(const Camera&);
    struct Case {
        Fn fn;
        Vector3 expected;
    };
    // The z of -9.7 lies 0.3 in front of the camera at -10.
    const Case cases[] = {
        {CameraExtension::ViewportTopLeftToWorldPoint, {-4.5f, 9.0f, -9.7f}},
        {CameraExtension::ViewportTopRightToWorldPoint, {4.5f, 9.0f, -9.7f}},
        {CameraExtension::ViewportBottomRightToWorldPoint, {4.5f, -7.0f, -9.7f}},
        {CameraExtension::ViewportBottomLeftToWorldPoint, {-4.5f, -7.0f, -9.7f}},
        {CameraExtension::ViewportMiddleTopToWorldPoint, {0.0f, 9.0f, -9.7f}},
        {CameraExtension::ViewportMiddleRightToWorldPoint, {4.5f, 1.0f, -9.7f}},
        {CameraExtension::ViewportMiddleBottomToWorldPoint, {0.0f, -7.0f, -9.7f}},
        {CameraExtension::ViewportMiddleLeftToWorldPoint, {-4.5f, 1.0f, -9.7f}},
    };
    for (const Case& c : cases) ExpectNear(c.fn(*camera), c.expected);
    EXPECT_EQ(CameraExtension::main(), camera);
}

TEST_F(CameraTest, WorldAndViewportConversionsAreInverse) {
    // The last point lies outside the view, at viewport (-0.5, -1.4375), so clamping to 0..1 would
    // break the round trip.
    const Vector3 points[] = {{0, 1, 0}, {2.25f, 5.0f, 0}, {-9.0f, -30.0f, 3.0f}};
    for (const Vector3& p : points) ExpectNear(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(p)), p);
    // x is (2.25 + 4.5) / 9, y is (5 + 7) / 16, and z is the distance from the camera, 0 - (-10).
    ExpectNear(camera->WorldToViewportPoint({2.25f, 5.0f, 0.0f}), {0.75f, 0.75f, 10.0f});
    ExpectNear(camera->WorldToScreenPoint({2.25f, 5.0f, 0.0f}), {405.0f, 720.0f, 10.0f});
    // Output pixels run down from the top: the same point is a quarter of the way down.
    const Vector2 px = camera->WorldToOutputPixel({2.25f, 5.0f, 0.0f});
    EXPECT_NEAR(px.x, 405.0f, 1e-3f);
    EXPECT_NEAR(px.y, 240.0f, 1e-3f);
    // A shake moves the transform; the conversions follow it.
    camera->transform().Translate({1.0f, 0.0f, 0.0f});
    // The viewport's centre at distance 0 is the camera's own position.
    ExpectNear(camera->ViewportToWorldPoint({0.5f, 0.5f, 0.0f}), {1.0f, 1.0f, -10.0f});
}

TEST_F(CameraTest, TheTaggedCameraIsMainEvenWhenMadeLater) {
    GameObject* other = scene().CreateObject("Other");
    auto* untagged = other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);
    // With the tagged camera disabled, an enabled one takes over even without the tag.
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), untagged);
}

}  // namespace
}  // namespace bs::test
