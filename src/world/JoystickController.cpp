/*
 * Turns touches, or the left mouse button when there are none, into stick axes and a direction,
 * and moves the base and knob to match. Each frame OnUpdate picks the eligible touch nearest the
 * base, then either releases through ResetJoystick or steers through SteerTowards. The flag
 * playerIsTouchingJoystick links the frames: it tells a first contact from a drag and gates what
 * the getters report. ReadScale has to run before the first update, because distances are compared
 * in pixels.
 */
#include "world/JoystickController.h"

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/kit/UIController.h"

#include <cmath>
#include <limits>

namespace bs {

namespace {

// Relies on the order of the enumerators: DPad and all values after it count as digital, so an
// analogue type must be declared before it.
bool IsDigital(JoystickController::JoystickType type) {
    return static_cast<int>(type) >= static_cast<int>(JoystickController::JoystickType::DPad);
}

Vector2 Flat(Vector3 v) { return {v.x, v.y}; }

}  // namespace

// The stick lives in the game scene only.
void JoystickController::OnCreate() {
    if (!ClaimInstance(Lifetime::SceneOnly)) return;
    // Null on an object with a plain Transform; OnUpdate then does nothing.
    joystickControllerRect_ = dynamic_cast<RectTransform*>(&transform());
    CheckForBoundlessJoystick();
}

void JoystickController::OnStart() { ReadScale(); }

void JoystickController::ReadScale() {
    // The in-game canvas the screen controller names; a stick built on its own canvas (a test,
    // a tool) uses the canvas above it.
    Canvas* canvas = UIController::Get().UICanvas();
    if (canvas == nullptr) canvas = GetComponentInParent<Canvas>(true);
    if (canvas != nullptr) canvas->Refresh();
    const float s = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
    // With no canvas at all the scale is 1. An authored knob radius of 128 then becomes 64 pixels,
    // and 96 at a scale of 1.5.
    canvasScaleFactor = s;
    // The radii are authored for a double-density reference screen.
    tapRadiusInPixels = tapRadius * s * 0.5f;
    inputRadiusInPixels = inputRadius * s * 0.5f;
    knobMovementRadiusInPixels = knobMovementRadius * s * 0.5f;
}

void JoystickController::CheckForBoundlessJoystick() {
    // Boundless types have odd enumerator values and bounded ones even, so new types must keep
    // that alternation.
    if (static_cast<int>(joystickType) % 2 == 1) {
        boundlessJoystick = true;
        return;
    }
    boundlessJoystick = false;
    // A bounded stick cannot start a touch it would release at once.
    if (tapRadius > inputRadius) tapRadius = inputRadius;
    // Snapping a bounded, unrestricted stick would chase every touch on the screen.
    if (!restrictInputStartToTap) snapJoystickBaseToFirstTouch = false;
}

// Stricter than the axis getters: a pointer over the UI makes this false, while the axes keep
// their last values because OnUpdate stops early.
bool JoystickController::HasInput() const { return joystickEnabled && playerIsTouchingJoystick && !Input::IsPointerOverUi(); }

float JoystickController::GetXAxis() const { return joystickEnabled && playerIsTouchingJoystick ? XAxis : 0.0f; }
float JoystickController::GetYAxis() const { return joystickEnabled && playerIsTouchingJoystick ? YAxis : 0.0f; }

void JoystickController::EnableJoystick() { joystickEnabled = true; }

// Clearing the touch flag makes the getters read zero at once, and the next contact after enabling
// counts as a first one.
void JoystickController::DisableJoystick() {
    joystickEnabled = false;
    playerIsTouchingJoystick = false;
}

Vector2 JoystickController::BaseScreenPosition() const {
    return joystickControllerRect_ != nullptr ? Flat(joystickControllerRect_->position()) : Vector2{};
}

void JoystickController::SetKnob(RectTransform* knob) { joystickKnobRect_ = knob; }

void JoystickController::SetDebugTouchLocation(RectTransform* rect, Image* image) {
    debugTouchLocationRect_ = rect;
    debugTouchLocationImage_ = image;
}

// Records the base's home once, with the zero vector meaning "not recorded yet". It must run
// before steering can move the base, or the thumb's position would be taken for home.
void JoystickController::SetOriginalPosition() {
    if (!snapJoystickBaseToFirstTouch || joystickControllerRect_ == nullptr) return;
    if (originalPosition == Vector3{}) originalPosition = joystickControllerRect_->position();
}

void JoystickController::PlaceKnob(Vector3 position) {
    if (joystickKnobRect_ != nullptr) joystickKnobRect_->SetPosition(position);
}

void JoystickController::OnUpdate() {
    // Covered, paused or switched off: the last state stands, nothing is released.
    if (!joystickEnabled || Input::IsPointerOverUi()) return;
    if (UIController::Get().ActiveUI() != UIController::UIType::Game) return;
    if (Time::timeScale() == 0.0f) return;
    if (joystickControllerRect_ == nullptr) return;

    SetOriginalPosition();
    distanceBetweenTouchAndJoystick = 0.0f;
    const Vector2 base = BaseScreenPosition();
    Vector2 point{};
    float distance = std::numeric_limits<float>::max();

    const std::vector<Touch>& touches = Input::touches();
    // Touches take precedence: while any is listed the mouse is not read, even if no touch is
    // eligible.
    if (!touches.empty()) {
        bool found = false;
        for (const Touch& t : touches) {
            // A lifted finger no longer steers, even in the one frame it is still listed.
            if (t.phase == Touch::Phase::Ended) continue;
            // A restricted stick can only be started by a touch that has just begun, but once held
            // it accepts any finger. Of two at 40 and 90 pixels from the base, the one at 40
            // steers.
            const bool eligible = !restrictInputStartToTap || playerIsTouchingJoystick || t.phase == Touch::Phase::Began;
            if (!eligible) continue;
            const float d = Vector2::Distance(t.position, base);
            if (d < distance) {
                distance = d;
                point = t.position;
                found = true;
            }
        }
        if (!found) {
            ResetJoystick();
            return;
        }
    } else {
        // The same rule for the mouse: a restricted stick needs a fresh press to start and then
        // the held button; an unrestricted one needs only the held button.
        const bool pressed = Input::GetMouseButtonDown(0);
        const bool held = Input::GetMouseButton(0) || pressed;
        const bool eligible = (pressed && restrictInputStartToTap && !playerIsTouchingJoystick) ||
                              (held && (!restrictInputStartToTap || playerIsTouchingJoystick));
        if (!eligible) {
            ResetJoystick();
            return;
        }
        point = Input::mousePosition();
        distance = Vector2::Distance(point, base);
    }

    distanceBetweenTouchAndJoystick = distance;
    // A restricted stick's first contact must land within the tap radius. After that only bounded
    // sticks let go by distance: with an input radius of 180 pixels, a thumb at 181 releases a
    // bounded stick, while a boundless one keeps steering.
    const bool release = restrictInputStartToTap && !playerIsTouchingJoystick
                             ? distance > tapRadiusInPixels
                             : !boundlessJoystick && distance > inputRadiusInPixels;
    if (release) {
        ResetJoystick();
        return;
    }
    SteerTowards(point, distance);
    // Read after steering, so that it matches this frame's axes.
    joystickDirection = CurrentJoystickDirection();
}

// Expects `distance` to be measured from the base's present position, as OnUpdate does; the base
// moves only in the snapping branch, which returns before using it.
void JoystickController::SteerTowards(Vector2 point, float distance) {
    if (!playerIsTouchingJoystick && snapJoystickBaseToFirstTouch) {
        // The base comes to the thumb; steering starts from the middle next frame.
        const Vector3 at{point.x, point.y, joystickControllerRect_->position().z};
        joystickControllerRect_->SetPosition(at);
        playerIsTouchingJoystick = true;
        XAxis = 0.0f;
        YAxis = 0.0f;
        PlaceKnob(at);
        return;
    }

    playerIsTouchingJoystick = true;
    if (debugTouchLocationRect_ != nullptr) {
        debugTouchLocationRect_->SetPosition({point.x, point.y, debugTouchLocationRect_->position().z});
        if (debugTouchLocationImage_) debugTouchLocationImage_->SetColor(Color{0.0f, 1.0f, 0.0f, 1.0f});
    }

    const Vector3 base3 = joystickControllerRect_->position();
    const Vector2 delta = point - Flat(base3);
    const float r = knobMovementRadiusInPixels;
    // Inside the knob's travel the axes grow with distance; beyond it they keep length 1. With r =
    // 64, an offset of (32, 0) gives (0.5, 0), and (96, 128) gives (0.6, 0.8). The zero checks
    // avoid dividing by an empty radius or offset.
    if (r >= distance) {
        XAxis = r > 0.0f ? delta.x / r : 0.0f;
        YAxis = r > 0.0f ? delta.y / r : 0.0f;
    } else {
        const float length = delta.magnitude();
        XAxis = length > 0.0f ? delta.x / length : 0.0f;
        YAxis = length > 0.0f ? delta.y / length : 0.0f;
    }

    switch (joystickType) {
        case JoystickType::DPad:
        case JoystickType::DPadBoundless: LinearMovement(); break;
        case JoystickType::DPadAndXPad:
        case JoystickType::DPadAndXpadBoundless:
            if (std::fabs(XAxis) > kDiagonalThreshold && std::fabs(YAxis) > kDiagonalThreshold) {
                DiagonalMovement();
            } else {
                LinearMovement();
            }
            break;
        case JoystickType::XPad:
        case JoystickType::XPadBoundless: DiagonalMovement(); break;
        case JoystickType::Vertical:
        // The other axis is dropped without rescaling: (0.6, 0.8) becomes (0, 0.8).
        case JoystickType::VerticalBoundless: XAxis = 0.0f; break;
        case JoystickType::Horizontal:
        case JoystickType::HorizontalBoundless: YAxis = 0.0f; break;
        case JoystickType::Basic:
        case JoystickType::BasicBoundless: break;
    }
    // Placed from the shaped axes, not the thumb, so the knob shows the direction reported and
    // stays within its travel.
    PlaceKnob({base3.x + XAxis * r, base3.y + YAxis * r, base3.z});
}

// Keeps the stronger axis at full strength: (0.6, -0.8) becomes (0, -1). On a tie the vertical
// axis wins.
void JoystickController::LinearMovement() {
    if (std::fabs(XAxis) > std::fabs(YAxis)) {
        YAxis = 0.0f;
        XAxis = XAxis > 0.0f ? 1.0f : -1.0f;
    } else {
        XAxis = 0.0f;
        YAxis = YAxis > 0.0f ? 1.0f : -1.0f;
    }
}

// Only the signs matter here; both axes take the same fixed size, which the direction lookup
// compares against.
void JoystickController::DiagonalMovement() {
    XAxis = XAxis > 0.0f ? kDiagonal : -kDiagonal;
    YAxis = YAxis > 0.0f ? kDiagonal : -kDiagonal;
}

void JoystickController::ResetJoystick() {
    // The base goes home before the knob is placed, since the knob is centred on wherever the base
    // then stands.
    if (snapJoystickBaseToFirstTouch && joystickControllerRect_ != nullptr && originalPosition != Vector3{}) {
        joystickControllerRect_->SetPosition(originalPosition);
    }
    playerIsTouchingJoystick = false;
    if (joystickControllerRect_ != nullptr) PlaceKnob(joystickControllerRect_->position());
    XAxis = 0.0f;
    YAxis = 0.0f;
    // With the touch flag already cleared this gives None.
    joystickDirection = CurrentJoystickDirection();
}

// Exact float comparison works because LinearMovement and DiagonalMovement assign these very
// constants. In the frame a base snaps to the thumb both axes are zero, so the result is None.
JoystickController::JoystickDirection JoystickController::CurrentJoystickDirection() const {
    if (!IsDigital(joystickType) || !playerIsTouchingJoystick) return JoystickDirection::None;
    if (XAxis == 1.0f) return JoystickDirection::Right;
    if (XAxis == -1.0f) return JoystickDirection::Left;
    if (YAxis == 1.0f) return JoystickDirection::Up;
    if (YAxis == -1.0f) return JoystickDirection::Down;
    if (XAxis == kDiagonal && YAxis == kDiagonal) return JoystickDirection::DiagonalUpRight;
    if (XAxis == kDiagonal && YAxis == -kDiagonal) return JoystickDirection::DiagonalDownRight;
    if (XAxis == -kDiagonal && YAxis == kDiagonal) return JoystickDirection::DiagonalUpLeft;
    if (XAxis == -kDiagonal && YAxis == -kDiagonal) return JoystickDirection::DiagonalDownLeft;
    return JoystickDirection::None;
}

}  // namespace bs
