/*
 * Shows a logo while the game scene loads, and holds the switch until both the load and a minimum
 * display time are ready. BuildStartupScene assembles the screen and hands the logo to the
 * controller, which hides it on creation and starts two routines. SetupScene fades the logo in and
 * polls the load each frame; TimeScene only waits and raises timerDone_, the flag through which
 * they meet.
 */
#include "world/LoadSceneController.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/PlatformLog.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "util/RectExtension.h"

namespace bs {
namespace {

// Gives an empty sprite when there is no render system, so the scene can still be built without
// one.
Sprite LoadSprite(const char* path, float ppu, Vector2 pivot = {0.5f, 0.5f}) {
    RenderSystem* rs = RenderSystem::Current();
    return rs != nullptr ? rs->LoadSprite(path, ppu, pivot) : Sprite{};
}

GameObject* MakeCamera(Scene& scene, float orthographicSize, Color background) {
    GameObject* go = scene.CreateObject("Main Camera");
    go->SetTag("MainCamera");
    auto* camera = go->AddComponent<Camera>();
    camera->SetOrthographicSize(orthographicSize);
    camera->SetBackgroundColor(background);
    go->transform().SetPosition({0.0f, 0.0f, -10.0f});
    return go;
}

}  // namespace

void LoadSceneController::SetMakerLogoImage(Image* image) { makerLogoImage_ = image; }

void LoadSceneController::OnCreate() {
    if (!ClaimInstance()) return;
    if (Image* logo = makerLogoImage_.get()) logo->SetAlpha(0.0f);
}

void LoadSceneController::OnStart() {
    // An instance that failed its claim in OnCreate must not start a second load.
    if (Instance != this) return;
    StartRoutine(SetupScene());
    StartRoutine(TimeScene());
}

Routine LoadSceneController::SetupScene() {
    if (Image* logo = makerLogoImage_.get()) Tween::Fade(*logo, 1.0f, kLogoFadeSeconds);
    async_ = gameObject().engine().LoadSceneAsync(kGameSceneName);
    if (!async_) co_return;  // no such scene: logged by the engine; the logo stays up
    // Held back before the first poll, so a quick load cannot switch scenes before the timer has
    // run.
    async_->SetAllowSceneActivation(false);
    for (;;) {
        if (async_->isDone()) {
            Destroy(&gameObject());
            co_return;
        }
        // If the load reaches 0.9 after 2 seconds, the switch waits for the timer at 4.1; if it
        // takes 6, the flag is already up and the switch is allowed on that frame's poll.
        if (async_->progress() >= 0.9f && timerDone_) {
            // TimeScene raises the flag once, so clearing it keeps this branch from running again
            // while the loop waits for isDone.
            timerDone_ = false;
            async_->SetAllowSceneActivation(true);
        }
        co_await NextFrame{};
    }
}

Routine LoadSceneController::TimeScene() {
    co_await WaitForSeconds{kMinimumLogoSeconds};
    timerDone_ = true;
}

void LoadSceneController::RegisterStartupScene(Engine& engine) {
    engine.RegisterScene(kStartupSceneName, &LoadSceneController::BuildStartupScene);
}

void LoadSceneController::BuildStartupScene(Scene& scene) {
    MakeCamera(scene, 5.0f, Color::black());
    GameObject* canvasObject = scene.CreateObject<RectTransform>("Canvas");
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({320.0f, 480.0f});
    scaler->SetMatchWidthOrHeight(0.5f);
    canvasObject->AddComponent<Canvas>();

    GameObject* logoObject = scene.CreateObject<RectTransform>("Maker Logo", &canvasObject->transform());
    auto& logoRect = static_cast<RectTransform&>(logoObject->transform());
    RectExtension::SetMiddleCenterAnchor(logoRect);
    // Centred in the 320-unit reference width, 280 leaves 20 units on each side.
    logoRect.SetSizeDelta({280.0f, 175.0f});
    logoRect.SetAnchoredPosition({0.0f, 0.0f, 0.0f});
    auto* logo = logoObject->AddComponent<Image>(LoadSprite("sprites/logo_maker.png", 100.0f));
    logo->SetPreserveAspect(true);
    logo->SetRaycastTarget(false);

    // Made inactive so the logo is known before OnCreate hides it.
    GameObject* loader = scene.CreateObject("LoadSceneController");
    loader->SetActive(false);
    loader->AddComponent<LoadSceneController>()->SetMakerLogoImage(logo);
    loader->SetActive(true);
}

}  // namespace bs
