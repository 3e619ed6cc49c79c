#include "world/CameraFollow.h"

#include "platform/core/GameObject.h"

namespace bs {

void CameraFollow::OnPhysicsTick() {}
void CameraFollow::SlowlyTransitionCamera() {}
void CameraFollow::ResetValues() { cameraYOffset_ = 0.0f; }
Vector3 CameraFollow::TargetPosition(Vector3 playerPosition, Vector3) const { return playerPosition; }
void CameraFollow::SetPlayerObject(GameObject* player) { playerObject_ = Handle<GameObject>(player); }

}  // namespace bs
