#include "GameScene.h"

#include "AutoPilot.h"
#include "HudCounters.h"
#include "RunFlow.h"
#include "RunRecorder.h"
#include "debug/DebugException.h"
#include "debug/DebugFile.h"
#include "debug/DebugScreen.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "progress/AssetController.h"
#include "progress/AudioController.h"
#include "progress/SaveGameController.h"
#include "services/AnalyticsController.h"
#include "services/AttributionController.h"
#include "ui/UIController.h"
#include "util/RectExtension.h"
#include "world/CameraFollow.h"
#include "world/DesktopSteering.h"
#include "world/EnemyTemplates.h"
#include "world/FairnessController.h"
#include "world/GameController.h"
#include "world/HeroTemplates.h"
#include "world/PlayerController.h"
#include "world/PoolController.h"
#include "world/RoomTemplates.h"
#include "world/WorldController.h"

#include <array>

namespace bs::app {
namespace {

/// The dungeon's darkest stone, so whatever lies beyond the rooms blends into the walls.
constexpr Color kDungeonBackground{0.07f, 0.06f, 0.09f, 1.0f};
/// Half the height the camera shows: with the follow bounds this keeps one floor in view.
constexpr float kCameraHalfHeight = 7.75f;
/// Canvas reference size: a 1080 x 1920 portrait phone, matched half by width, half by height.
constexpr Vector2 kReferenceResolution{1080.0f, 1920.0f};
/// A run that the fairness value aims at: the fifth room.
constexpr int kFairnessTargetScore = 5;

Sprite LoadSprite(const char* path, float ppu = 16.0f) {
    RenderSystem* rs = RenderSystem::Current();
    return rs != nullptr ? rs->LoadSprite(path, ppu, {0.5f, 0.5f}) : Sprite{};
}

template <class T, class... Args>
T* Controller(Scene& scene, const char* name, Args&&... args) {
    return scene.CreateObject(name)->AddComponent<T>(std::forward<Args>(args)...);
}

GameObject* AddDebugObject(Scene& scene, const Options& options) {
    GameObject* debug = scene.CreateObject("DebugController");
    debug->SetActive(false);  // every component exists before any of them is created
    auto* file = debug->AddComponent<DebugFile>();
    auto* exceptions = debug->AddComponent<DebugException>();
    debug->AddComponent<DebugScreen>();
    // Development and QA builds log to Debug.dat; a publish build keeps players' devices quiet.
    const bool logging = options.build != "publish";
    file->SetEnabled(logging);
    exceptions->SetEnabled(logging);
    debug->SetActive(true);
    return debug;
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

PoolData Pool(Template make, int amount) {
    PoolData data;
    data.ObjectTemplate = std::move(make);
    data.Amount = amount;
    return data;
}

PoolParticleData ParticlePool(Template make, int amount) {
    PoolParticleData data;
    data.ObjectTemplate = std::move(make);
    data.Amount = amount;
    return data;
}

void AddPools(Scene& scene) {
    GameObject* p = scene.CreateObject("PoolController");
    p->SetActive(false);  // the pools are built at creation: the tables come first
    auto* pools = p->AddComponent<PoolController>();
    using T = PoolController::PoolType;
    // Enough for a whole run without growing: at most four rooms stand at once (three ahead of
    // the hero at the start, one more while walking up), each with up to twelve enemies and eight
    // traps; bones and coins are short-lived.
    pools->AddPool(T::Dungeon, Pool(MakeRoom, 5));
    pools->AddPool(T::Enemy, Pool(MakeEnemy, 52));
    pools->AddPool(T::Obstacle, Pool(MakeSpikeTrap, 34));
    pools->AddPool(T::Projectile, Pool(MakeBone, 24));
    pools->AddPool(T::GameCoin, Pool(MakeCoin, 16));
    using P = PoolController::PoolParticleType;
    pools->AddParticlePool(P::GhostDeath, ParticlePool(
        [](Scene& s) { return MakeDeathBurst(s, Color{0.75f, 0.9f, 1.0f, 0.9f}, 18, 3.5f); }, 6));
    pools->AddParticlePool(P::PlayerDeath, ParticlePool(
        [](Scene& s) { return MakeDeathBurst(s, Color{1.0f, 0.35f, 0.3f, 1.0f}, 40, 5.0f); }, 1));
    p->SetActive(true);
}

RectTransform& Rect(GameObject* g) { return static_cast<RectTransform&>(g->transform()); }

GameObject* UiObject(Scene& scene, const char* name, Transform* parent) {
    return scene.CreateObject<RectTransform>(name, parent);
}

struct Hud {
    Canvas* canvas = nullptr;
    GameObject* root = nullptr;
    std::array<Image*, 3> heartImages{};
    std::array<GameObject*, 3> heartObjects{};
    Image* waveBar = nullptr;
};

Hud BuildHud(Scene& scene) {
    Hud hud;
    GameObject* canvasObject = UiObject(scene, "Canvas", nullptr);
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(kReferenceResolution);
    scaler->SetMatchWidthOrHeight(0.5f);
    hud.canvas = canvasObject->AddComponent<Canvas>();
    Transform* canvas = &canvasObject->transform();

    // Everything of play on one panel, so the world controller can show and hide it as a whole.
    hud.root = UiObject(scene, "GameHud", canvas);
    RectExtension::SetStretchStretchAnchor(Rect(hud.root));
    Rect(hud.root).SetSizeDelta({0.0f, 0.0f});

    for (int i = 0; i < 3; ++i) {
        GameObject* heart = UiObject(scene, "Heart", &hud.root->transform());
        RectTransform& r = Rect(heart);
        RectExtension::SetTopLeftAnchor(r);
        r.SetSizeDelta({96.0f, 96.0f});
        r.SetAnchoredPosition({90.0f + 110.0f * static_cast<float>(i), -110.0f, 0.0f});
        auto* image = heart->AddComponent<Image>(LoadSprite("sprites/heart_full.png"));
        image->SetRaycastTarget(false);
        hud.heartImages[static_cast<std::size_t>(i)] = image;
        hud.heartObjects[static_cast<std::size_t>(i)] = heart;
    }

    GameObject* frame = UiObject(scene, "WaveBar", &hud.root->transform());
    RectExtension::SetTopCenterAnchor(Rect(frame));
    Rect(frame).SetSizeDelta({640.0f, 64.0f});
    Rect(frame).SetAnchoredPosition({0.0f, -230.0f, 0.0f});
    frame->AddComponent<Image>(LoadSprite("sprites/bar_frame.png"))->SetRaycastTarget(false);
    GameObject* fill = UiObject(scene, "Fill", &frame->transform());
    RectExtension::SetMiddleCenterAnchor(Rect(fill));
    Rect(fill).SetSizeDelta({608.0f, 32.0f});
    hud.waveBar = fill->AddComponent<Image>(LoadSprite("sprites/bar_fill.png"));
    hud.waveBar->SetType(Image::Type::Filled);
    hud.waveBar->SetFillMethod(Image::FillMethod::Horizontal);
    hud.waveBar->SetFillAmount(0.0f);
    hud.waveBar->SetRaycastTarget(false);

    GameObject* score = UiObject(scene, "Score", &hud.root->transform());
    RectExtension::SetTopCenterAnchor(Rect(score));
    Rect(score).SetSizeDelta({600.0f, 110.0f});
    Rect(score).SetAnchoredPosition({0.0f, -110.0f, 0.0f});
    auto* scoreLabel = score->AddComponent<TextLabel>("", 72.0f);
    scoreLabel->SetAlignment(TextLabel::Alignment::Center);
    scoreLabel->SetRaycastTarget(false);

    GameObject* coins = UiObject(scene, "Coins", &hud.root->transform());
    RectExtension::SetTopRightAnchor(Rect(coins));
    Rect(coins).SetSizeDelta({300.0f, 96.0f});
    Rect(coins).SetAnchoredPosition({-260.0f, -110.0f, 0.0f});
    auto* coinLabel = coins->AddComponent<TextLabel>("", 64.0f);
    coinLabel->SetAlignment(TextLabel::Alignment::Right);
    coinLabel->SetRaycastTarget(false);
    GameObject* coinIcon = UiObject(scene, "CoinIcon", &hud.root->transform());
    RectExtension::SetTopRightAnchor(Rect(coinIcon));
    Rect(coinIcon).SetSizeDelta({72.0f, 72.0f});
    Rect(coinIcon).SetAnchoredPosition({-60.0f, -110.0f, 0.0f});
    coinIcon->AddComponent<Image>(LoadSprite("sprites/hud_coin.png"))->SetRaycastTarget(false);

    hud.root->AddComponent<HudCounters>(scoreLabel, coinLabel);
    return hud;
}

}  // namespace

void BuildGameScene(Scene& scene, const Options& options) {
    GameObject* debug = AddDebugObject(scene, options);

    // Order matters: each controller finds the ones above it at its creation.
    Controller<SaveGameController>(scene, "SaveGameController");
    auto* assets = Controller<AssetController>(scene, "AssetController");
    assets->LoadAll(Application::assetsPath());
    Controller<AudioController>(scene, "AudioController", AssetController::Instance->AudioAsset());
    Controller<AnalyticsController>(scene, "AnalyticsController");
    Controller<AttributionController>(scene, "AttributionController");
    auto* game = Controller<GameController>(scene, "GameController");
    game->SetDebugControllerObject(debug);
    Controller<FairnessController>(scene, "FairnessController")->SetTargetScore(kFairnessTargetScore);

    GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographicSize(kCameraHalfHeight);
    camera->SetBackgroundColor(kDungeonBackground);
    cameraObject->transform().SetPosition({0.0f, 1.0f, -10.0f});
    auto* follow = cameraObject->AddComponent<CameraFollow>();
    game->SetMainCameraTransform(&cameraObject->transform());

    Transform* dungeons = &scene.CreateObject("Dungeons")->transform();
    Transform* coins = &scene.CreateObject("GameCoins")->transform();
    Transform* projectiles = &scene.CreateObject("Projectiles")->transform();
    AddPools(scene);

    Hud hud = BuildHud(scene);
    auto* ui = Controller<UIController>(scene, "UIController");
    ui->SetUICanvas(hud.canvas);
    ui->SetActiveUI(UIController::UIType::Game);

    GameObject* joystick = MakeJoystick(scene, &hud.root->transform());
    GameObject* hero = MakeHero(scene);
    if (auto* player = hero->GetComponent<PlayerController>()) player->SetHearts(hud.heartImages, hud.heartObjects);
    follow->SetPlayerObject(hero);

    auto* world = Controller<WorldController>(scene, "WorldController");
    world->SetContainers(dungeons, coins, projectiles);
    world->SetAnimationTimes(1.0f, 1.0f, 1.5f);
    world->SetHideOnMenuObjects({hero, hud.root});
    Handle<Image> bar = hud.waveBar;
    world->SetWaveProgressSliderTarget([bar](float value) {
        if (Image* image = bar.get()) image->SetFillAmount(value);
    });

    GameObject* flow = scene.CreateObject("RunFlow");
    flow->AddComponent<DesktopSteering>();
    flow->AddComponent<RunRecorder>();
    if (options.autoplay) flow->AddComponent<AutoPilot>();
    flow->AddComponent<RunFlow>();
    (void)joystick;
}

}  // namespace bs::app
