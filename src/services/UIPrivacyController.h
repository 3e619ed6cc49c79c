#pragma once

#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"
#include "progress/AgeRangeType.h"

#include <cstdint>

namespace bs {

/// The age gate. Only the age range is here so far; the age-gate work fills in the form and the
/// set-up of the services.
class UIPrivacyController : public Component, public SingleInstance<UIPrivacyController> {
public:
    using AgeRangeType = bs::AgeRangeType;

    /// Takes the slot only when it is free and never destroys copies (the age gate's own rule).
    void OnCreate() override;
    /// The player's answer, as saved.
    AgeRangeType AgeRange() const;
};

}  // namespace bs
