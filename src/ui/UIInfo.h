#pragma once

#include "ui/UIScreen.h"

#include <string>

namespace bs {

class Scene;
struct ScreenDef;
struct UIDef;

/// The notice dialog: one of the fixed notices with an OK button (which runs the back action).
class UIInfo final : public UIScreen {
public:
    static constexpr UIType kType = UIType::Info;
    enum class InfoType {
        Hacked,
        FailedInternetConnection,
        SentFeedback,
        FailedShopItemPurchase,
        FailedToLoadRewardBasedVideoAd,
        PurchaseRefusedNoSave,
    };
    UIInfo() : UIScreen(kType) {}

    void Setup(InfoType info, const std::string& titleText, const std::string& contentText);
    /// The tamper notice: nothing on screen closes it, for the rest of the run.
    void Hacked();
    void FailedInternetConnection();
    void SentFeedback();
    void FailedShopItemPurchase();
    void FailedToLoadRewardBasedVideoAd();
    /// A store purchase refused before any money was taken: progress cannot be saved.
    void PurchaseRefusedNoSave();

    InfoType Info() const { return info_; }
    bool ShowsHacked() const { return info_ == InfoType::Hacked; }
    void OnCreate() override;

protected:
    void OnDisplayed() override;

private:
    /// Writes the notice's texts and displays the dialog.
    void Open(InfoType info);

    InfoType info_ = InfoType::FailedInternetConnection;
};

/// The title, the notice and OK.
void MakeScreenPanel(Scene& scene, UIInfo& screen, const ScreenDef& screenDef, const UIDef& def);

}  // namespace bs
