#pragma once

#include "game/GameControllers.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/GameObject.h"
#include "platform/services/DesktopAdService.h"
#include "services/AdController.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "ui/kit/UIAnimator.h"
#include "ui/kit/UIController.h"
#include "ui/run/UIGame.h"
#include "ui/run/UIGameContinue.h"
#include "ui/run/UIPause.h"

namespace bs::test {

/// The desktop ad network with loads that finish at once, in place before the controllers are
/// built (the ad controller takes the network at its creation). Banners and interstitials never
/// load, so no ad lies over the screens a suite walks and taps.
struct InstantAds {
    InstantAds() : service(Settings()) { AdService::SetCurrent(&service); }
    ~InstantAds() { AdService::SetCurrent(nullptr); }
    static DesktopAdSettings Settings() {
        DesktopAdSettings s;
        s.loadSeconds = 0.0f;
        s.failBannerLoads = true;
        s.failInterstitialLoads = true;
        return s;
    }
    DesktopAdService service;
};

/// The game scene's controllers, built by the game's own BuildGameControllers with the options a
/// fixture gives (its fakes), the save file in a fresh folder, audio without a device and no log
/// file; the in-game screen on top, and the pause and continue screens the play state machine reads.
class GameSceneTest : public EngineTest, protected InstantAds {
protected:
    /// `inPlay` false leaves the screen stack at its base entry, as at launch.
    explicit GameSceneTest(GameControllerOptions options = {}, bool inPlay = true)
        : controllers(Build(dir, scene(), std::move(options), inPlay)) {
        // A rewarded video is loaded, as on a phone a moment after launch: the continue offer
        // needs one.
        controllers.ads.SetupAdNetwork();
        service.Step(0.0f);
        // The HUD on top, as in play, without the run its display would start: the suites start
        // their own.
        if (inPlay) {
            if (UIAnimator* hud = controllers.ui.UIGame()->Animator()) hud->DisplayUI();
            controllers.ui.PushUI(UIType::Game);
        }
    }

    TempDir dir;
    GameControllers controllers;
    UIPause* pause = controllers.ui.UIPause();
    UIGameContinue* offer = controllers.ui.UIGameContinue();
    // The names the suites were written with.
    AssetController* assets = &controllers.assets;
    AudioController* audio = &controllers.audio;
    SaveGameController* save = &controllers.save;
    GameController* game = &controllers.game;
    PoolController* pools = &controllers.pools;
    UIController* ui = &controllers.ui;
    WorldController* world = &controllers.world;

private:
    static GameControllers Build(const TempDir& data, Scene& scene, GameControllerOptions options, bool inPlay) {
        Application::SetPersistentDataPath(data.path());
        AudioDevice::UseDeviceFreeBackend();
        options.logging = false;
        // In play the menu is not on screen to take the touches meant for the stick.
        if (inPlay) options.firstUI = UIController::FirstUIType::Game;
        return BuildGameControllers(scene, options);
    }
};

}  // namespace bs::test
