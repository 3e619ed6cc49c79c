#include "game/GameControllers.h"

#include "animation/FloatingTextTemplate.h"
#include "debug/DebugController.h"
#include "debug/DebugException.h"
#include "debug/DebugFPS.h"
#include "debug/DebugFile.h"
#include "debug/DebugScreen.h"
#include "platform/app/Application.h"
#include "platform/app/Settings.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "progress/AssetController.h"
#include "progress/FairnessController.h"
#include "progress/GameController.h"
#include "progress/MissionController.h"
#include "progress/SaveGameController.h"
#include "services/AdController.h"
#include "services/AnalyticsController.h"
#include "services/AttributionController.h"
#include "services/CustomBanner.h"
#include "services/IAPController.h"
#include "services/UIPrivacyController.h"
#include "ui/kit/UIAnimator.h"
#include "ui/kit/UIController.h"
#include "ui/kit/UIScreens.h"
#include "ui/menus/UIOptions.h"
#include "ui/privacy/UIPrivacyLayout.h"
#include "ui/run/HudTemplates.h"
#include "world/CameraFollow.h"
#include "world/EnemyTemplates.h"
#include "world/HeroTemplates.h"
#include "world/PlayerController.h"
#include "world/RoomTemplates.h"
#include "world/WorldController.h"

