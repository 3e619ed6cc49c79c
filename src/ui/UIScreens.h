#pragma once

// The screens that so far are only their template (a title and a back button), and the one list
// of all fourteen screen classes. A screen that grows its own behaviour moves to its own file.

#include "ui/UIGameContinue.h"
#include "ui/UIIAPShop.h"
#include "ui/UIOptions.h"
#include "ui/UIPause.h"
#include "ui/UIScreen.h"
#include "ui/UIShop.h"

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
class UIMission final : public UIScreenOf<UIType::Mission> {};
class UIGameOver final : public UIScreenOf<UIType::GameOver> {};
class UITutorial final : public UIScreenOf<UIType::Tutorial> {};
class UIRateGame final : public UIScreenOf<UIType::RateGame> {};

/// The yes-or-no dialog. Only the question the back action asks so far.
class UIConfirm final : public UIScreenOf<UIType::Confirm> {
public:
    /// Asks whether to leave the game.
    void QuitApplication();
};

/// The notice dialog. Only the tamper notice so far.
class UIInfo final : public UIScreenOf<UIType::Info> {
public:
    /// The tamper notice: nothing on screen closes it, for the rest of the run.
    void Hacked();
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
