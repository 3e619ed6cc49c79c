#pragma once

#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/services/AnalyticsService.h"
#include "progress/SaveGameController.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "ui/UIController.h"
#include "world/Dungeon.h"
#include "world/GameCoin.h"
#include "world/GameController.h"
#include "world/PoolController.h"
#include "world/Projectile.h"
#include "world/WorldController.h"

#include <string>
#include <vector>

namespace bs::test {

/// Remembers the events that reach the analytics service.
class RecordingAnalytics final : public AnalyticsService {
public:
    void CustomEvent(std::string_view eventName) override { events.emplace_back(eventName); }
    std::vector<std::string> events;
};

/// The long-lived controllers of the game scene, with small pools of bare rooms, coins and bones.
class PlayTest : public EngineTest {
protected:
    PlayTest() {
        Application::SetPersistentDataPath(dir.path());
        AnalyticsService::SetCurrent(&analytics);
        save = scene().CreateObject("SaveGameController")->AddComponent<SaveGameController>();
        game = scene().CreateObject("GameController")->AddComponent<GameController>();

        GameObject* poolObject = scene().CreateObject("PoolController");
        poolObject->SetActive(false);
        pools = poolObject->AddComponent<PoolController>();
        pools->AddPool(PoolController::PoolType::Dungeon, Pool<Dungeon>("Room", 4));
        pools->AddPool(PoolController::PoolType::GameCoin, Pool<GameCoin>("Coin", 2));
        pools->AddPool(PoolController::PoolType::Projectile, Pool<Projectile>("Bone", 2));
        poolObject->SetActive(true);

        GameObject* uiObject = scene().CreateObject("UIController");
        ui = uiObject->AddComponent<UIController>();
        pause = uiObject->AddComponent<UIPause>();
        offer = uiObject->AddComponent<UIGameContinue>();
        ui->SetScreens(pause, offer);

        GameObject* worldObject = scene().CreateObject("WorldController");
        world = worldObject->AddComponent<WorldController>();
        world->SetAnimationTimes(0.5f, 0.5f, 0.5f);
        world->SetContainers(&scene().CreateObject("Dungeons", &worldObject->transform())->transform(),
                             &scene().CreateObject("Coins", &worldObject->transform())->transform(),
                             &scene().CreateObject("Projectiles", &worldObject->transform())->transform());
    }
    ~PlayTest() override { AnalyticsService::SetCurrent(nullptr); }

    template <class T>
    static PoolData Pool(std::string name, int amount) {
        PoolData data;
        data.ObjectTemplate = [name](Scene& s) {
            GameObject* g = s.CreateObject(name);
            g->AddComponent<T>();
            return g;
        };
        data.Amount = amount;
        return data;
    }

    TempDir dir;
    RecordingAnalytics analytics;
    SaveGameController* save = nullptr;
    GameController* game = nullptr;
    PoolController* pools = nullptr;
    UIController* ui = nullptr;
    UIPause* pause = nullptr;
    UIGameContinue* offer = nullptr;
    WorldController* world = nullptr;
};

}  // namespace bs::test
