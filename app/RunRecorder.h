#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <nlohmann/json.hpp>

#include <utility>
#include <vector>

namespace bs {
class Enemy;
}

namespace bs::app {

/// Keeps the figures of each run for the session summary: the score reached, the coins picked up,
/// the enemies killed and the hearts lost. It only watches; the game does not know it is there.
class RunRecorder : public Component {
public:
    struct Run {
        int score = 0;
        int coinsCollected = 0;
        int enemiesKilled = 0;
        int heartsLost = 0;
        bool finished = false;
    };

    static RunRecorder* Instance;
    static constexpr std::size_t kRunsReserved = 1024;

    void OnCreate() override;
    void OnDestroy() override;
    void OnLateUpdate() override;

    const std::vector<Run>& runs() const { return runs_; }
    /// Mission rewards claimed in this session (a reset of the save does not take them back).
    int missionsClaimed() const { return missionsClaimed_; }
    /// Full-screen ads put before the player in this session, each counted when it comes up.
    int interstitialsShown() const { return interstitialsShown_; }
    int rewardedVideosShown() const { return rewardedVideosShown_; }
    /// The runs as the summary's "runs" array; a run still going is marked unfinished.
    nlohmann::ordered_json RunsJson() const;

private:
    void WatchEnemies();
    void WatchClaims();
    void WatchAds();

    std::vector<Run> runs_;
    int missionsClaimed_ = 0;
    int interstitialsShown_ = 0;
    int rewardedVideosShown_ = 0;
    bool interstitialUp_ = false;
    bool rewardedVideoUp_ = false;
    int claimedFlags_ = -1;  // claimed flags set in the save last frame; -1 before the first look
    bool inRun_ = false;
    int coinsAtStart_ = 0;
    int lastHealth_ = 3;
    std::size_t enemiesMadeSeen_ = 0;
    std::vector<std::pair<Handle<Enemy>, bool>> enemies_;  // and whether it was dead last frame
    std::vector<Enemy*> scratch_;
};

}  // namespace bs::app
