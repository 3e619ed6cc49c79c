#include "animation/UITextMiscAnimateAndPool.h"

namespace bs {

// Filled in by the animator work.
void UITextMiscAnimateAndPool::StopAnimation() {}

}  // namespace bs
