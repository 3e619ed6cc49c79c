#pragma once

#include "ui/kit/UIScreen.h"

namespace bs {

class Scene;
struct ScreenDef;
struct UIDef;

/// Who made the game, and two buttons to the maker's pages outside it.
class UICredits final : public UIScreen {
public:
    static constexpr UIType kType = UIType::Credits;
    UICredits() : UIScreen(kType) {}

    /// Deployment settings (assets/settings.json) of the maker's pages.
    static constexpr const char* kAndroidStoreSetting = "maker/android_store_url";
    static constexpr const char* kIOSStoreSetting = "maker/ios_store_url";
    static constexpr const char* kSocialSetting = "maker/social_url";

    /// The maker's page in the platform's app store.
    void MakerStorePage();
    /// The maker's page on the social network.
    void MakerSocialPage();
};

/// The credits text, the two page buttons and Back.
void MakeScreenPanel(Scene& scene, UICredits& screen, const ScreenDef& screenDef, const UIDef& def);

}  // namespace bs
