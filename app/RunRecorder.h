#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "world/PlayerController.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

namespace bs {
class Enemy;
}

namespace bs::app {

/// Keeps the figures of each run for the session summary: the score reached, the coins picked up,
/// the enemies killed, the hearts lost and what took each, the continue offer, how long each
/// room held the hero and what stood in it, and how the run ended. Times are game time (the
/// frames' steps while the run is played), never the wall clock. It only watches; the game does
/// not know it is there.
class RunRecorder : public Component {
public:
    /// A heart lost, or the last one (a death): where, to what, in which life, when.
    struct Blow {
        int room = 0;
        int cause = 0;  // PlayerController::HurtCause
        int life = 1;
        double seconds = 0.0;  // game time into the run
    };
    /// A room as the hero found it on arrival, and the game time it held the hero.
    struct Room {
        int room = 0;
        int kind = 0;  // Dungeon::RoomType
        // Its enemies in the recorder's one list of them.
        std::size_t firstEnemy = 0;
        std::size_t enemyCount = 0;
        int traps = 0;
        double seconds = 0.0;
    };
    struct RoomEnemy {
        int type = 0;  // EnemyType
        int health = 0;
    };
    enum class Continue { NotOffered, Offered, Taken, Declined };
    enum class End { Frames, Death, Menu };
    struct Run {
        int score = 0;
        int coinsCollected = 0;
        int enemiesKilled = 0;
        int heartsLost = 0;
        bool finished = false;
        End ended = End::Frames;
        Continue continued = Continue::NotOffered;
        int equippedItem = 0;
        int life = 1;
        double seconds = 0.0;
        // Where the run's hearts, deaths and rooms start in the recorder's lists; each runs to
        // where the next run's start (the runs follow each other).
        std::size_t firstHeart = 0;
        std::size_t firstDeath = 0;
        std::size_t firstRoom = 0;
    };

    static RunRecorder* Instance;
    static constexpr std::size_t kRunsReserved = 1024;
    static constexpr std::size_t kRoomsReserved = 4096;
    static constexpr std::size_t kRoomEnemiesReserved = 16384;
    static constexpr std::size_t kBlowsReserved = 2048;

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
    void WatchHero(Run& run);
    void WatchRoom(Run& run, int score);

    std::vector<Run> runs_;
    std::vector<Blow> hearts_;
    std::vector<Blow> deaths_;
    std::vector<Room> rooms_;
    std::vector<RoomEnemy> roomEnemies_;
    int missionsClaimed_ = 0;
    int interstitialsShown_ = 0;
    int rewardedVideosShown_ = 0;
    bool interstitialUp_ = false;
    bool rewardedVideoUp_ = false;
    int claimedFlags_ = -1;  // claimed flags set in the save last frame; -1 before the first look
    bool inRun_ = false;
    int coinsAtStart_ = 0;
    int lastHealth_ = 3;
    std::array<int, PlayerController::kHurtCauseCount> lastLostTo_{};
    bool lastDead_ = false;
    int lastScore_ = 0;
    std::size_t enemiesMadeSeen_ = 0;
    std::vector<std::pair<Handle<Enemy>, bool>> enemies_;  // and whether it was dead last frame
    std::vector<Enemy*> scratch_;
};

}  // namespace bs::app
