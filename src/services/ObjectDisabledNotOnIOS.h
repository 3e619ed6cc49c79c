#pragma once

#include "platform/core/Component.h"

namespace bs {

/// Marks a scene object that exists only on iOS (the restore-purchases button Apple asks for):
/// in the Android build it is hidden as soon as it exists or comes back.
class ObjectDisabledNotOnIOS : public Component {
public:
    void OnCreate() override { HideOffIOS(); }
    void OnEnable() override { HideOffIOS(); }

private:
    void HideOffIOS();
};

}  // namespace bs