namespace bs {
namespace {

/// The dungeon's darkest stone, so whatever lies beyond the rooms blends into the walls.
constexpr Color kDungeonBackground{0.07f, 0.06f, 0.09f, 1.0f};
/// Half the height the camera shows: with the follow bounds this keeps one floor in view.
constexpr float kCameraHalfHeight = 7.75f;

template <class T, class... Args>
T& Controller(Scene& scene, const char* name, Args&&... args) {
    return *scene.CreateObject(name)->AddComponent<T>(std::forward<Args>(args)...);
}

/// The debug object: the log file and the exception catcher in every build (switched off in a
/// publish build), and in development builds the overlays too. A publish build carries no
/// overlay component at all, so it pays nothing for them a frame. The layer comes first: the
/// panels find it at their creation.
GameObject& AddDebugObject(Scene& scene, bool development) {
    GameObject* debug = scene.CreateObject("DebugController");
    debug->SetActive(false);  // every component exists before any of them is created
    if (development) debug->AddComponent<DebugController>();
    auto* file = debug->AddComponent<DebugFile>();
    auto* exceptions = debug->AddComponent<DebugException>();
    file->SetEnabled(development);
    exceptions->SetEnabled(development);
    if (development) {
        auto* fps = debug->AddComponent<DebugFPS>();
        fps->anchor = DebugController::AnchorType::TopLeft;
        fps->platform = true;
        fps->cpuModel = true;
        fps->ramSize = true;
        fps->screenData = true;
        fps->secondaryFontSize = 3.5f;
        debug->AddComponent<DebugScreen>()->anchor = DebugController::AnchorType::TopLeft;
    }
    debug->SetActive(true);
    return *debug;
}

Camera& AddMainCamera(Scene& scene) {
    GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographicSize(kCameraHalfHeight);
    camera->SetBackgroundColor(kDungeonBackground);
    cameraObject->transform().SetPosition({0.0f, 1.0f, -10.0f});
    return *camera;
}

PoolController& AddPools(Scene& scene, const PoolTable& table) {
    GameObject* p = scene.CreateObject("PoolController");
    p->SetActive(false);  // the pools are built at creation: the tables come first
    auto* pools = p->AddComponent<PoolController>();
    for (const auto& [type, data] : table.objects) pools->AddPool(type, data);
    for (const auto& [type, data] : table.particles) pools->AddParticlePool(type, data);
    p->SetActive(true);
    return *pools;
}

GameObject* MakeDeathBurst(Scene& scene, Color tint, int count, float speed) {
    GameObject* g = scene.CreateObject("DeathBurst");
    ParticleSystemDef def;
    def.burstCount = count;
    def.minSpeed = speed * 0.4f;
    def.maxSpeed = speed;
    def.minLifetime = 0.35f;
    def.maxLifetime = 0.7f;
    def.minSize = 0.12f;
    def.maxSize = 0.3f;
    def.startColor = tint;
    def.endColor = Color{tint.r, tint.g, tint.b, 0.0f};
    def.endSizeFactor = 0.4f;
    g->AddComponent<ParticleSystem>(def);
    return g;
}

template <class Data>
Data Pool(Template make, int amount) {
    Data data;
    data.ObjectTemplate = std::move(make);
    data.Amount = amount;
    return data;
}

/// The screen controller with its canvas and screens under it, built inactive so the controller
/// is created before the screens' animators, which read its background.
UIController& AddUI(Scene& scene, const GameControllerOptions& options, UIScreensBuilt& built) {
    GameObject* g = scene.CreateObject("UIController");
    g->SetActive(false);
    auto* ui = g->AddComponent<UIController>();
    ui->firstUI = options.firstUI;
    ui->portraitReferenceResolution = options.screens.hud.referenceResolution;
    ui->landscapeReferenceResolution = {options.screens.hud.referenceResolution.y, options.screens.hud.referenceResolution.x};
    built = MakeUIScreens(scene, *ui, options.screens);
    g->SetActive(true);
    return *ui;
}

/// Above every screen, below the age gate (100): a banner never covers the form.
constexpr int kAdvertisingSortingOrder = 90;
/// The own banner's area, in the canvas units the feed's page is laid out in.
constexpr Vector2 kCustomBannerSize{320.0f, 50.0f};

/// The ad controller with the own banner on its object, and under it the advertising canvas
/// holding the banner's area. Built inactive so the banner has its area and its fetches before
/// the controller's creation sets it up; the feed and its pictures go through the HTTP client.
AdController& AddAds(Scene& scene) {
    GameObject* g = scene.CreateObject("AdController");
    g->SetActive(false);
    auto* own = g->AddComponent<CustomBanner>();
    GameObject* canvas = scene.CreateObject<RectTransform>("AdvertisementCanvas", &g->transform());
    canvas->AddComponent<CanvasScaler>();  // constant pixel size: the banner scales by the screen's density
    canvas->AddComponent<Canvas>()->SetSortingOrder(kAdvertisingSortingOrder);
    GameObject* area = scene.CreateObject<RectTransform>("CustomBannerAdvertisement", &canvas->transform());
    static_cast<RectTransform&>(area->transform()).SetSizeDelta(kCustomBannerSize);
    own->SetCustomBannerAdvertisementObject(area);
    own->SetFetch(CustomBanner::HttpPageFetch());
    own->SetImageFetch(CustomBanner::HttpImageFetch());
    auto* ads = g->AddComponent<AdController>();
    g->SetActive(true);
    return *ads;
}

/// The age gate with its form, built inactive so the form exists before the gate hides it. It
/// opens the first screen and starts the music once the player's age range is known.
UIPrivacyController& AddPrivacy(Scene& scene, UIController& ui) {
    GameObject* g = scene.CreateObject("UIPrivacyController");
    g->SetActive(false);
    auto* privacy = g->AddComponent<UIPrivacyController>();
    MakeUIPrivacy(scene, *privacy);
    UIPrivacyController::Hooks hooks;
    hooks.displayFirstUI = [&ui] {
        // A screen opened before the gate had its say (--screen, a test's set-up) stays on top.
        if (ui.ActiveUI() != UIType::Display) return;
        if (ui.FirstUI() == UIController::FirstUIType::Game) {
            ui.DisplayUIGame();
        } else {
            ui.DisplayUIMainMenu();
        }
    };
    hooks.updateGameUI = [&ui] {
        if (UIOptions* options = ui.UIOptions()) options->UpdateGameUI();
    };
    hooks.landscape = [&ui] { return ui.DeviceOrientation() == UIController::DeviceOrientationType::Landscape; };
    privacy->SetHooks(std::move(hooks));
    g->SetActive(true);
    return *privacy;
}

/// The ladder of the game: every mission counts the rooms of one run, so each is in both groups
/// (a run that falls short starts the next one from 0) and all fifty are played.
MissionController& AddMissions(Scene& scene) {
    auto& missions = Controller<MissionController>(scene, "MissionController");
    std::vector<MissionController::MissionType> all;
    for (int i = 0; i < MissionController::kMissionCount; ++i) all.push_back(static_cast<MissionController::MissionType>(i));
    missions.SetLastMissionType(MissionController::MissionType::Mission50);
    missions.SetScoreMissionTypeGroupList(all);
    missions.SetResetMissionGroupOnGameplayList(all);
    return missions;
}

/// The shop dresses the hero, who sits in the layer above it; a game reset asks the shop again.
void ShareShopHooks(UIController& ui, SaveGameController& save) {
    UIShop* shop = ui.UIShop();
    if (shop == nullptr) return;
    shop->SetHooks({.equipShopItem = [] {
        if (PlayerController* hero = PlayerController::Instance) hero->EquipShopItem();
    }});
    save.SetReEquipShopItem([handle = Handle<UIShop>(shop)] {
        if (UIShop* s = handle.get()) s->EquipShopItem();
    });
}

}  // namespace

PoolTable GamePools() {
    using T = PoolController::PoolType;
    using P = PoolController::PoolParticleType;
    // At most four rooms stand at once (three ahead of the hero at the start, one more while
    // walking up), each with up to twelve enemies and eight traps; bones and coins are short-lived.
    PoolTable table;
    table.objects = {
        {T::Dungeon, Pool<PoolData>(MakeRoom, 5)},
        {T::Enemy, Pool<PoolData>(MakeEnemy, 52)},
        {T::Obstacle, Pool<PoolData>(MakeSpikeTrap, 34)},
        {T::Projectile, Pool<PoolData>(MakeBone, 24)},
        {T::GameCoin, Pool<PoolData>(MakeCoin, 16)},
        {T::Text, Pool<PoolData>([](Scene& s) { return MakeFloatingText(s); }, 8)},
    };
    table.particles = {
        {P::GhostDeath, Pool<PoolParticleData>(
                            [](Scene& s) {
                                return MakeDeathBurst(s, Color{0.75f, 0.9f, 1.0f, 0.9f}, 18, 3.5f);
                            },
                            6)},
        {P::PlayerDeath, Pool<PoolParticleData>(
                             [](Scene& s) {
                                 return MakeDeathBurst(s, Color{1.0f, 0.35f, 0.3f, 1.0f}, 40, 5.0f);
                             },
                             1)},
    };
    return table;
}

GameControllers BuildGameControllers(Scene& scene, const GameControllerOptions& options) {
    GameObject& debug = AddDebugObject(scene, options.logging);
    auto& save = Controller<SaveGameController>(scene, "SaveGameController");
    auto& assets = Controller<AssetController>(scene, "AssetController");
    assets.LoadAll(options.assetsPath.empty() ? Application::assetsPath() : options.assetsPath);
    auto& missions = AddMissions(scene);
    auto& audio = Controller<AudioController>(scene, "AudioController",
                                              options.audioAsset != nullptr ? *options.audioAsset : assets.AudioAsset(),
                                              options.audio);
    auto& analytics = Controller<AnalyticsController>(scene, "AnalyticsController");
    auto& attribution = Controller<AttributionController>(scene, "AttributionController");
    auto& ads = AddAds(scene);
    auto& iap = Controller<IAPController>(scene, "IAPController");
    auto& game = Controller<GameController>(scene, "GameController");
    auto& fairness = Controller<FairnessController>(scene, "FairnessController");
    fairness.SetTargetScore(options.fairnessTargetScore);

    // The rooms, coins and bones look for the camera when they are made, so it comes before the
    // pools; it follows the hero once the shell has made one.
    Camera& camera = AddMainCamera(scene);
    auto& follow = *camera.gameObject().AddComponent<CameraFollow>();
    follow.SetHudBand(HudBandShare(), HeroTemplates::kSolidRadius);

    Transform* dungeons = &scene.CreateObject("Dungeons")->transform();
    Transform* coins = &scene.CreateObject("GameCoins")->transform();
    Transform* projectiles = &scene.CreateObject("Projectiles")->transform();
    auto& pools = AddPools(scene, options.pools ? *options.pools : GamePools());
    UIScreensBuilt screens;
    auto& ui = AddUI(scene, options, screens);
    UIPrivacyController* privacy = options.ageGate ? &AddPrivacy(scene, ui) : nullptr;
    auto& world = Controller<WorldController>(scene, "WorldController");
    world.SetContainers(dungeons, coins, projectiles);
    world.SetAnimationTimes(1.0f, 1.0f, 1.5f);
    // Our id on the maker's ad platform, which the list request names (and the list leaves out):
    // the same settings AdController's AndroidPublisherId and IOSPublisherId read.
    auto ownPublisherId = [] {
        const bool iPhone = Application::platform() == Application::RuntimePlatform::IPhonePlayer;
        return Settings::Get<int>(iPhone ? "ads/iOSPublisherId" : "ads/androidPublisherId", 0);
    };
    // On the menu's content panel, so the elements leave with the menu when another screen comes.
    UIScreen& menu = *screens.screens[static_cast<int>(UIType::MainMenu)];
    const UIAnimator* menuAnimator = menu.GetComponent<UIAnimator>();
    Transform& menuContent = menuAnimator != nullptr && menuAnimator->UIRect() != nullptr ? *menuAnimator->UIRect()
                                                                                          : menu.transform();
    auto& marketing = *MakeMarketingElements(scene, menuContent, ownPublisherId, options.marketing).controller;

    // The ads close and open the screens above their layer.
    AdController::Hooks adHooks;
    adHooks.uiHide = [&ui] { ui.UIHide(); };
    adHooks.displayUIGameOver = [&ui] { ui.DisplayUIGameOver(); };
    adHooks.gameContinue = [&ui] {
        if (UIGameContinue* offer = ui.UIGameContinue()) offer->GameContinue();
    };
    adHooks.failedToLoadRewardBasedVideoAd = [&ui] {
        if (UIInfo* info = ui.UIInfo()) info->FailedToLoadRewardBasedVideoAd();
    };
    adHooks.failedInternetConnection = [&ui] {
        if (UIInfo* info = ui.UIInfo()) info->FailedInternetConnection();
    };
    adHooks.gameOverActive = [&ui] { return ui.ActiveUI() == UIType::GameOver; };
    adHooks.gameContinueActive = [&ui] { return ui.ActiveUI() == UIType::GameContinue; };
    ads.SetHooks(std::move(adHooks));
    iap.SetHooks({.purchaseRefused = [&ui] {
        if (UIInfo* info = ui.UIInfo()) info->PurchaseRefusedNoSave();
    }});

    // The screens start and end runs through the layer above them.
    UIController::Hooks uiHooks;
    uiHooks.startGame = [&world] { world.StartGame(); };
    uiHooks.clearGame = [&world] { world.ClearGame(); };
    uiHooks.gameContinuePassed = [&world] { world.UIGameContinuePassed(); };
    uiHooks.gameContinueFailed = [&world] { world.UIGameContinueFailed(); };
    ui.SetHooks(std::move(uiHooks));
    ShareShopHooks(ui, save);
    // The ladder sits below the screens: it tells the HUD's mission line through its hook.
    missions.SetMissionInfoChanged([&ui] {
        if (UIGame* hud = ui.UIGame()) {
            hud->UpdateMissionInfo();
            hud->FlairMissionInfo();
        }
    });

    // The options screen decides which saved settings a game over or an ad gives the volumes back
    // to; held by handle, as the audio outlives the screens when a scene is taken down.
    audio.SetUsesImageOptionsDesign([shown = Handle<UIOptions>(ui.UIOptions())] {
        const UIOptions* screen = shown.get();
        return screen != nullptr && screen->CurrentUIOptions() == UIOptions::UIOptionsType::Image;
    });

    return GameControllers{debug,    save,   assets, missions, audio, analytics, attribution, ads,   iap,      game,
                           fairness, camera, follow, pools,    ui,    screens,   privacy,     world, marketing};
}

}  // namespace bs
