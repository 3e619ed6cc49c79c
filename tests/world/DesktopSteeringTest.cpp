/*
 * Feeds keys, gamepad axes and touches into the input system and reads the outcome from the
 * joystick, or from the hero's body, so the way from device to movement is covered end to end. The
 * steering works the stick as a virtual finger, which is why the tests also watch the touch count.
 * Input is injected first, then a few frames run before the stick is read.
 */
#include "platform/physics/Rigidbody2D.h"
#include "world/DesktopSteering.h"
#include "world/HeroFixture.h"

#include <gmock/gmock.h>

#include <vector>

namespace bs {
namespace {

class DesktopSteeringTest : public test::HeroTest {
protected:
    DesktopSteeringTest() { steering = scene().CreateObject("Steering")->AddComponent<DesktopSteering>(); }

    void Keys(const std::vector<KeyCode>& keys, bool down) {
        for (KeyCode k : keys) Input::InjectKey(k, down);
    }

    DesktopSteering* steering = nullptr;
};

TEST_F(DesktopSteeringTest, KeysSteerThroughTheSticksOwnPath) {
    struct Case {
        std::vector<KeyCode> keys;
        float x, y;
    };
    // Two keys on different axes make (1, 1), scaled to length 1, so each axis reads 0.7071. S and
    // the down arrow name the same direction and still give -1, not -2.
    const std::vector<Case> cases = {
        {{KeyCode::D}, 1.0f, 0.0f},
        {{KeyCode::LeftArrow}, -1.0f, 0.0f},
        {{KeyCode::W, KeyCode::D}, 0.70710678f, 0.70710678f},
        {{KeyCode::S, KeyCode::DownArrow}, 0.0f, -1.0f},
    };
    // The template's stick snaps to the first touch: the first frame reads (0, 0), then it leans.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
        Keys(c.keys, true);
        Frames(4, kDt);
        EXPECT_TRUE(steering->holding());
        EXPECT_TRUE(stick->HasInput());
        EXPECT_NEAR(stick->XAxis, c.x, 1e-4f);
        EXPECT_NEAR(stick->YAxis, c.y, 1e-4f);
        // Releasing the keys must also lift the virtual finger; a touch left behind would hold the
        // stick into the next case.
        Keys(c.keys, false);
        Frames(3, kDt);
        EXPECT_FALSE(steering->holding());
        EXPECT_FALSE(stick->playerIsTouchingJoystick);
        EXPECT_EQ(Input::touchCount(), 0);
    }
}

TEST_F(DesktopSteeringTest, TheVariantRulesStillApply) {
    struct Case {
        JoystickController::JoystickType type;
        std::vector<KeyCode> keys;
        float x, y;
        JoystickController::JoystickDirection direction;
    };
    using Type = JoystickController::JoystickType;
    using Direction = JoystickController::JoystickDirection;
    // The stick's own rules are applied after the keys: Horizontal drops y but leaves x at 0.7071
    // instead of stretching it to 1, and XPad turns straight down into the down-left diagonal.
    const std::vector<Case> cases = {
        {Type::Horizontal, {KeyCode::W, KeyCode::D}, 0.70710678f, 0.0f, Direction::None},
        {Type::DPad, {KeyCode::A}, -1.0f, 0.0f, Direction::Left},
        {Type::XPad, {KeyCode::S}, -JoystickController::kDiagonal, -JoystickController::kDiagonal, Direction::DiagonalDownLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Configure(c.type);
        Keys(c.keys, true);
        Frames(4, kDt);
        EXPECT_NEAR(stick->XAxis, c.x, 1e-4f);
        EXPECT_NEAR(stick->YAxis, c.y, 1e-4f);
        EXPECT_EQ(stick->GetJoystickDirection(), c.direction);
        Keys(c.keys, false);
        Frames(3, kDt);
    }
}

TEST_F(DesktopSteeringTest, KeysMoveTheHeroAtItsSpeed) {
    MakeHeroWithHearts();
    StartAndPlay();
    Keys({KeyCode::RightArrow}, true);
    Frames(5, kDt);
    const Rigidbody2D* body = hero->GetComponent<Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_NEAR(body->velocity().x, hero->movementSpeed, 1e-3f);
    EXPECT_NEAR(body->velocity().y, 0.0f, 1e-4f);
}

TEST_F(DesktopSteeringTest, APadsLeftStickSteersInProportionBeyondTheDeadZone) {
    Input::InjectGamepadAdded(3);
    Frames(1, kDt);
    Input::InjectGamepadAxis(3, Gamepad::Axis::LeftX, 0.1f);
    Frames(3, kDt);
    EXPECT_FALSE(steering->holding()) << "inside the dead zone";
    Input::InjectGamepadAxis(3, Gamepad::Axis::LeftX, 0.5f);
    Frames(4, kDt);
    // Past the dead zone the axis value arrives as it is: 0.5 reads 0.5, not a value rescaled from
    // the zone's edge.
    EXPECT_NEAR(stick->XAxis, 0.5f, 1e-4f);
    Input::InjectGamepadAxis(3, Gamepad::Axis::LeftX, 0.0f);
    Frames(3, kDt);
    EXPECT_FALSE(stick->playerIsTouchingJoystick);
}

TEST_F(DesktopSteeringTest, ARealFingerOwnsThePointer) {
    Frames(1, kDt);
    // Down first: the keys wait.
    Down({0.0f, 0.0f});
    Frames(1, kDt);
    // D stays down for the rest of the test, so each later change of owner comes from the finger
    // alone, without a new key press.
    Keys({KeyCode::D}, true);
    Frames(3, kDt);
    EXPECT_FALSE(steering->holding());
    EXPECT_EQ(Input::touchCount(), 1);
    Up();
    Frames(3, kDt);
    EXPECT_TRUE(steering->holding()) << "the keys take over once the finger is gone";
    // A finger arriving while the keys steer: the virtual one lets go.
    Input::InjectTouchDown(2, Base() + Vector2(0.0f, 40.0f));
    Frames(2, kDt);
    EXPECT_FALSE(steering->holding());
    Frames(2, kDt);
    // One touch is left, the real finger, though D is still held.
    EXPECT_EQ(Input::touchCount(), 1);
}

}  // namespace
}  // namespace bs
