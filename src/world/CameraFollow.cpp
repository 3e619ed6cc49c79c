#include "world/CameraFollow.h"

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"
#include "world/RoomTemplates.h"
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

CameraFollow* CameraFollow::OfMainCamera() {
    Camera* camera = Camera::main();
    return camera != nullptr ? camera->GetComponent<CameraFollow>() : nullptr;
}

void CameraFollow::Shake(float duration, float strength, int vibrato, float randomness) {
    if (shaking_ && shakeTween_.IsActive()) return;
    shaking_ = true;
    // Tied to the camera (SetLink would replace that tie): the completion reaches this follow
    // through a handle instead.
    shakeTween_ = Tween::ShakePosition(transform(), duration, strength, vibrato, randomness, /*fadeOut=*/true)
                      .OnComplete([self = Handle<CameraFollow>(this)] {
                          if (CameraFollow* follow = self.get()) follow->shaking_ = false;
                      });
}

Vector3 CameraFollow::TargetPosition(Vector3 playerPosition, Vector3 current) const {
    float y = std::clamp(playerPosition.y, cameraYOffset_ - kBelowFloorBound, cameraYOffset_ + kAboveFloorBound);
    // Near the floor the bound would put the hero behind the HUD: the camera goes lower, and
    // shows the strip below the room's floor behind the HUD instead.
    if (const float clearance = HeroClearance(); clearance > 0.0f) {
        if (const Camera* camera = GetComponent<Camera>()) {
            const float half = camera->orthographicSize();
            // No lower than it takes for a hero on this floor's bottom wall: a hero still below the
            // floor (the walk in) does not pull the camera back into the room beneath.
            const float lowest = cameraYOffset_ - RoomTemplate::kHeight / 2.0f + RoomTemplate::kBottomWall + heroRadius_ + half -
                                 clearance;
            y = std::max(std::min(y, playerPosition.y + half - clearance), std::min(y, lowest));
        }
    }
    return {std::clamp(playerPosition.x, -kHorizontalBound, kHorizontalBound), y, current.z};
}

void CameraFollow::SetHudBand(float screenShare, float heroRadius) {
    hudShare_ = std::clamp(screenShare, 0.0f, 0.5f);
    heroRadius_ = std::max(0.0f, heroRadius);
}

float CameraFollow::HeroClearance() const {
    const Camera* camera = GetComponent<Camera>();
    if (hudShare_ <= 0.0f || camera == nullptr) return 0.0f;
    // A little air above the band: the camera only closes in on its target.
    constexpr float kAir = 0.25f;
    return hudShare_ * 2.0f * camera->orthographicSize() + heroRadius_ + kAir;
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
