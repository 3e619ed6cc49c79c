#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/Vector2.h"
#include "world/Dungeon.h"
#include "world/GameCoin.h"
#include "world/Projectile.h"

#include <array>
#include <functional>
#include <vector>

namespace bs {

class GameObject;
class Transform;

/// One run of the game: the nine play states, the three timed ones counted down on scaled time
/// (so they stand still while play is paused), the tower of pooled rooms 23.25 world units apart,
/// pooled coins and projectiles, and the wave-progress bar.
class WorldController : public Component, public SingleInstance<WorldController> {
public:
    enum class GameStateType {
        GameNotPlaying,
        GameStartAnimation,
        GameStart,
        GamePlaying,
        GameContinueAnimation,
        GameContinue,
        GameContinuePlaying,
        GameOverAnimation,
        GameOver
    };

    /// Height of one room, world units.
    static constexpr float kRoomHeight = 23.25f;
    /// Chances of the room types after the first three, indexed by Dungeon::RoomType.
    static constexpr std::array<float, 4> kRoomTypeWeights = {0.65f, 0.65f, 0.35f, 1.25f};

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnApplicationPause(bool paused) override;

    // --- the run ---------------------------------------------------------------------------
    void StartGame();
    void GameOver();
    void UIGameContinuePassed();
    void UIGameContinueFailed();
    void ClearGame();
    /// Records the old state, stores the new one, then runs its entry action.
    void SetGameState(GameStateType state);
    GameStateType GameState() const { return gameStatetype_; }
    GameStateType PreviousGameState() const { return previousGameStatetype_; }

    // --- the tower -------------------------------------------------------------------------
    void SpawnDungeon(Dungeon::RoomType roomType, bool firstDungeon);
    void SpawnStartingDungeons();
    /// One more room on top, and the camera's height one room up.
    void SpawnNextDungeon();
    Dungeon::RoomType PickRandomRoomType() const;
    void RemoveDungeonFromList(Dungeon* dungeon);
    void SetCurrentDungeon();
    float CameraYOffset() const { return cameraYOffset_; }
    float DungeonYOffset() const { return dungeonYOffset_; }
    const std::vector<Dungeon*>& DungeonList() const { return dungeonList_; }
    Dungeon* currentDungeon() const { return currentDungeon_; }

    // --- coins and projectiles -------------------------------------------------------------
    void SpawnGameCoin(GameCoin::CoinType coinType, Vector2 startPosition);
    void SpawnProjectile(Projectile::ProjectileType projectileType, Vector2 startPosition, Vector2 direction);
    void RemoveProjectile(Projectile* projectile);
    void PoolAllProjectiles();
    const std::vector<Projectile*>& projectileList() const { return projectileList_; }

    // --- the wave-progress bar -------------------------------------------------------------
    /// (max - min) / max: the share of the room's enemies that are dead. A room without enemies
    /// (max 0) shows a full bar rather than a division by zero.
    void SetWaveProgressSlider(int min, int max);
    void ResetProgressSlider();
    float waveProgressSliderValue() const { return waveProgressSliderValue_; }
    /// Where the bar's value goes (the in-game screen's slider).
    void SetWaveProgressSliderTarget(std::function<void(float)> setValue);

    void ShowInGameGOs(bool show);

    // --- settings (the scene builder sets these) -------------------------------------------
    void SetAnimationTimes(float gameStart, float gameContinue, float gameOver);
    void SetContainers(Transform* dungeons, Transform* gameCoins, Transform* projectiles);
    void SetHideOnMenuObjects(std::vector<GameObject*> objects);
    float currentGameStartAnimationTime() const { return currentGameStartAnimationTime_; }
    float currentGameContinueAnimationTime() const { return currentGameContinueAnimationTime_; }
    float currentGameOverAnimationTime() const { return currentGameOverAnimationTime_; }

    /// Analytics events sent when the application is sent to the background early in the
    /// player's first visit.
    static constexpr const char* kGameQuitEvent = "GameQuit";
    static constexpr const char* kGameQuitBeforeEngagementEvent = "GameQuitBeforeEngagement";

private:
    void EnterState();
    void SetPauseAllowed(bool allowed);
    void ClearLists();
    void ApplySlider(float value);
    /// Counts one timed state down; true when it ran out.
    bool CountDown(float& timeLeft);

    float gameStartAnimationTime_ = 1.0f;
    float currentGameStartAnimationTime_ = 0.0f;
    float gameContinueAnimationTime_ = 1.0f;
    float currentGameContinueAnimationTime_ = 0.0f;
    float gameOverAnimationTime_ = 1.0f;
    float currentGameOverAnimationTime_ = 0.0f;
    GameStateType gameStatetype_ = GameStateType::GameNotPlaying;
    GameStateType previousGameStatetype_ = GameStateType::GameNotPlaying;
    Transform* dungeonContainerTransform_ = nullptr;
    Transform* gameCoinContainerTransform_ = nullptr;
    Transform* projectileContainerTransform_ = nullptr;
    std::vector<Handle<GameObject>> hideOnMenuObjectArray_;
    float cameraYOffset_ = 0.0f;
    float dungeonYOffset_ = 0.0f;
    std::vector<Dungeon*> dungeonList_;
    std::vector<Projectile*> projectileList_;
    Dungeon* currentDungeon_ = nullptr;
    float waveProgressSliderValue_ = 0.0f;
    std::function<void(float)> waveProgressSlider_;
};

}  // namespace bs
