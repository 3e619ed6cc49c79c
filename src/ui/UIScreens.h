#pragma once

// The screens that so far are only their template (a title and a back button), and the one list
// of all fourteen screen classes. A screen that grows its own behaviour moves to its own file.

#include "platform/core/Color.h"
#include "ui/UIGameContinue.h"
#include "ui/UIMission.h"
#include "ui/UIOptions.h"
#include "ui/UIPause.h"
#include "ui/UIRateGame.h"
#include "ui/UIScreen.h"
#include "ui/UIShop.h"
#include "ui/UITutorial.h"

#include <string_view>
#include <tuple>

namespace bs {

/// A screen with nothing of its own yet beyond the contract.
template <UIType T>
class UIScreenOf : public UIScreen {
public:
    static constexpr UIType kType = T;
    UIScreenOf() : UIScreen(kType) {}
};

/// The in-game screen: the HUD is its content panel.
class UIGame final : public UIScreenOf<UIType::Game> {};
class UIMainMenu final : public UIScreenOf<UIType::MainMenu> {};
class UICredits final : public UIScreenOf<UIType::Credits> {};
class UIIAPShop final : public UIScreenOf<UIType::IAPShop> {};
class UIGameOver final : public UIScreenOf<UIType::GameOver> {};

/// The yes-or-no dialog. Only the question the back action asks so far.
class UIConfirm final : public UIScreenOf<UIType::Confirm> {
public:
    /// Asks whether to leave the game.
    void QuitApplication();
    /// Asks whether to wipe all progress (the options' reset button).
    void ResetGame();
};

/// The notice dialog. Only the tamper notice so far.
class UIInfo final : public UIScreenOf<UIType::Info> {
public:
    /// The tamper notice: nothing on screen closes it, for the rest of the run.
    void Hacked();
    /// The shop's notice that the purse is short of the item's price.
    void FailedShopItemPurchase(std::string_view currencyName, Color currencyColor);
    bool ShowsHacked() const { return hacked_; }

protected:
    void OnDisplayed() override;

private:
    bool hacked_ = false;
};

/// Every screen class, in UIType order (Game first): the template builds one of each and the UI
/// controller keeps one reference per entry.
using UIScreenClasses = std::tuple<UIGame, UIMainMenu, UIOptions, UICredits, UIShop, UIIAPShop, UIMission, UIPause,
                                   UIGameContinue, UIGameOver, UITutorial, UIRateGame, UIConfirm, UIInfo>;

}  // namespace bs
