#pragma once

#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"

#include <string>

namespace bs {

/// The install-attribution settings. Set up by the age gate for players of thirteen and older;
/// the game's code sends the attribution service nothing.
class AttributionController : public Component, public SingleInstance<AttributionController> {
public:
    /// Deployment settings key (assets/settings.json) of the application id, read at creation.
    static constexpr const char* kAppGuidSetting = "attribution/app_guid";

    void OnCreate() override;
    /// Called by the age gate for players of thirteen and older; does nothing more.
    void Setup() {}

    bool AttributionEnabled() const { return attributionEnabled_; }
    void SetAttributionEnabled(bool enabled) { attributionEnabled_ = enabled; }
    const std::string& AppGUID() const { return appGUID_; }
    /// Stored without any white space (a pasted id often carries a blank or a line feed).
    void SetAppGUID(std::string guid);

private:
    bool attributionEnabled_ = true;
    std::string appGUID_;
};

}  // namespace bs
