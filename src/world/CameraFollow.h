#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Vector3.h"
#include "platform/tween/Tween.h"

namespace bs {

class GameObject;

/// On the main camera: eases towards the hero every physics tick, held inside the room's width
/// and to the floor the hero is on; the floor bound slides up one room as the hero walks in.
///
/// The scene builder names the hero with SetPlayerObject before the first physics tick; without
/// one the camera stays where it is.
class CameraFollow : public Component {
public:
    /// Farthest the camera's centre goes from the tower's axis, world units (the room's walls stay
    /// at the screen's edges).
    static constexpr float kHorizontalBound = 6.915f;
    /// How far below and above the floor's origin the camera's centre may go, world units.
    static constexpr float kBelowFloorBound = 3.6f;
    static constexpr float kAboveFloorBound = 4.2f;
    /// Length of the floor bound's slide into the next room, seconds.
    static constexpr float kTransitionTime = 0.25f;
    /// Where a run starts the camera.
    static constexpr Vector3 kStartPosition{0.0f, 1.0f, -10.0f};

    void OnPhysicsTick() override;

    /// Slides the floor bound to the play state machine's CameraYOffset over 0.25 s.
    void SlowlyTransitionCamera();
    /// Start of a run: floor bound 0, camera at (0, 1, -10).
    void ResetValues();

    /// Where the camera heads for with the hero at `playerPosition` (z kept from `current`).
    Vector3 TargetPosition(Vector3 playerPosition, Vector3 current) const;

    /// Shakes the camera's position; a shake never restarts or stacks while one runs.
    /// `strength` in world units, `vibrato` jolts, `randomness` in degrees.
    void Shake(float duration, float strength, int vibrato, float randomness);
    bool shaking() const { return shaking_; }
    /// The main camera's follow, which the hero's last heart shakes; null without one.
    static CameraFollow* OfMainCamera();

    void SetPlayerObject(GameObject* player);
    GameObject* playerObject() const { return playerObject_.get(); }
    /// Fraction of the gap closed per second (per tick: step × lerpSpeed).
    float lerpSpeed() const { return lerpSpeed_; }
    void SetLerpSpeed(float speed) { lerpSpeed_ = speed; }
    /// Origin height of the floor the camera is bound to, world units.
    float cameraYOffset() const { return cameraYOffset_; }
    /// The HUD's band along the bottom of the screen, as a share of the screen's height, and the
    /// hero's radius, world units: the camera goes down as far as it takes to keep the whole hero
    /// above the band, past the floor bound if need be. None (0) by default.
    void SetHudBand(float screenShare, float heroRadius);
    /// How far above the screen's bottom edge the hero's centre is kept, world units (0: no band).
    float HeroClearance() const;

private:
    Handle<GameObject> playerObject_;
    float lerpSpeed_ = 2.0f;
    float cameraYOffset_ = 0.0f;
    float hudShare_ = 0.0f;
    float heroRadius_ = 0.0f;
    bool shaking_ = false;
    Tween shakeTween_;
};

}  // namespace bs
