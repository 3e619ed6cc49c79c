#include "ui/UIPause.h"

#include "platform/core/Clock.h"

namespace bs {

// The game controller's pause is exactly this; it sits in the play layer, above the screens, so
// the screen sets the time scale itself.
void UIPause::OnDisplayed() { Time::SetTimeScale(0.0f); }
void UIPause::OnHidden() { Time::SetTimeScale(1.0f); }

}  // namespace bs
