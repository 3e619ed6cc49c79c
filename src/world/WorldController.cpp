/*
 * Runs one play session as a state machine and keeps track of what that session has spawned. Every
 * change goes through SetGameState, whose entry action does the work of the new state; OnUpdate
 * only counts the timed states down and moves them on, while GameStart and GameContinue pass
 * straight on inside their own entry. Rooms, coins and projectiles are taken from PoolController,
 * put under the containers from SetContainers and then set up. Rooms and projectiles are also
 * listed here by raw pointer, so whatever goes back to the pool has to leave its list as well.
 */
#include "world/WorldController.h"

#include "debug/Debug.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "progress/GameController.h"
#include "progress/MissionController.h"
#include "progress/SaveGameController.h"
#include "services/AnalyticsController.h"
#include "ui/kit/UIController.h"
#include "ui/run/UIGameContinue.h"
#include "ui/run/UIPause.h"
#include "util/RandomExtension.h"
#include "world/JoystickController.h"
#include "world/PlayerController.h"
#include "world/PoolController.h"

#include <fmt/format.h>
#include <algorithm>

namespace bs {

void WorldController::OnCreate() { ClaimInstance(); }

// The state is GameNotPlaying from the start without its entry action having run, so the in-game
// objects have to be hidden here.
void WorldController::OnStart() { ShowInGameGOs(false); }

// --- settings ----------------------------------------------------------------------------------

void WorldController::SetAnimationTimes(float gameStart, float gameContinue, float gameOver) {
    gameStartAnimationTime_ = gameStart;
    gameContinueAnimationTime_ = gameContinue;
    gameOverAnimationTime_ = gameOver;
}

// PoolController needs its pools before this call, since the sizes come from them: a pool that is
// not there, or one with a negative Amount, reserves nothing. A null container is skipped, but the
// two lists get their room either way.
void WorldController::SetContainers(Transform* dungeons, Transform* gameCoins, Transform* projectiles) {
    dungeonContainerTransform_ = dungeons;
    gameCoinContainerTransform_ = gameCoins;
    projectileContainerTransform_ = projectiles;
    // At most a whole pool is ever out in one of these: room for it now keeps play free of allocations.
    const auto amount = [](PoolController::PoolType type) -> std::size_t {
        const PoolData* pool = PoolController::Get().Pool(type);
        return pool != nullptr ? static_cast<std::size_t>(std::max(0, pool->Amount)) : 0;
    };
    if (dungeons != nullptr) dungeons->ReserveChildren(amount(PoolController::PoolType::Dungeon));
    if (gameCoins != nullptr) gameCoins->ReserveChildren(amount(PoolController::PoolType::GameCoin));
    if (projectiles != nullptr) projectiles->ReserveChildren(amount(PoolController::PoolType::Projectile));
    dungeonList_.reserve(amount(PoolController::PoolType::Dungeon));
    projectileList_.reserve(amount(PoolController::PoolType::Projectile));
}

void WorldController::SetHideOnMenuObjects(std::vector<GameObject*> objects) {
    hideOnMenuObjectArray_.assign(objects.begin(), objects.end());
}

void WorldController::SetWaveProgressSliderTarget(std::function<void(float)> setValue) {
    waveProgressSlider_ = std::move(setValue);
    ApplySlider(waveProgressSliderValue_);
}

// --- the run -----------------------------------------------------------------------------------

void WorldController::StartGame() {
    // A second call during the start animation would return the rooms and build the tower again,
    // so it is ignored. From any other state a new run may begin.
    if (gameStatetype_ == GameStateType::GameStartAnimation) return;
    // The last countdown left the timer at 0; without this refill the next OnUpdate would end the
    // animation at once.
    currentGameStartAnimationTime_ = gameStartAnimationTime_;
    SetGameState(GameStateType::GameStartAnimation);
}

void WorldController::GameOver() {
    // Both end states are tested, so a second report of the same death neither restarts the
    // countdown nor brings up the end screen again.
    if (gameStatetype_ == GameStateType::GameOverAnimation || gameStatetype_ == GameStateType::GameOver) return;
    PoolAllProjectiles();
    currentGameOverAnimationTime_ = gameOverAnimationTime_;
    SetGameState(GameStateType::GameOverAnimation);
}

void WorldController::UIGameContinuePassed() {
    currentGameContinueAnimationTime_ = gameContinueAnimationTime_;
    SetGameState(GameStateType::GameContinueAnimation);
}

void WorldController::UIGameContinueFailed() { SetGameState(GameStateType::GameOver); }

void WorldController::ClearGame() { SetGameState(GameStateType::GameNotPlaying); }

// The new state is stored before EnterState, which switches on it and may call back here. The
// start countdown thus ends with GameStart and GamePlaying set within one call, after which
// PreviousGameState() is GameStart, not GameStartAnimation. Setting the present state again reruns
// its entry action.
void WorldController::SetGameState(GameStateType state) {
    previousGameStatetype_ = gameStatetype_;
    gameStatetype_ = state;
    EnterState();
}

void WorldController::SetPauseAllowed(bool allowed) {
    if (UIPause* pause = UIController::Get().UIPause()) pause->SetPause(allowed);
}

void WorldController::ClearLists() {
    dungeonList_.clear();
    projectileList_.clear();
    currentDungeon_ = nullptr;
}

void WorldController::EnterState() {
    switch (gameStatetype_) {
        case GameStateType::GameNotPlaying:
            SetPauseAllowed(true);
            PoolController::Get().ReturnEverything();
            // The lists hold plain pointers to pooled objects, so once everything is back in the
            // pool they must not go on naming them.
            ClearLists();
            ShowInGameGOs(false);
            break;
        case GameStateType::GameStartAnimation:
            SetPauseAllowed(false);
            SaveGameController::Get().SaveGameData().NewGameReset();
            GameController::Get().SetScore(1, 0.0f);
            MissionController::Get().ResetCurrentMissionCheckOnGameplay();
            PoolController::Get().ReturnEverything();
            if (PlayerController::Instance != nullptr) PlayerController::Instance->ResetValues();
            if (JoystickController::Instance != nullptr) JoystickController::Instance->EnableJoystick();
            ApplySlider(0.0f);
            // Lists and offsets are cleared before the first rooms are spawned: SpawnDungeon
            // appends to the list and adds to dungeonYOffset_, so anything left from the last run
            // would carry over into the new tower.
            ClearLists();
            cameraYOffset_ = 0.0f;
            dungeonYOffset_ = 0.0f;
            ShowInGameGOs(true);
            SpawnStartingDungeons();
            break;
        case GameStateType::GameStart:
            SetPauseAllowed(true);
            if (JoystickController::Instance != nullptr) JoystickController::Instance->EnableJoystick();
            SetGameState(GameStateType::GamePlaying);
            break;
        case GameStateType::GamePlaying: SetPauseAllowed(true); break;
        case GameStateType::GameContinueAnimation:
            SetPauseAllowed(false);
            AnalyticsController::CustomEvent("UIGameContinueYes");
            PoolController::Get().ReturnAllPooledParticleSystems();
            PoolAllProjectiles();
            if (JoystickController::Instance != nullptr) JoystickController::Instance->EnableJoystick();
            if (PlayerController::Instance != nullptr) PlayerController::Instance->GameContinue();
            break;
        case GameStateType::GameContinue:
            SetPauseAllowed(true);
            // Projectiles fired while the continue countdown ran go back too, so play resumes with
            // an empty list.
            PoolAllProjectiles();
            SetGameState(GameStateType::GameContinuePlaying);
            break;
        case GameStateType::GameContinuePlaying: SetPauseAllowed(true); break;
        case GameStateType::GameOverAnimation: SetPauseAllowed(false); break;
        case GameStateType::GameOver: {
            SetPauseAllowed(true);
            UIController* ui = &UIController::Get();
            const UIGameContinue* offer = ui->UIGameContinue();
            // The continue offer comes up only when its screen exists, is enabled and has not been
            // used; in the other cases the run ends on the game-over screen.
            if (offer == nullptr || !offer->GameContinueEnabled() || offer->GameContinueUsed()) {
                ui->DisplayUIGameOver();
            } else {
                ui->DisplayUIGameContinue();
            }
            break;
        }
    }
}

// The timer is clamped to 0 rather than left below it, and a length of 0 or less runs out on the
// first tick. With 1 s and ticks of 0.4 s it reads 0.6, 0.2 and then 0, returning true on the
// third.
bool WorldController::CountDown(float& timeLeft) {
    timeLeft -= Time::deltaTime();
    if (timeLeft > 0.0f) return false;
    timeLeft = 0.0f;
    return true;
}

void WorldController::OnUpdate() {
    switch (gameStatetype_) {
        case GameStateType::GameStartAnimation:
            if (CountDown(currentGameStartAnimationTime_)) SetGameState(GameStateType::GameStart);
            break;
        case GameStateType::GameContinueAnimation:
            if (CountDown(currentGameContinueAnimationTime_)) SetGameState(GameStateType::GameContinue);
            break;
        case GameStateType::GameOverAnimation:
            if (CountDown(currentGameOverAnimationTime_)) SetGameState(GameStateType::GameOver);
            break;
        default: break;
    }
}

void WorldController::OnApplicationPause(bool paused) {
    // Only going to the background with GamePlayCounter at exactly 1 counts. Leaving 45 s after
    // the level loaded sends both events, after 90 s only kGameQuitEvent.
    if (!paused || SaveGameController::Get().SaveGameData().GamePlayCounter != 1) return;
    AnalyticsController::CustomEvent(kGameQuitEvent);
    if (Time::timeSinceLevelLoad() <= 60.0) AnalyticsController::CustomEvent(kGameQuitBeforeEngagementEvent);
}

// --- the tower ---------------------------------------------------------------------------------

void WorldController::SpawnDungeon(Dungeon::RoomType roomType, bool firstDungeon) {
    // Without a room the tower would have a gap the hero walks into; the pools of the play
    // objects are set up to grow, so this is a scene set-up error.
    GameObject* object = PoolController::Get().GetPooledObject(PoolController::PoolType::Dungeon);
    Dungeon* dungeon = object != nullptr ? object->GetComponent<Dungeon>() : nullptr;
    if (dungeon == nullptr) {
        Debug::LogError("WorldController: the room pool gave no room; the tower stops growing");
        return;
    }
    object->transform().SetParent(dungeonContainerTransform_, true);
    object->SetActive(true);
    dungeonList_.push_back(dungeon);
    dungeon->Setup(roomType, firstDungeon);
    // Raised only after Setup, so during Setup DungeonYOffset() is still this room's own height:
    // 0, 23.25 and 46.5 for the first three, with 69.75 waiting for the fourth. A failed spawn
    // returns earlier and leaves it alone.
    dungeonYOffset_ += kRoomHeight;
}

void WorldController::SpawnStartingDungeons() {
    SpawnDungeon(Dungeon::RoomType::AllGhosts, true);
    SetCurrentDungeon();
    SpawnDungeon(Dungeon::RoomType::AllBats, false);
    SpawnDungeon(Dungeon::RoomType::AllSkeletons, false);
}

void WorldController::SpawnNextDungeon() {
    SpawnDungeon(PickRandomRoomType(), false);
    cameraYOffset_ += kRoomHeight;
}

Dungeon::RoomType WorldController::PickRandomRoomType() const {
    const std::array<float, 4> weights = kRoomTypeWeights;
    // The index of the drawn weight is taken as the RoomType value, so kRoomTypeWeights must keep
    // the enum's order. The weights need not add up to 1: of their sum of 2.9, the last one's 1.25
    // is a share of about 43%.
    return static_cast<Dungeon::RoomType>(RandomExtension::FitnessProportionateSelection(weights));
}

void WorldController::RemoveDungeonFromList(Dungeon* dungeon) {
    dungeonList_.erase(std::remove(dungeonList_.begin(), dungeonList_.end(), dungeon), dungeonList_.end());
    SetCurrentDungeon();
}

void WorldController::SetCurrentDungeon() {
    if (dungeonList_.empty()) {
        currentDungeon_ = nullptr;
    } else {
        // Above three rooms the second entry counts, not the oldest. With A, B, C, D in the list B
        // is current, and after A is removed B, C, D still gives B.
        currentDungeon_ = dungeonList_.size() <= 3 ? dungeonList_[0] : dungeonList_[1];
    }
}

// --- coins and projectiles ---------------------------------------------------------------------

void WorldController::SpawnGameCoin(GameCoin::CoinType coinType, Vector2 startPosition) {
    GameObject* object = PoolController::Get().GetPooledObject(PoolController::PoolType::GameCoin);
    GameCoin* coin = object != nullptr ? object->GetComponent<GameCoin>() : nullptr;
    if (coin == nullptr) {
        Debug::LogError("WorldController: the coin pool gave no coin");
        return;
    }
    object->transform().SetParent(gameCoinContainerTransform_, true);
    object->SetActive(true);
    coin->Setup(coinType, startPosition);
}

void WorldController::SpawnProjectile(Projectile::ProjectileType projectileType, Vector2 startPosition, Vector2 direction) {
    GameObject* object = PoolController::Get().GetPooledObject(PoolController::PoolType::Projectile);
    Projectile* projectile = object != nullptr ? object->GetComponent<Projectile>() : nullptr;
    if (projectile == nullptr) {
        Debug::LogError("WorldController: the projectile pool gave no projectile");
        return;
    }
    object->transform().SetParent(projectileContainerTransform_, true);
    object->SetActive(true);
    projectileList_.push_back(projectile);
    projectile->Setup(projectileType, startPosition, direction);
}

void WorldController::RemoveProjectile(Projectile* projectile) {
    projectileList_.erase(std::remove(projectileList_.begin(), projectileList_.end(), projectile), projectileList_.end());
}

void WorldController::PoolAllProjectiles() {
    // Each return takes itself off the list, so the walk stays on an index instead of copying the
    // list at every game over; one that stays on is stepped past.
    std::size_t i = 0;
    while (i < projectileList_.size()) {
        Projectile* projectile = projectileList_[i];
        projectile->ReturnToPool();
        if (i < projectileList_.size() && projectileList_[i] == projectile) ++i;
    }
    // Drops the ones the walk stepped past, so the list ends up empty in each case.
    projectileList_.clear();
}

// --- the bar and the menu objects --------------------------------------------------------------

void WorldController::ApplySlider(float value) {
    waveProgressSliderValue_ = value;
    if (waveProgressSlider_) waveProgressSlider_(value);
}

// min is the number still alive: 3 left of 12 gives 9 / 12 = 0.75.
void WorldController::SetWaveProgressSlider(int min, int max) {
    ApplySlider(max > 0 ? static_cast<float>(max - min) / static_cast<float>(max) : 1.0f);
}

void WorldController::ResetProgressSlider() { ApplySlider(0.0f); }

void WorldController::ShowInGameGOs(bool show) {
    for (const Handle<GameObject>& handle : hideOnMenuObjectArray_) {
        if (GameObject* object = handle.get()) object->SetActive(show);
    }
}

}  // namespace bs
