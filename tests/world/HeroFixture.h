#pragma once

#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "progress/AssetController.h"
#include "world/HeroTemplates.h"
#include "world/JoystickController.h"
#include "world/PlayFixture.h"
#include "world/PlayerController.h"

#include <array>

namespace bs::test {

/// The play controllers plus the data assets, an in-game canvas of scale 1 (one canvas unit is
/// one pixel, so the stick's pixel radii are half its settings) with the in-game screen on top,
/// the stick from its template, and optionally the hero with three hearts.
class HeroTest : public PlayTest {
protected:
    /// Physics ticks and frames line up with this step, so speeds and turns come out exact.
    static constexpr float kDt = 0.02f;

    HeroTest() {
        GameObject* canvasObject = scene().CreateObject<RectTransform>("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        ui->SetUICanvas(canvas);
        stick = MakeJoystick(scene(), &canvasObject->transform())->GetComponent<JoystickController>();
    }

    /// The stick as a plain bounded analog stick unless told otherwise; call before the first frame.
    void Configure(JoystickController::JoystickType type, float knobRadius = 120.0f, float inputRadius = 360.0f,
                   bool snap = false, bool restrict = false, float tapRadius = 360.0f) {
        stick->joystickType = type;
        stick->knobMovementRadius = knobRadius;
        stick->inputRadius = inputRadius;
        stick->snapJoystickBaseToFirstTouch = snap;
        stick->restrictInputStartToTap = restrict;
        stick->tapRadius = tapRadius;
        stick->CheckForBoundlessJoystick();
    }

    void MakeHeroWithHearts() {
        std::array<Image*, 3> images{};
        std::array<GameObject*, 3> objects{};
        for (std::size_t i = 0; i < 3; ++i) {
            objects[i] = scene().CreateObject<RectTransform>("Heart", &canvas->transform());
            images[i] = objects[i]->AddComponent<Image>();
            images[i]->SetRaycastTarget(false);
        }
        hero = MakeHero(scene())->GetComponent<PlayerController>();
        hero->SetHearts(images, objects);
        hearts = images;
        heartObjects = objects;
    }

    /// Starts a run and lets its start animation run out.
    void StartAndPlay() {
        world->StartGame();
        RunFor(0.6, kDt);
    }

    /// The stick's home, screen pixels (read after the first frame).
    Vector2 Base() const { return stick->BaseScreenPosition(); }
    void Down(Vector2 offset) { Input::InjectTouchDown(kFinger, Base() + offset); }
    void Move(Vector2 offset) { Input::InjectTouchMove(kFinger, Base() + offset); }
    void Up() { Input::InjectTouchUp(kFinger, Base()); }

    static constexpr long long kFinger = 1;
    Canvas* canvas = nullptr;
    JoystickController* stick = nullptr;
    PlayerController* hero = nullptr;
    std::array<Image*, 3> hearts{};
    std::array<GameObject*, 3> heartObjects{};
};

}  // namespace bs::test
