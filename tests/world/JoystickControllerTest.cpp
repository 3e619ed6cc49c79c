/*
 * Injects touches and mouse events around an on-screen stick and checks what the stick makes of
 * them: its two axes, its direction and whether it counts as touched. A steering test calls
 * Configure and runs a frame, then puts a finger at a pixel offset from the base and runs another,
 * because input shows in the axes only after a frame. An offset is divided by the knob's movement
 * radius, 60 pixels here, so 30 pixels read as 0.5. The joystick type then shapes that value,
 * while the input and tap radii decide which touches may steer.
 */
#include "platform/core/Clock.h"
#include "world/HeroFixture.h"

#include <gmock/gmock.h>

#include <vector>

namespace bs {
namespace {

using Type = JoystickController::JoystickType;
using Direction = JoystickController::JoystickDirection;

class JoystickControllerTest : public test::HeroTest {
protected:
    /// A touch at `offset` from the base, read on the frame it lands, then lifted.
    void TapAndRead(Vector2 offset) {
        Down(offset);
        Frames(1, kDt);
        // Copied while the finger is still down, since a lifted finger sets the stick back to
        // untouched.
        x = stick->XAxis;
        y = stick->YAxis;
        direction = stick->GetJoystickDirection();
        touching = stick->playerIsTouchingJoystick;
        Up();
        // Two frames, because the first still lists the finger as lifted; the next tap in a loop
        // must start without it.
        Frames(2, kDt);
    }
    // What TapAndRead saw last. Each call overwrites all four values, so check them before the
    // next tap.
    float x = 0.0f;
    float y = 0.0f;
    Direction direction = Direction::None;
    bool touching = false;
};

TEST_F(JoystickControllerTest, RadiiBecomeHalfTheSettingsInPixelsAtScaleOne) {
    // The sizes are diameters: 120 / 2 = 60 for the knob, 180 / 2 = 90 for the input area and, as
    // the last argument, 180 / 2 = 90 for the tap area. The two flags between them are snapping
    // and restricted start.
    Configure(Type::Basic, 120.0f, 180.0f, false, false, 180.0f);
    Frames(1, kDt);
    EXPECT_FLOAT_EQ(stick->canvasScaleFactor, 1.0f);
    EXPECT_FLOAT_EQ(stick->knobMovementRadiusInPixels, 60.0f);
    EXPECT_FLOAT_EQ(stick->inputRadiusInPixels, 90.0f);
    EXPECT_FLOAT_EQ(stick->tapRadiusInPixels, 90.0f);
}

TEST_F(JoystickControllerTest, VariantsShapeTheAxes) {
    // Offsets are in knob radii (60 pixels), as the stick's own input would read before shaping.
    struct Case {
        Type type;
        Vector2 input;
        float x, y;
        Direction direction;
    };
    const float d = JoystickController::kDiagonal;
    // Basic caps the length at 1 and keeps the angle: (1.414, 1.414) has length 2 and is halved to
    // 0.707 each. With eight directions, (0.5, 0.1) lies 11 degrees off the axis and snaps to
    // Right, while (0.5, 0.3) at 31 degrees becomes a diagonal. XPad goes by signs alone, and an x
    // of 0 counts as left. DPad takes the larger part, and the tie at (0.4, 0.4) goes to the
    // vertical. The single-axis types drop the other axis and report no direction.
    const std::vector<Case> cases = {
        {Type::Basic, {0.5f, 0.0f}, 0.5f, 0.0f, Direction::None},
        {Type::Basic, {2.0f, 0.0f}, 1.0f, 0.0f, Direction::None},
        {Type::Basic, {1.41421356f, 1.41421356f}, 0.70710678f, 0.70710678f, Direction::None},
        {Type::Basic, {-1.0f, 0.0f}, -1.0f, 0.0f, Direction::None},
        {Type::DPadAndXPad, {0.5f, 0.1f}, 1.0f, 0.0f, Direction::Right},
        {Type::DPadAndXPad, {0.5f, 0.3f}, d, d, Direction::DiagonalUpRight},
        {Type::DPadAndXPad, {-0.3f, -0.25f}, -d, -d, Direction::DiagonalDownLeft},
        {Type::DPadAndXpadBoundless, {0.1f, -0.5f}, 0.0f, -1.0f, Direction::Down},
        {Type::XPad, {0.01f, -0.9f}, d, -d, Direction::DiagonalDownRight},
        {Type::XPad, {0.0f, 0.5f}, -d, d, Direction::DiagonalUpLeft},
        {Type::DPad, {0.4f, 0.4f}, 0.0f, 1.0f, Direction::Up},
        {Type::DPad, {-0.6f, 0.2f}, -1.0f, 0.0f, Direction::Left},
        {Type::Horizontal, {0.5f, 0.5f}, 0.5f, 0.0f, Direction::None},
        {Type::VerticalBoundless, {0.5f, -0.5f}, 0.0f, -0.5f, Direction::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << static_cast<int>(c.type) << " input (" << c.input.x << ", " << c.input.y
                                          << ")");
        Configure(c.type);
        Frames(1, kDt);
        // Back to pixels: an input of 0.5 becomes a touch 30 pixels from the base.
        TapAndRead(c.input * 60.0f);
        EXPECT_TRUE(touching);
        EXPECT_NEAR(x, c.x, 1e-4f);
        EXPECT_NEAR(y, c.y, 1e-4f);
        EXPECT_EQ(direction, c.direction);
    }
}

TEST_F(JoystickControllerTest, DiagonalsMatchTheDirectionTableExactly) {
    Configure(Type::XPad);
    Frames(1, kDt);
    TapAndRead({-30.0f, -30.0f});
    // Compared with EXPECT_EQ, not a tolerance: the axis must be the very constant that callers
    // may compare against, not a nearly equal result of normalising (-0.5, -0.5).
    EXPECT_EQ(x, -JoystickController::kDiagonal);
    EXPECT_EQ(y, -JoystickController::kDiagonal);
    EXPECT_EQ(direction, Direction::DiagonalDownLeft);
}

TEST_F(JoystickControllerTest, BoundedReleasesBeyondTheInputRadiusBoundlessKeepsAUnitVector) {
    for (const Type type : {Type::Basic, Type::BasicBoundless}) {
        SCOPED_TRACE(static_cast<int>(type));
        Configure(type, 120.0f, 180.0f);  // input radius 90 pixels
        Frames(1, kDt);
        Down({50.0f, 0.0f});
        Frames(1, kDt);
        ASSERT_TRUE(stick->playerIsTouchingJoystick);
        EXPECT_FLOAT_EQ(stick->XAxis, 50.0f / 60.0f);
        // 100 pixels lies past the input radius of 90, so the bounded stick lets go although the
        // finger is still down.
        Move({100.0f, 0.0f});
        Frames(1, kDt);
        if (type == Type::Basic) {
            EXPECT_FALSE(stick->playerIsTouchingJoystick);
            EXPECT_EQ(stick->XAxis, 0.0f);
        } else {
            EXPECT_TRUE(stick->playerIsTouchingJoystick);
            // 100 / 60 would be 1.67; the boundless stick holds on and caps it at 1.
            EXPECT_FLOAT_EQ(stick->XAxis, 1.0f);
        }
        // The distance is the raw one for both types: neither the cap nor the release changes it.
        EXPECT_FLOAT_EQ(stick->distanceBetweenTouchAndJoystick, 100.0f);
        Up();
        Frames(2, kDt);
        EXPECT_FALSE(stick->playerIsTouchingJoystick);
    }
}

TEST_F(JoystickControllerTest, RestrictedStartNeedsTheTouchToBeginNearTheBase) {
    Configure(Type::Basic, 120.0f, 360.0f, false, true, 180.0f);  // tap 90, input 180 pixels
    Frames(1, kDt);
    // Begins too far: never steers, even once it comes close.
    Down({200.0f, 0.0f});
    Frames(1, kDt);
    EXPECT_FALSE(stick->playerIsTouchingJoystick);
    // 40 pixels is well inside the tap radius, so only the place where the touch began can be what
    // rules it out.
    Move({40.0f, 0.0f});
    Frames(1, kDt);
    EXPECT_FALSE(stick->playerIsTouchingJoystick);
    Up();
    Frames(2, kDt);
    // Begins inside the tap radius: steers and may drift out to the input radius.
    Down({40.0f, 0.0f});
    Frames(1, kDt);
    EXPECT_TRUE(stick->playerIsTouchingJoystick);
    // Past the tap radius of 90 but within the input radius of 180, so the stick holds on; 150 /
    // 60 = 2.5 is capped at 1.
    Move({150.0f, 0.0f});
    Frames(1, kDt);
    EXPECT_TRUE(stick->playerIsTouchingJoystick);
    EXPECT_FLOAT_EQ(stick->XAxis, 1.0f);
    Move({190.0f, 0.0f});
    Frames(1, kDt);
    EXPECT_FALSE(stick->playerIsTouchingJoystick);
}

TEST_F(JoystickControllerTest, BoundedStickTidiesItsRadiiAndDropsSnappingWithoutRestriction) {
    // The tap size of 300 is cut to the input size of 100, as a bounded stick could not use the
    // rest. These fields hold the settings as given, not halved into pixels.
    Configure(Type::Basic, 120.0f, 100.0f, true, false, 300.0f);
    EXPECT_FALSE(stick->boundlessJoystick);
    EXPECT_FLOAT_EQ(stick->tapRadius, 100.0f);
    EXPECT_FALSE(stick->snapJoystickBaseToFirstTouch);
    EXPECT_FALSE(stick->ShowSnapJoystickBaseToFirstTouch());
    // The same numbers on a boundless type stay as they are, so the tidying depends on the type
    // and not on the values.
    Configure(Type::DPadAndXpadBoundless, 120.0f, 100.0f, true, false, 300.0f);
    EXPECT_TRUE(stick->boundlessJoystick);
    EXPECT_FLOAT_EQ(stick->tapRadius, 300.0f);
    EXPECT_TRUE(stick->snapJoystickBaseToFirstTouch);
    EXPECT_TRUE(stick->ShowSnapJoystickBaseToFirstTouch());
}

TEST_F(JoystickControllerTest, SnappingBringsTheBaseToTheTouchAndHomeOnRelease) {
    Configure(Type::BasicBoundless, 120.0f, 360.0f, true);
    Frames(1, kDt);
    const Vector2 home = Base();
    // About 206 pixels from the base, outside the input radius of 180; a boundless stick takes it
    // all the same.
    Down({200.0f, 50.0f});
    Frames(1, kDt);
    EXPECT_TRUE(stick->playerIsTouchingJoystick);
    // The base now sits under the finger, so the offset, and with it both axes, is zero.
    EXPECT_EQ(stick->XAxis, 0.0f);
    EXPECT_EQ(stick->YAxis, 0.0f);
    EXPECT_EQ(Base(), home + Vector2(200.0f, 50.0f));
    EXPECT_EQ(stick->originalPosition.x, home.x);
    // Given from `home`, because Base() now returns the moved place. The finger is 30 pixels right
    // of the new base, and 30 / 60 = 0.5.
    Input::InjectTouchMove(kFinger, home + Vector2(230.0f, 50.0f));
    Frames(1, kDt);
    EXPECT_FLOAT_EQ(stick->XAxis, 0.5f);
    EXPECT_EQ(stick->YAxis, 0.0f);
    // The knob leans the same way, inside the base's reach.
    const Vector3 knob = stick->joystickKnobRect()->position();
    EXPECT_FLOAT_EQ(knob.x, home.x + 230.0f);
    Input::InjectTouchUp(kFinger, home + Vector2(230.0f, 50.0f));
    Frames(1, kDt);
    EXPECT_FALSE(stick->playerIsTouchingJoystick);
    EXPECT_EQ(Base(), home);
}

TEST_F(JoystickControllerTest, PausedCoveredOrOverAButtonTheStateStandsStill) {
    struct Case {
        const char* name;
        std::function<void()> cover;
        std::function<void()> uncover;
    };
    Configure(Type::Basic);
    Frames(1, kDt);
    // A button under the thumb, switched on only while it covers the stick.
    GameObject* button = scene().CreateObject<RectTransform>("Button", &canvas->transform());
    auto& buttonRect = static_cast<RectTransform&>(button->transform());
    // Large enough, and centred on the base, to lie under both places the finger visits below.
    buttonRect.SetSizeDelta({400.0f, 400.0f});
    buttonRect.SetPosition({Base().x, Base().y, 0.0f});
    Image* buttonImage = button->AddComponent<Image>();
    buttonImage->SetEnabled(false);
    // Each cover must be undone by its uncover, or the next case would start with the stick still
    // held up. The lambdas refer to locals of this test, which outlive the list.
    const std::vector<Case> cases = {
        {"time scale 0", [] { Time::SetTimeScale(0.0f); }, [] { Time::SetTimeScale(1.0f); }},
        {"pause screen on top", [&] { ui->PushUI(UIController::UIType::Pause); }, [&] { ui->PopUI(); }},
        {"over a button", [&] { buttonImage->SetEnabled(true); }, [&] { buttonImage->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Down({30.0f, 0.0f});
        Frames(1, kDt);
        ASSERT_FLOAT_EQ(stick->XAxis, 0.5f);
        c.cover();
        Move({-30.0f, 30.0f});
        Frames(2, kDt);
        // Read normally, the move to (-30, 30) would give -0.5 and 0.5; the old values show that
        // the stick skipped it.
        EXPECT_FLOAT_EQ(stick->XAxis, 0.5f);
        EXPECT_EQ(stick->YAxis, 0.0f);
        EXPECT_TRUE(stick->playerIsTouchingJoystick);
        Up();
        Frames(2, kDt);
        EXPECT_TRUE(stick->playerIsTouchingJoystick) << "not even released";
        c.uncover();
        // The finger left while the stick was covered, so the first frame after uncovering finds
        // no touch and releases.
        Frames(1, kDt);
        EXPECT_FALSE(stick->playerIsTouchingJoystick);
    }
}

TEST_F(JoystickControllerTest, DisabledReportsNoInputButKeepsItsAxes) {
    Configure(Type::Basic);
    Frames(1, kDt);
    Down({30.0f, 0.0f});
    Frames(1, kDt);
    EXPECT_TRUE(stick->HasInput());
    stick->DisableJoystick();
    Move({-60.0f, 0.0f});
    Frames(1, kDt);
    EXPECT_FALSE(stick->HasInput());
    // The getter answers zero while disabled, but the field behind it keeps the last value read,
    // 30 / 60 = 0.5. The move to -60 pixels is not taken in until the stick is enabled again.
    EXPECT_EQ(stick->GetXAxis(), 0.0f);
    EXPECT_FLOAT_EQ(stick->XAxis, 0.5f);
    // Enabled again, the held finger steers from where it is.
    stick->EnableJoystick();
    Frames(1, kDt);
    EXPECT_TRUE(stick->HasInput());
    EXPECT_FLOAT_EQ(stick->GetXAxis(), -1.0f);
}

TEST_F(JoystickControllerTest, TheMouseSteersWithoutTouchesAndTheNearestTouchWins) {
    Configure(Type::Basic);
    Frames(1, kDt);
    Input::InjectMouseButton(0, true, Base() + Vector2(0.0f, 30.0f));
    Frames(1, kDt);
    EXPECT_FLOAT_EQ(stick->YAxis, 0.5f);
    Input::InjectMouseButton(0, false, Base() + Vector2(0.0f, 30.0f));
    Frames(1, kDt);
    EXPECT_FALSE(stick->playerIsTouchingJoystick);

    // The farther finger lands first, so order of arrival cannot explain the result: 15 / 60 =
    // 0.25 comes from the nearer one.
    Input::InjectTouchDown(7, Base() + Vector2(-120.0f, 0.0f));
    Input::InjectTouchDown(8, Base() + Vector2(15.0f, 0.0f));
    Frames(1, kDt);
    EXPECT_FLOAT_EQ(stick->XAxis, 0.25f);
}

TEST_F(JoystickControllerTest, ALiftedFingerStopsSteeringAtOnce) {
    // Boundless, so no distance could release the stick and only the lift itself can.
    Configure(Type::BasicBoundless);
    Frames(1, kDt);
    Down({30.0f, 0.0f});
    Frames(1, kDt);
    Up();
    Frames(1, kDt);  // the finger is still listed, as lifted
    EXPECT_FALSE(stick->playerIsTouchingJoystick);
    EXPECT_EQ(stick->XAxis, 0.0f);
}

}  // namespace
}  // namespace bs
