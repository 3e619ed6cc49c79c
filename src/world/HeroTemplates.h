#pragma once

namespace bs {

class GameObject;
class Scene;
class Transform;

/// Parts of the hero and stick templates, by name, and the values the scene is built with.
namespace HeroTemplates {
inline constexpr const char* kHeroName = "Hero";
/// The hero's own object carries the touching trigger and this tag; nothing else of the hero
/// does, so hazards and pickups meet the hero exactly once.
inline constexpr const char* kPlayerTag = "Player";
inline constexpr const char* kBodyColliderName = "HeroBody";
inline constexpr const char* kShadowName = "Shadow";
/// Turned to the steering direction: the body, the swords and the arrow turn together.
inline constexpr const char* kFigureName = "Figure";
inline constexpr const char* kBodySpriteName = "Body";
inline constexpr const char* kSwordsName = "Swords";
inline constexpr const char* kArrowName = "Arrow";
inline constexpr const char* kJoystickName = "Joystick";
inline constexpr const char* kKnobName = "Knob";

/// Radius of the solid circle that walls, doors and enemies push, world units: well inside the
/// 3-unit doorways.
inline constexpr float kSolidRadius = 0.5f;
/// Radius of the touching trigger, world units: a little beyond the body so that running into an
/// enemy's body (0.6) hits it before the two bodies meet.
inline constexpr float kTriggerRadius = 0.85f;
/// Where the sword's grip sits on the figure (the right hand), world units.
inline constexpr float kSwordOffsetX = 0.406f;
inline constexpr float kSwordOffsetY = 0.156f;
/// The arrow's tail, ahead of the figure, world units.
inline constexpr float kArrowOffsetY = 0.85f;
/// Sorting orders: the hero stands just above the enemies (5).
inline constexpr int kShadowSortingOrder = 4;
inline constexpr int kArrowSortingOrder = 4;
inline constexpr int kBodySortingOrder = 6;
inline constexpr float kPixelsPerUnit = 16.0f;
/// Swords made when the shop's data is not loaded (a bare test scene).
inline constexpr int kFallbackSwordCount = 1;

/// The stick's base and knob, canvas units (the game's canvas is laid out for 1080 x 1920).
inline constexpr float kBaseSize = 256.0f;
inline constexpr float kKnobSize = 128.0f;
/// Home of the base above the bottom centre of the screen.
inline constexpr float kBaseHeight = 330.0f;
/// Knob travel as the stick counts it (it halves its radii for the double-density reference):
/// 128 lets the knob's edge reach the base's rim.
inline constexpr float kKnobMovementRadius = 128.0f;
inline constexpr float kInputRadius = 360.0f;
inline constexpr float kTapRadius = 360.0f;
}  // namespace HeroTemplates

/// The hero:
///
///     Hero          tag "Player"; Rigidbody2D (dynamic, fixed rotation), trigger circle 0.85,
///                   PlayerController
///       HeroBody    solid circle 0.5 (untagged)
///       Shadow      SpriteRenderer "shadow" (body sprite 1)
///       Figure      the sword pivot the controller turns
///         Body      SpriteRenderer "hero_idle" (body sprite 0), Animator (Idle/Walk on "isWalking")
///         Swords
///           Sword_00 ... one per shop item at the right hand, SpriteRenderer "sword_NN";
///                    only the equipped one is active
///         Arrow     SpriteRenderer "arrow" at alpha 0.64
///
/// The equipped item is applied before it returns. The hearts come from the HUD: call
/// PlayerController::SetHearts on the result.
GameObject* MakeHero(Scene& scene);

/// The on-screen stick under `canvas` (a RectTransform of the in-game canvas):
///
///     Joystick      RectTransform 256 x 256 at the bottom centre, Image "stick_base" (no hits),
///                   JoystickController (BasicBoundless, snapping to the first touch)
///       Knob        RectTransform 128 x 128, Image "stick_knob" (no hits)
///
/// Neither image takes hits: a thumb on the stick must not count as a thumb on a button.
GameObject* MakeJoystick(Scene& scene, Transform* canvas);

}  // namespace bs
