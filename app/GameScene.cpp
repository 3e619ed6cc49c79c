#include "GameScene.h"

#include "AutoPilot.h"
#include "RunRecorder.h"
#include "game/GameControllers.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/HudTemplates.h"
#include "ui/UIController.h"
#include "world/CameraFollow.h"
#include "world/DesktopSteering.h"
#include "world/HeroTemplates.h"
#include "world/PlayerController.h"
#include "world/RunFlow.h"
#include "world/WorldController.h"

namespace bs::app {

void BuildGameScene(Scene& scene, const Options& options) {
    // Development and QA builds log to Debug.dat; a publish build keeps players' devices quiet.
    GameControllerOptions setup;
    setup.logging = options.build != "publish";
    GameControllers c = BuildGameControllers(scene, setup);

    Hud hud = MakeHud(scene);
    c.ui.SetUICanvas(hud.canvas);
    c.pools.SetUiCanvasRect(static_cast<RectTransform*>(&hud.canvas->transform()));
    c.ui.SetActiveUI(UIController::UIType::Game);

    MakeJoystick(scene, &hud.root->transform());
    GameObject* hero = MakeHero(scene);
    if (auto* player = hero->GetComponent<PlayerController>()) player->SetHearts(hud.heartImages, hud.heartObjects);
    c.cameraFollow.SetPlayerObject(hero);

    c.world.SetHideOnMenuObjects({hero, hud.root});
    Handle<Image> bar = hud.waveBar;
    c.world.SetWaveProgressSliderTarget([bar](float value) {
        if (Image* image = bar.get()) image->SetFillAmount(value);
    });

    GameObject* flow = scene.CreateObject("RunFlow");
    flow->AddComponent<DesktopSteering>();
    flow->AddComponent<RunRecorder>();
    if (options.autoplay) flow->AddComponent<AutoPilot>();
    flow->AddComponent<RunFlow>();
}

}  // namespace bs::app
