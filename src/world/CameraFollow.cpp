/*
 * Eases the camera towards a clamped point near the player on each physics tick. The room slide
 * never moves the camera itself: it tweens cameraYOffset_, which the next tick reads for its
 * vertical limits.
 */
#include "world/CameraFollow.h"

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "world/WorldController.h"

#include <algorithm>

namespace bs {

void CameraFollow::OnPhysicsTick() {
    GameObject* player = playerObject_.get();
    if (player == nullptr) return;
    const Vector3 current = transform().position();
    const Vector3 target = TargetPosition(player->transform().position(), current);
    // A step of 0.02 s at the default speed 2 closes 4% of the remaining gap.
    transform().SetPosition(Vector3::Lerp(current, target, Time::deltaTime() * lerpSpeed_));
}

Vector3 CameraFollow::TargetPosition(Vector3 playerPosition, Vector3 current) const {
    return {std::clamp(playerPosition.x, -kHorizontalBound, kHorizontalBound),
            std::clamp(playerPosition.y, cameraYOffset_ - kBelowFloorBound, cameraYOffset_ + kAboveFloorBound),
            current.z};
}

void CameraFollow::SlowlyTransitionCamera() {
    const float target = WorldController::Get().CameraYOffset();
    // A slide still running would fight the new one for the value.
    Tween::KillTarget(*this);
    Tween::To(*this, cameraYOffset_, target, kTransitionTime, [this](float v) { cameraYOffset_ = v; });
}

void CameraFollow::ResetValues() {
    // Must come before the zeroing, or a running slide would write its own value back over it.
    Tween::KillTarget(*this);
    cameraYOffset_ = 0.0f;
    transform().SetPosition(kStartPosition);
}

void CameraFollow::SetPlayerObject(GameObject* player) { playerObject_ = Handle<GameObject>(player); }

}  // namespace bs
