#pragma once

#include "platform/app/Application.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "progress/AssetController.h"
#include "world/Enemy.h"
#include "world/EnemyTemplates.h"
#include "world/PlayFixture.h"
#include "world/PlayerController.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace bs::test {

/// Enemy data with round numbers (see EnemyTest), in a folder of its own beside the game's other
/// data; written before the controllers, which read it.
struct RoundEnemyAssets {
    RoundEnemyAssets() { WriteAssets(); }
    TempDir assetsDir;

private:
    void WriteAssets() {
        namespace fs = std::filesystem;
        fs::create_directories(assetsDir.path() + "/data");
        for (const auto& f : fs::directory_iterator(Application::assetsPath() + "/data")) {
            fs::copy_file(f.path(), assetsDir.path() + "/data/" + f.path().filename().string());
        }
        fs::create_directory_symlink(Application::assetsPath() + "/audio", assetsDir.path() + "/audio");
        std::ofstream(assetsDir.path() + "/data/enemies.json", std::ios::trunc) << R"({"EnemyDictionary": {
  "Ghost":     {"Sprite": "", "Health": 1, "Damage": 1, "MovementSpeed": 2.0, "AttackDelay": 1.0, "ChaseDistance": 8.0, "AttackDistance": 1.5},
  "Bat":       {"Sprite": "", "Health": 1, "Damage": 1, "MovementSpeed": 3.0, "AttackDelay": 1.0, "ChaseDistance": 8.0, "AttackDistance": 1.5},
  "Skeleton":  {"Sprite": "", "Health": 1, "Damage": 1, "MovementSpeed": 1.0, "AttackDelay": 1.0, "ChaseDistance": 10.0, "AttackDistance": 6.0},
  "Exploding": {"Sprite": "", "Health": 1, "Damage": 2, "MovementSpeed": 2.0, "AttackDelay": 1.0, "ChaseDistance": 8.0, "AttackDistance": 1.5}
}})";
    }
};

/// The play controllers, enemy data with round numbers (every kind: 1 health, 1 damage, a
/// wind-up of 1 s, attack radius 1.5 or 6 for skeletons, chase radius 8 or 10), a bare hero
/// (a kinematic body with a trigger circle tagged "Player") and the game in GamePlaying. The
/// physics step is one tick per frame at 0.02 s.
class EnemyTest : public RoundEnemyAssets, public PlayTest {
protected:
    static constexpr float kStep = 0.02f;

    EnemyTest() : PlayTest(WithAssets(assetsDir.path())) {
        hero = scene().CreateObject("Hero");
        hero->SetTag("Player");
        hero->AddComponent<Rigidbody2D>(Rigidbody2DDef{.type = BodyType::Kinematic});
        hero->AddComponent<CircleCollider2D>(CircleCollider2DDef{.radius = 0.4f, .isTrigger = true});
        player = hero->AddComponent<PlayerController>();
        MoveHero({0.0f, -30.0f});

        world->SetGameState(WorldController::GameStateType::GamePlaying);
    }

    /// A fresh enemy from the template, set up at `at` with the run's score `score`.
    Enemy* Spawn(Enemy::EnemyType type, Vector2 at, int score = 1) {
        save->SaveGameData().Score = score;
        Enemy* enemy = MakeEnemy(scene())->GetComponent<Enemy>();
        if (enemy == nullptr) throw std::logic_error("the enemy template lost its Enemy");
        enemy->Setup(type, at, nullptr);
        return enemy;
    }

    /// The component the template promised; a missing one ends the case.
    template <class T>
    static T& Part(const GameObject& object) {
        T* part = object.GetComponent<T>();
        if (part == nullptr) throw std::logic_error("a part of the enemy template is missing");
        return *part;
    }

    void MoveHero(Vector2 to) { hero->transform().SetPosition({to.x, to.y, 0.0f}); }
    void Ticks(int n) { Frames(n, kStep); }

    static GameControllerOptions WithAssets(const std::string& path) {
        GameControllerOptions options = Options();
        options.assetsPath = path;
        return options;
    }

    GameObject* hero = nullptr;
    PlayerController* player = nullptr;
};

}  // namespace bs::test
