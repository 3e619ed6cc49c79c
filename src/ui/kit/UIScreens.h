#pragma once

// The one list of all fourteen screen classes; each class lives in its own header.

#include "ui/dialogs/UIConfirm.h"
#include "ui/dialogs/UIInfo.h"
#include "ui/dialogs/UIRateGame.h"
#include "ui/menus/UICredits.h"
#include "ui/menus/UIIAPShop.h"
#include "ui/menus/UIMainMenu.h"
#include "ui/menus/UIMission.h"
#include "ui/menus/UIOptions.h"
#include "ui/menus/UIShop.h"
#include "ui/run/UIGame.h"
#include "ui/run/UIGameContinue.h"
#include "ui/run/UIGameOver.h"
#include "ui/run/UIPause.h"
#include "ui/run/UITutorial.h"

#include <tuple>

namespace bs {

/// Every screen class, in UIType order (Game first): the template builds one of each and the UI
/// controller keeps one reference per entry.
using UIScreenClasses = std::tuple<UIGame, UIMainMenu, UIOptions, UICredits, UIShop, UIIAPShop, UIMission, UIPause,
                                   UIGameContinue, UIGameOver, UITutorial, UIRateGame, UIConfirm, UIInfo>;

}  // namespace bs
