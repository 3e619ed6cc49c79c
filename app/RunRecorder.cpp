#include "RunRecorder.h"

#include "platform/core/Engine.h"
#include "platform/services/DesktopAdService.h"
#include "progress/SaveGameController.h"
#include "ui/UIController.h"
#include "world/Enemy.h"
#include "world/PlayerController.h"
#include "world/PoolController.h"
#include "world/WorldController.h"

#include <algorithm>

namespace bs::app {

RunRecorder* RunRecorder::Instance = nullptr;

void RunRecorder::OnCreate() {
    if (Instance == nullptr) Instance = this;
    // A run lasts seconds at the very least, so this is hours of play before the list grows in a
    // frame (it used to at every few runs); 20 KiB.
    runs_.reserve(kRunsReserved);
}

void RunRecorder::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void RunRecorder::WatchEnemies() {
    // Every enemy comes from its pool, which lists each one it ever made: looked at again only
    // when the pool has grown (a walk of the whole scene, screens and all, cost the frame dearly).
    const PoolController* pools = PoolController::Instance;
    const PoolData* pool = pools != nullptr ? pools->Pool(PoolController::PoolType::Enemy) : nullptr;
    if (pool == nullptr || pool->PooledObjectList.size() == enemiesMadeSeen_) return;
    enemiesMadeSeen_ = pool->PooledObjectList.size();
    enemies_.clear();
    for (GameObject* made : pool->PooledObjectList) {
        if (made == nullptr) continue;
        scratch_.clear();
        made->GetComponentsInChildren<Enemy>(scratch_, true);
        for (Enemy* e : scratch_) enemies_.emplace_back(e, e->isDead);
    }
}

void RunRecorder::WatchClaims() {
    const SaveGameController* save = SaveGameController::Instance;
    if (save == nullptr) return;
    const auto& flags = save->SaveGameData().MissionClaimedCounterArray;
    const int claimed = static_cast<int>(std::count(flags.begin(), flags.end(), 1));
    // The flags the session started with were claimed before it; a reset clears them, and what is
    // claimed after it counts again.
    if (claimedFlags_ >= 0 && claimed > claimedFlags_) missionsClaimed_ += claimed - claimedFlags_;
    claimedFlags_ = claimed;
}

void RunRecorder::WatchAds() {
    const auto* ads = dynamic_cast<const DesktopAdService*>(&AdService::Current());
    if (ads == nullptr) return;
    const bool interstitial = ads->InterstitialShowing();
    const bool video = ads->RewardBasedVideoShowing();
    if (interstitial && !interstitialUp_) ++interstitialsShown_;
    if (video && !rewardedVideoUp_) ++rewardedVideosShown_;
    interstitialUp_ = interstitial;
    rewardedVideoUp_ = video;
}

void RunRecorder::OnLateUpdate() {
    WatchClaims();
    WatchAds();
    WorldController* world = WorldController::Instance;
    SaveGameController* save = SaveGameController::Instance;
    if (world == nullptr || save == nullptr) return;
    using State = WorldController::GameStateType;
    const State state = world->GameState();
    const SaveGameData& data = save->SaveGameData();

    if (state == State::GameStartAnimation && (!inRun_ || (!runs_.empty() && runs_.back().finished))) {
        runs_.push_back({});
        inRun_ = true;
        coinsAtStart_ = data.Coin;
        lastHealth_ = 3;
    }
    if (!inRun_ || runs_.empty()) return;
    Run& run = runs_.back();
    if (run.finished) return;

    WatchEnemies();
    for (auto& [enemy, wasDead] : enemies_) {
        const Enemy* e = enemy.get();
        if (e == nullptr) continue;
        if (e->isDead && !wasDead) ++run.enemiesKilled;
        wasDead = e->isDead;
    }
    if (const PlayerController* hero = PlayerController::Instance) {
        if (hero->health < lastHealth_) run.heartsLost += lastHealth_ - hero->health;
        lastHealth_ = hero->health;
    }
    run.score = data.Score;
    run.coinsCollected = data.Coin - coinsAtStart_;
    // The continue offer stands in the game-over state too; a continued run is the same run.
    const UIController* ui = UIController::Instance;
    const bool offerUp = ui != nullptr && ui->ActiveUI() == UIType::GameContinue;
    if ((state == State::GameOver && !offerUp) || state == State::GameNotPlaying) {
        run.finished = true;
        inRun_ = false;
    }
}

nlohmann::ordered_json RunRecorder::RunsJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const Run& r : runs_) {
        out.push_back({{"score", r.score},
                       {"coins_collected", r.coinsCollected},
                       {"enemies_killed", r.enemiesKilled},
                       {"hearts_lost", r.heartsLost},
                       {"finished", r.finished}});
    }
    return out;
}

}  // namespace bs::app
