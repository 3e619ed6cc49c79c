#pragma once

#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"

namespace bs {

/// The hero. Only what the play state machine calls so far; the hero work fills in the rest.
class PlayerController : public Component, public SingleInstance<PlayerController> {
public:
    void OnCreate() override;
    /// Full hearts, back to the origin, camera reset.
    void ResetValues();
    /// Full hearts and fresh sprites, position kept.
    void GameContinue();
};

}  // namespace bs
