/*
 * Once the instance slot is claimed, loads the application id from the settings, with the current
 * id as fallback value.
 */
#include "services/AttributionController.h"

#include "platform/app/Settings.h"
#include "util/StringExtension.h"

namespace bs {

void AttributionController::OnCreate() {
    if (!ClaimInstance()) return;
    SetAppGUID(Settings::Get<std::string>(kAppGuidSetting, appGUID_));
}

void AttributionController::SetAppGUID(std::string guid) { appGUID_ = StringExtension::RemoveWhiteSpaces(guid); }

}  // namespace bs
