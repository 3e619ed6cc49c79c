#pragma once

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/services/AnalyticsService.h"
#include "progress/AssetController.h"
#include "progress/GameController.h"
#include "progress/SaveGameController.h"
#include "support/GameSceneFixture.h"
#include "ui/kit/UIController.h"
#include "world/Dungeon.h"
#include "world/GameCoin.h"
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

/// The game scene's controllers with small pools of bare rooms, coins and bones.
class PlayTest : public GameSceneTest {
protected:
    explicit PlayTest(GameControllerOptions options = Options()) : GameSceneTest(std::move(options)) {
        AnalyticsService::SetCurrent(&analytics);
        world->SetAnimationTimes(0.5f, 0.5f, 0.5f);
    }
    ~PlayTest() override { AnalyticsService::SetCurrent(nullptr); }

    /// Runs on for `seconds` with play unfrozen: the continue and game-over screens stop game time
    /// when they open, and a suite about play looks past them (the screens have suites of their own).
    void RunForPastTheEndScreens(double seconds, float dt) {
        const double end = engine.clock().unscaledTime() + seconds - 1e-9;
        while (engine.clock().unscaledTime() < end) {
            Time::SetTimeScale(1.0f);
            engine.Frame(dt);
        }
        Time::SetTimeScale(1.0f);
    }

    /// The game's options with the bare pools; a fixture built on this one adds its own.
    static GameControllerOptions Options() {
        GameControllerOptions options;
        options.pools = PoolTable{.objects = {{PoolController::PoolType::Dungeon, Pool<Dungeon>("Room", 4)},
                                              {PoolController::PoolType::GameCoin, Pool<GameCoin>("Coin", 2)},
                                              {PoolController::PoolType::Projectile, Pool<Projectile>("Bone", 2)}},
                                  .particles = {}};
        return options;
    }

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

    RecordingAnalytics analytics;
};

}  // namespace bs::test
