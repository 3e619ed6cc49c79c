#include "GameScene.h"

#include "AutoPilot.h"
#include "RunRecorder.h"
#include "game/GameControllers.h"
#include "platform/app/Settings.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/kit/UIController.h"
#include "ui/kit/UIScreenOpener.h"
#include "ui/run/HudTemplates.h"
#include "world/CameraFollow.h"
#include "world/DesktopSteering.h"
#include "world/HeroTemplates.h"
#include "world/PlayerController.h"
#include "world/WorldController.h"

namespace bs::app {

void BuildGameScene(Scene& scene, const Options& options) {
    // Development and QA builds log to Debug.dat; a publish build keeps players' devices quiet.
    GameControllerOptions setup;
    setup.logging = options.build != "publish";
    // The options screen's look is the deployment's choice: sliders, or four on-off pictures.
    setup.screens.imageOptionsDesign = Settings::Get<std::string>("ui/optionsDesign", "sliders") == "images";
    const std::optional<UIType> screen = ParseScreenName(options.screen);
    GameControllers c = BuildGameControllers(scene, setup);

    // The HUD is the in-game screen's panel: the root built it with the other screens.
    const Hud& hud = c.uiScreens.hud;
    c.pools.SetUiCanvasRect(static_cast<RectTransform*>(&hud.canvas->transform()));

    MakeJoystick(scene, &hud.root->transform());
    GameObject* hero = MakeHero(scene);
    if (auto* player = hero->GetComponent<PlayerController>()) player->SetHearts(hud.heartImages, hud.heartObjects);
    c.cameraFollow.SetPlayerObject(hero);

    c.world.SetHideOnMenuObjects({hero, hud.root});
    Handle<Image> bar = hud.waveBar;
    c.world.SetWaveProgressSliderTarget([bar](float value) {
        if (Image* image = bar.get()) image->SetFillAmount(value);
    });

    // A run starts and ends through the screens, from the first one on.
    GameObject* flow = scene.CreateObject("Desktop");
    flow->AddComponent<DesktopSteering>();
    flow->AddComponent<RunRecorder>();
    if (options.autoplay) {
        flow->AddComponent<AutoPilot>(options.seed.value_or(0), AutoPilot::FindSkill(options.pilotSkill)
                                                                    .value_or(AutoPilot::kSkills[AutoPilot::kDefaultSkill]));
    }
    if (screen) scene.CreateObject("ScreenOpener")->AddComponent<UIScreenOpener>(*screen);
}

}  // namespace bs::app
