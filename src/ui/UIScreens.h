#pragma once

// The one list of all fourteen screen classes; each class lives in its own header.

#include "ui/UIConfirm.h"
#include "ui/UICredits.h"
#include "ui/UIGame.h"
#include "ui/UIGameContinue.h"
#include "ui/UIGameOver.h"
#include "ui/UIIAPShop.h"
#include "ui/UIInfo.h"
#include "ui/UIMainMenu.h"
#include "ui/UIMission.h"
#include "ui/UIOptions.h"
#include "ui/UIPause.h"
#include "ui/UIRateGame.h"
#include "ui/UIShop.h"
#include "ui/UITutorial.h"

#include <tuple>

namespace bs {

/// Every screen class, in UIType order (Game first): the template builds one of each and the UI
/// controller keeps one reference per entry.
using UIScreenClasses = std::tuple<UIGame, UIMainMenu, UIOptions, UICredits, UIShop, UIIAPShop, UIMission, UIPause,
                                   UIGameContinue, UIGameOver, UITutorial, UIRateGame, UIConfirm, UIInfo>;

}  // namespace bs
