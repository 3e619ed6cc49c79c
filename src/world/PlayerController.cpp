#include "world/PlayerController.h"

namespace bs {

// The hero lives in the game scene only.
void PlayerController::OnCreate() { ClaimInstance(Lifetime::SceneOnly); }

// Filled in by the hero work.
void PlayerController::ResetValues() {}
void PlayerController::GameContinue() {}

}  // namespace bs
