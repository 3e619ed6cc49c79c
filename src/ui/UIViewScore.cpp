#include "ui/UIViewScore.h"

namespace bs {

// Filled in by the HUD work.
void UIViewScore::UpdateScoreText(float /*duration*/) {}

}  // namespace bs
