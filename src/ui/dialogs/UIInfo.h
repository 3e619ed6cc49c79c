#pragma once

#include "ui/kit/UIScreen.h"

#include <string>
#include <string_view>

namespace bs {

class Scene;
struct ScreenDef;
struct UIDef;

/// The notice dialog: one of its fixed notices with an OK button (which runs the back action).
class UIInfo final : public UIScreen {
public:
    static constexpr UIType kType = UIType::Info;
    enum class InfoType {
        Hacked,
        FailedInternetConnection,
        SentFeedback,
        FailedShopItemPurchase,
        FailedToLoadRewardBasedVideoAd,
        FailedSaveGame,
        PurchaseRefusedNoSave,
    };
    UIInfo() : UIScreen(kType) {}

    void Setup(InfoType info, std::string_view titleText, std::string_view contentText);
    /// The tamper notice: nothing on screen closes it, for the rest of the run.
    void Hacked();
    void FailedInternetConnection();
    void SentFeedback();
    void FailedShopItemPurchase();
    void FailedToLoadRewardBasedVideoAd();
    /// Progress could not be saved. The notice waits for a screen that takes one while no run is
    /// being played (the menus, the game-over screen): a dialog in the middle of a room would cost
    /// the player a heart, and the age form must not be covered.
    void FailedSaveGame();
    /// A save failure is waiting for such a screen.
    bool FailedSaveGamePending() const { return failedSaveGamePending_; }
    /// A store purchase refused before any money was taken: progress cannot be saved.
    void PurchaseRefusedNoSave();

    InfoType Info() const { return info_; }
    bool ShowsHacked() const { return info_ == InfoType::Hacked; }
    void OnCreate() override;
    void OnUpdate() override;

protected:
    void OnDisplayed() override;

private:
    /// Writes the notice's texts and displays the dialog.
    void Open(InfoType info);

    InfoType info_ = InfoType::FailedInternetConnection;
    bool failedSaveGamePending_ = false;
};

/// The title, the notice and OK.
void MakeScreenPanel(Scene& scene, UIInfo& screen, const ScreenDef& screenDef, const UIDef& def);

}  // namespace bs
