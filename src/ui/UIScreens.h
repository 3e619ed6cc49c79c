#pragma once

// The screens that so far are only their template (a title and a back button), and the one list
// of all fourteen screen classes. A screen that grows its own behaviour moves to its own file.

#include "ui/UIConfirm.h"
#include "ui/UICredits.h"
#include "ui/UIGame.h"
#include "ui/UIGameContinue.h"
#include "ui/UIGameOver.h"
#include "ui/UIIAPShop.h"
#include "ui/UIInfo.h"
#include "ui/UIMainMenu.h"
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

class UIMission final : public UIScreenOf<UIType::Mission> {};
class UITutorial final : public UIScreenOf<UIType::Tutorial> {};

/// The rate prompt. Only the offer rule the game-over screen asks so far, and it never offers:
/// the prompt's work fills in the rule (and makes it the screen's own display check).
class UIRateGame final : public UIScreenOf<UIType::RateGame> {
public:
    /// The prompt is due.
    bool CanDisplay() { return false; }

protected:
    using UIScreenOf<UIType::RateGame>::CanDisplay;
};

/// Every screen class, in UIType order (Game first): the template builds one of each and the UI
/// controller keeps one reference per entry.
using UIScreenClasses = std::tuple<UIGame, UIMainMenu, UIOptions, UICredits, UIShop, UIIAPShop, UIMission, UIPause,
                                   UIGameContinue, UIGameOver, UITutorial, UIRateGame, UIConfirm, UIInfo>;

}  // namespace bs
