#pragma once

#include "ui/kit/UIScreen.h"

#include <string>
#include <string_view>

namespace bs {

class Scene;
struct ScreenDef;
struct UIDef;

/// The yes-or-no dialog. Each of its five questions is opened by an operation of its own, which
/// writes the title and the text; Yes then carries out that question's action. No and the dimmed
/// background close it through the back action.
class UIConfirm final : public UIScreen {
public:
    static constexpr UIType kType = UIType::Confirm;
    enum class ConfirmType {
        QuitApplication,
        ResetGame,
        RewardBasedVideoAdCurrency,
        RewardBasedVideoAdsTemporarilyDisabled,
        MissionComplete
    };
    UIConfirm() : UIScreen(kType) {}

    void Setup(ConfirmType confirm, std::string_view titleText, std::string_view contentText);
    void QuitApplication();
    void ResetGame();
    void RewardBasedVideoAdCurrency();
    void RewardBasedVideoAdsTemporarilyDisabled();
    void MissionComplete();
    void Yes();

    ConfirmType Confirm() const { return confirm_; }
    void OnCreate() override;

private:
    /// Writes the question's texts and displays the dialog.
    void Open(ConfirmType confirm);

    ConfirmType confirm_ = ConfirmType::QuitApplication;
};

/// The title, the question, Yes and No.
void MakeScreenPanel(Scene& scene, UIConfirm& screen, const ScreenDef& screenDef, const UIDef& def);

}  // namespace bs
