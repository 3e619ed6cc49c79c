#pragma once

#include "platform/core/Component.h"
#include "ui/kit/UIType.h"

#include <vector>

namespace bs {

/// The routing operations that lead from the stack's base entry to `target`, in order: the chain
/// of screens it opens over (its rules), the in-game screen first for the screens that need a run.
std::vector<UIType> RouteToScreen(UIType target);

/// For designers and screenshots (--screen): walks the route to one screen from the first frame,
/// one step as soon as the step before it shows. A step the active screen refuses (pause during
/// a run's start animation) is tried again a moment later, on real time.
class UIScreenOpener : public Component {
public:
    explicit UIScreenOpener(UIType target) : target_(target) {}

    /// Real seconds between tries of a refused step, and until the opener gives up.
    float retryInterval = 0.25f;
    float giveUpAfter = 10.0f;

    void OnUpdate() override;
    bool Done() const { return done_; }

private:
    UIType target_;
    double startedAt_ = -1.0;
    double lastTry_ = -1.0;
    bool done_ = false;
};

}  // namespace bs
