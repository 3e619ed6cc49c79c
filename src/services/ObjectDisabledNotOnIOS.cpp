/*
 * Deactivates the owning object unless the platform is iPhone, and never switches it back on.
 */
#include "services/ObjectDisabledNotOnIOS.h"

#include "platform/app/Application.h"
#include "platform/core/GameObject.h"

namespace bs {

void ObjectDisabledNotOnIOS::HideOffIOS() {
    if (Application::platform() != Application::RuntimePlatform::IPhonePlayer) gameObject().SetActive(false);
}

}  // namespace bs
