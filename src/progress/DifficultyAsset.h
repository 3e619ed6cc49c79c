#pragma once

#include <string>
#include <vector>

namespace bs {

/// The numbers that shape the tower's difficulty curve as the score grows, so a tuning run needs
/// no rebuild: the hearts of a life, how many enemies a room holds, their health bonus, and the
/// spike traps. A room built at score s holds floor(EnemiesAtScoreZero + EnemiesPerScore * s)
/// enemies, at most MostEnemies (and never more than its spawn points); with TrapChance it has
/// floor(TrapsPerScore * s) traps, at most MostTraps (and its trap points).
class DifficultyAsset {
public:
    static constexpr const char* kFileName = "difficulty.json";
    /// The HUD shows three hearts: a life has at most that many.
    static constexpr int kMostHearts = 3;

    struct HealthStep {
        int fromScore = 0;
        int added = 0;
    };

    /// Reads `jsonPath`; throws AssetError naming the file and the key.
    static DifficultyAsset LoadFrom(const std::string& jsonPath);

    /// Health on top of an enemy kind's for a room built at `score`: the last step reached.
    int AddedHealthForScore(int score) const;
    /// Enemies and traps for a room built at `score`, before the room's points cap them.
    int EnemiesForScore(int score) const;
    int TrapsForScore(int score) const;

    int Hearts = 0;
    float EnemiesAtScoreZero = 0.0f;
    float EnemiesPerScore = 0.0f;
    int MostEnemies = 0;
    /// Ascending by fromScore.
    std::vector<HealthStep> HealthBonus;
    float TrapChance = 0.0f;
    float TrapsPerScore = 0.0f;
    int MostTraps = 0;
};

}  // namespace bs
