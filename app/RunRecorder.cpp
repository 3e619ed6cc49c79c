#include "RunRecorder.h"

#include "AutoPilot.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/services/DesktopAdService.h"
#include "progress/SaveGameController.h"
#include "ui/kit/UIController.h"
#include "world/Dungeon.h"
#include "world/Enemy.h"
#include "world/PlayerController.h"
#include "world/PoolController.h"
#include "world/WorldController.h"

#include <algorithm>
#include <type_traits>

namespace bs::app {

RunRecorder* RunRecorder::Instance = nullptr;

void RunRecorder::OnCreate() {
    if (Instance == nullptr) Instance = this;
    // A run lasts seconds at the very least and a room a few, so this is hours of play before a
    // list grows in a frame (they used to at every room): about 0.4 MiB of address space, touched
    // only as the record fills it.
    runs_.reserve(kRunsReserved);
    hearts_.reserve(kBlowsReserved);
    deaths_.reserve(kBlowsReserved);
    rooms_.reserve(kRoomsReserved);
    roomEnemies_.reserve(kRoomEnemiesReserved);
}

void RunRecorder::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void RunRecorder::WatchEnemies() {
    // Every enemy comes from its pool, which lists each one it ever made: looked at again only
    // when the pool has grown (a walk of the whole scene, screens and all, cost the frame dearly).
    const PoolData* pool = PoolController::Get().Pool(PoolController::PoolType::Enemy);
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
    const auto& flags = SaveGameController::Get().SaveGameData().MissionClaimedCounterArray;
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

void RunRecorder::WatchRoom(Run& run, int score) {
    // A new score is a room reached (the first at the run's start): its make-up as the hero
    // finds it, before a blow is struck.
    if (score == lastScore_ && rooms_.size() > run.firstRoom) return;
    lastScore_ = score;
    const PlayerController* hero = PlayerController::Instance;
    const Dungeon* room = hero != nullptr ? AutoPilot::RoomOfHero(hero->transform().position()) : nullptr;
    Room made;
    made.room = score;
    made.firstEnemy = roomEnemies_.size();
    if (room != nullptr) {
        made.kind = static_cast<int>(room->roomType());
        for (const Enemy* e : room->enemyList()) {
            if (e == nullptr || e->isDead) continue;
            roomEnemies_.push_back({static_cast<int>(e->enemyType()), e->health()});
        }
        made.enemyCount = roomEnemies_.size() - made.firstEnemy;
        made.traps = static_cast<int>(room->obstacleList().size());
    }
    rooms_.push_back(made);
}

void RunRecorder::WatchHero(Run& run) {
    const PlayerController* hero = PlayerController::Instance;
    if (hero == nullptr) return;
    if (hero->health < lastHealth_) run.heartsLost += lastHealth_ - hero->health;
    lastHealth_ = hero->health;
    for (std::size_t c = 0; c < lastLostTo_.size(); ++c) {
        for (int n = lastLostTo_[c]; n < hero->heartsLostTo[c]; ++n) {
            hearts_.push_back({run.score, static_cast<int>(c), run.life, run.seconds});
        }
        lastLostTo_[c] = hero->heartsLostTo[c];
    }
    if (hero->isDead && !lastDead_) {
        deaths_.push_back({run.score, static_cast<int>(hero->lastHurtCause), run.life, run.seconds});
    }
    lastDead_ = hero->isDead;
}

void RunRecorder::OnLateUpdate() {
    WatchClaims();
    WatchAds();
    WorldController& world = WorldController::Get();
    using State = WorldController::GameStateType;
    const State state = world.GameState();
    const SaveGameData& data = SaveGameController::Get().SaveGameData();

    if (state == State::GameStartAnimation && (!inRun_ || (!runs_.empty() && runs_.back().finished))) {
        runs_.push_back({.firstHeart = hearts_.size(), .firstDeath = deaths_.size(), .firstRoom = rooms_.size()});
        inRun_ = true;
        coinsAtStart_ = data.Coin;
        lastHealth_ = PlayerController::FullHealth();
        lastDead_ = false;
        lastScore_ = 0;
        if (const PlayerController* hero = PlayerController::Instance) lastLostTo_ = hero->heartsLostTo;
        runs_.back().equippedItem = data.CurrentEquippedShopItem;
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
    run.score = data.Score;
    run.coinsCollected = data.Coin - coinsAtStart_;
    const bool playing = state == State::GamePlaying || state == State::GameContinuePlaying;
    if (playing) {
        WatchRoom(run, data.Score);
        run.seconds += Time::deltaTime();
        if (rooms_.size() > run.firstRoom) rooms_.back().seconds += Time::deltaTime();
    }
    WatchHero(run);
    // The continue offer stands in the game-over state too; a continued run is the same run.
    const bool offerUp = UIController::Get().ActiveUI() == UIType::GameContinue;
    if (offerUp && state == State::GameOver) run.continued = Continue::Offered;
    if (state == State::GameContinueAnimation && run.continued == Continue::Offered) {
        run.continued = Continue::Taken;
        ++run.life;
    }
    if ((state == State::GameOver && !offerUp) || state == State::GameNotPlaying) {
        if (run.continued == Continue::Offered) run.continued = Continue::Declined;
        run.ended = state == State::GameOver ? End::Death : End::Menu;
        run.finished = true;
        inRun_ = false;
    }
}

nlohmann::ordered_json RunRecorder::RunsJson() const {
    static constexpr const char* kEnds[] = {"frames", "death", "menu"};
    static constexpr const char* kContinues[] = {"not_offered", "offered", "taken", "declined"};
    static constexpr const char* kRoomKinds[] = {"ghosts", "bats", "skeletons", "mixed", "exploding", "obstacles", "spikes"};
    static constexpr const char* kEnemyKinds[] = {"ghost", "bat", "skeleton", "exploding"};
    // A kind added to the game without its name here would be read past the end of the list.
    static_assert(std::size(kRoomKinds) == static_cast<std::size_t>(Dungeon::kRoomTypeCount), "a name per room kind");
    static_assert(std::size(kEnemyKinds) == static_cast<std::size_t>(Enemy::kEnemyTypeCount), "a name per enemy kind");
    // A run's entries in a list run from its start to the next run's.
    const auto span = [this](std::size_t run, const auto& list, std::size_t Run::*first) {
        const std::size_t end = run + 1 < runs_.size() ? runs_[run + 1].*first : list.size();
        // From a pointer and a count: the browser's library deduces no span from two iterators.
        using Entry = typename std::decay_t<decltype(list)>::value_type;
        return std::span<const Entry>(list.data() + runs_[run].*first, end - runs_[run].*first);
    };
    const auto blows = [](std::span<const Blow> list) {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (const Blow& b : list) {
            out.push_back({{"room", b.room},
                           {"cause", PlayerController::kHurtCauseNames[static_cast<std::size_t>(b.cause)]},
                           {"life", b.life},
                           {"seconds", b.seconds}});
        }
        return out;
    };
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        const Run& r = runs_[i];
        nlohmann::ordered_json rooms = nlohmann::ordered_json::array();
        for (const Room& room : span(i, rooms_, &Run::firstRoom)) {
            nlohmann::ordered_json enemies = nlohmann::ordered_json::array();
            for (std::size_t e = room.firstEnemy; e < room.firstEnemy + room.enemyCount; ++e) {
                enemies.push_back({{"kind", kEnemyKinds[roomEnemies_[e].type]}, {"health", roomEnemies_[e].health}});
            }
            rooms.push_back({{"room", room.room},
                             {"kind", kRoomKinds[room.kind]},
                             {"enemies", std::move(enemies)},
                             {"traps", room.traps},
                             {"seconds", room.seconds}});
        }
        out.push_back({{"score", r.score},
                       {"coins_collected", r.coinsCollected},
                       {"enemies_killed", r.enemiesKilled},
                       {"hearts_lost", r.heartsLost},
                       {"finished", r.finished},
                       {"ended", kEnds[static_cast<int>(r.ended)]},
                       {"continue", kContinues[static_cast<int>(r.continued)]},
                       {"equipped_item", r.equippedItem},
                       {"seconds", r.seconds},
                       {"hearts", blows(span(i, hearts_, &Run::firstHeart))},
                       {"deaths", blows(span(i, deaths_, &Run::firstDeath))},
                       {"rooms", std::move(rooms)}});
    }
    return out;
}

}  // namespace bs::app
