#include "world/StopRotation.h"

namespace bs {

void StopRotation::OnLateUpdate() {}

}  // namespace bs
