#pragma once

#include "GameScene.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody2D.h"
#include "progress/SaveGameController.h"
#include "support/EngineFixture.h"
#include "support/Need.h"
#include "support/SavedGame.h"
#include "support/TempDir.h"
#include "ui/kit/UIController.h"
#include "world/Door.h"
#include "world/Dungeon.h"
#include "world/Enemy.h"
#include "world/JoystickController.h"
#include "world/PlayerController.h"
#include "world/WorldController.h"

#include <functional>
#include <stdexcept>
#include <string>

namespace bs::test {

/// How the program was started, for the fixture below.
struct RealSceneOptions {
    bool autoplay = false;
    /// False leaves the game where it opens (the main menu, or the age form of a publish build).
    bool pressPlay = true;
    Application::BuildKind build = Application::BuildKind::Debug;
    Application::RuntimePlatform platform = Application::RuntimePlatform::Android;
    /// The tutorial switch as the save holds it: off, so a suite about play plays at once after
    /// Play; a suite about the tutorial turns it on, as a fresh save has it.
    bool tutorial = false;
    /// What the save file holds at launch, from a fresh record; none leaves the folder empty.
    std::function<void(SaveGameData&)> saved{};
    /// A screen (a UIType name) to open at start, as `--screen` does.
    std::string screen = {};
    /// The pilot's skill, as `--pilot-skill` gives it.
    std::string pilotSkill = "average";
};

/// The game scene exactly as the desktop program builds it, headless: the real hero (a trigger
/// circle tagged "Player" around an untagged solid body), rooms, enemies, coins, bones and stick.
/// It opens on the main menu; the fixture presses Play there (the menu's own routing operation),
/// which starts a run, and PlayUntilTheRunStarts lets the start animation run out. Steering goes through the stick with one virtual finger, as a player's does.
class RealSceneTest : public EngineTest {
protected:
    using State = WorldController::GameStateType;
    static constexpr float kDt = 0.02f;

    /// `pressPlay` false leaves the game on its main menu.
    explicit RealSceneTest(bool autoplay = false, bool pressPlay = true)
        : RealSceneTest(RealSceneOptions{.autoplay = autoplay, .pressPlay = pressPlay}) {}
    explicit RealSceneTest(const RealSceneOptions& start) {
        const bool autoplay = start.autoplay;
        const bool pressPlay = start.pressPlay;
        Application::SetBuildKind(start.build);
        Application::SetPlatform(start.platform);
        AudioDevice::UseDeviceFreeBackend();
        Application::SetHeadless(true);
        Application::SetPersistentDataPath(dir.path());
        if (start.saved) WriteSave(start.saved);
        Random::SetSeed(11);
        app::Options options;
        options.headless = true;
        options.autoplay = autoplay;
        options.seed = 11;
        options.screen = start.screen;
        options.pilotSkill = start.pilotSkill;
        options.build = start.build == Application::BuildKind::Publish ? "publish"
                        : start.build == Application::BuildKind::QA    ? "qa"
                                                                       : "debug";
        app::BuildGameScene(scene(), options);
        SwitchTutorial(start.tutorial);
        Frames(1, kDt);
        if (!autoplay && pressPlay) UIController::Get().DisplayUIGame();
        hero = &Need(PlayerController::Instance);
        world = &Need(WorldController::Instance);
        stick = &Need(JoystickController::Instance);
        save = &Need(SaveGameController::Instance);
    }
    ~RealSceneTest() override {
        LetGo();
        Application::SetBuildKind(Application::BuildKind::Debug);
        Application::SetPlatform(Application::RuntimePlatform::Android);
    }

    void PlayUntilTheRunStarts() {
        for (int i = 0; i < 500 && world->GameState() != State::GamePlaying; ++i) Frames(1, kDt);
        if (world->GameState() != State::GamePlaying) throw std::logic_error("the run never started");
    }

    /// The room at `index` of the tower, lowest first.
    Dungeon& Room(std::size_t index) const { return Need(world->DungeonList().at(index)); }

    /// Out of the way of a test about something else: every living enemy of `room` to a far
    /// bottom corner, idle.
    void ParkEnemies(Dungeon& room) {
        const float y = room.transform().position().y;
        float side = -1.0f;
        for (Enemy* enemy : room.enemyList()) {
            if (enemy == nullptr || !enemy->gameObject().activeInHierarchy()) continue;
            enemy->transform().SetPosition({9.0f * side, y - 9.0f, 0.0f});
            enemy->StopMoving();
            side = -side;
        }
    }

    /// Kills every living enemy of `room` and lets the fades run out, so the room opens its top door.
    void ClearRoom(Dungeon& room) {
        for (Enemy* enemy : room.enemyList()) {
            while (enemy != nullptr && enemy->gameObject().activeInHierarchy() && !enemy->isDead) enemy->TakeDamage({});
        }
        RunFor(0.4, kDt);
    }

    void PutHero(Vector2 at) {
        hero->transform().SetPosition({at.x, at.y, 0.0f});
        if (auto* body = hero->GetComponent<Rigidbody2D>()) body->SetVelocity({});
    }
    Vector2 HeroAt() const {
        const Vector3 p = hero->transform().position();
        return {p.x, p.y};
    }

    /// Holds the stick at full deflection towards `direction` (the finger lands first, then leans).
    void Steer(Vector2 direction) {
        if (!holding_) {
            Input::InjectTouchDown(kFinger, stick->BaseScreenPosition());
            holding_ = true;
            Frames(1, kDt);
        }
        Input::InjectTouchMove(kFinger,
                               stick->BaseScreenPosition() + direction.normalized() * stick->knobMovementRadiusInPixels * 1.2f);
    }
    void LetGo() {
        if (!holding_) return;
        Input::InjectTouchUp(kFinger, stick->BaseScreenPosition());
        holding_ = false;
    }

    static constexpr long long kFinger = 41;
    TempDir dir;
    PlayerController* hero = nullptr;
    WorldController* world = nullptr;
    JoystickController* stick = nullptr;
    SaveGameController* save = nullptr;

private:
    bool holding_ = false;
};

}  // namespace bs::test
