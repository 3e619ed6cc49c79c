/*
 * Supplies empty hooks and a base of zero for all inputs.
 */
#include "world/FairnessController.h"

namespace bs {

void FairnessController::OnCreate() {}
void FairnessController::AdjustFairness() {}
float FairnessController::CalculateBase(int, float) { return 0.0f; }

}  // namespace bs
