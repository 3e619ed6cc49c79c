#pragma once

#include "platform/core/Component.h"

namespace bs {

/// The floating text's animation. Only what the pools call so far; the animator work fills in
/// the animation (and its return to the text pool when done).
class UITextMiscAnimateAndPool : public Component {
public:
    /// Stops the running animation where it is.
    void StopAnimation();
};

}  // namespace bs
