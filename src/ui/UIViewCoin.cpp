#include "ui/UIViewCoin.h"

namespace bs {

// Filled in by the HUD work.
void UIViewCoin::UpdateCoinText(float /*duration*/) {}

}  // namespace bs
