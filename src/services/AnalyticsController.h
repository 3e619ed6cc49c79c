#pragma once

#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"

#include <string_view>

namespace bs {

/// The one gateway to the analytics service. Events of players younger than thirteen are dropped
/// here, before anything leaves the game; nothing is queued or returned.
class AnalyticsController : public Component, public SingleInstance<AnalyticsController> {
public:
    void OnCreate() override;

    /// Sends the event by name, unless the player is younger than thirteen. Works without a live
    /// controller too (the age rule is the same), so early events are not lost.
    static void CustomEvent(std::string_view eventName);
};

}  // namespace bs
