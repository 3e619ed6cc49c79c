/*
 * Loads the difficulty numbers and answers, for a given score, how many enemies and traps a room
 * gets and how much health is added. Loading checks each number's range and the order of the
 * health steps, and the score methods rely on both without checking again. The score methods
 * change nothing and use no randomness, so the same score gives the same answer; TrapChance is
 * loaded here but not applied.
 */
#include "progress/DifficultyAsset.h"

#include "progress/AssetError.h"
#include "progress/AssetRead.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace bs {

namespace {
// Must list every key LoadFrom reads: one left out here would be refused as unknown.
constexpr std::array<const char*, 8> kKeys = {"Hearts",      "EnemiesAtScoreZero", "EnemiesPerScore", "MostEnemies",
                                              "HealthBonus", "TrapChance",         "TrapsPerScore",   "MostTraps"};
// A score past this is a run of days; the counts stay far from overflow below it.
constexpr int kHighestScore = 1'000'000;

// With base 2, 0.5 per score and score 5, 4.5 is floored to 4; a most of 3 would make it 3. The
// clamp comes before the cast, so the int always fits. It needs most to be at least 0, which the
// loader ensures.
int Floored(float base, float perScore, int score, int most) {
    const double count = std::floor(static_cast<double>(base) + static_cast<double>(perScore) * score);
    return static_cast<int>(std::clamp(count, 0.0, static_cast<double>(most)));
}
}  // namespace

DifficultyAsset DifficultyAsset::LoadFrom(const std::string& jsonPath) {
    const auto root = AssetJson::Load(jsonPath);
    const auto& table = AssetJson::Require(root, "Difficulty", jsonPath);
    const std::string where = jsonPath + ": Difficulty";
    AssetRead::RefuseUnknownKeys(
        table, static_cast<int>(kKeys.size()), [](int i) { return std::string(kKeys[static_cast<std::size_t>(i)]); }, where);
    DifficultyAsset d;
    d.Hearts = AssetRead::Int(table, "Hearts", where, 1, kMostHearts);
    d.EnemiesAtScoreZero = AssetRead::Float(table, "EnemiesAtScoreZero", where, 0.0f, 100.0f);
    d.EnemiesPerScore = AssetRead::Float(table, "EnemiesPerScore", where, 0.0f, 100.0f);
    d.MostEnemies = AssetRead::Int(table, "MostEnemies", where, 0, 1000);
    d.TrapChance = AssetRead::Float(table, "TrapChance", where, 0.0f, 1.0f);
    d.TrapsPerScore = AssetRead::Float(table, "TrapsPerScore", where, 0.0f, 100.0f);
    d.MostTraps = AssetRead::Int(table, "MostTraps", where, 0, 1000);
    // An empty list is accepted and means no added health at any score.
    const auto& steps = AssetJson::Require(table, "HealthBonus", where);
    if (!steps.is_array()) throw AssetError(fmt::format("{}: key \"HealthBonus\" must be a list", where));
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::string at = fmt::format("{}/HealthBonus/{}", where, i);
        const auto& step = steps[i];
        AssetRead::RefuseUnknownKeys(
            step, 2, [](int k) { return std::string(k == 0 ? "FromScore" : "Added"); }, at);
        HealthStep s{AssetRead::Int(step, "FromScore", at, 0, kHighestScore), AssetRead::Int(step, "Added", at, 0, 1000)};
        // An equal FromScore is refused too, so no two steps can claim the same score.
        if (!d.HealthBonus.empty() && s.fromScore <= d.HealthBonus.back().fromScore) {
            throw AssetError(fmt::format("{}: \"FromScore\" must grow from step to step", at));
        }
        d.HealthBonus.push_back(s);
    }
    return d;
}

// Steps replace each other and are not summed. With steps 10 adding 1 and 20 adding 3, score 5
// gives 0, 15 gives 1 and 25 gives 3. The last match wins only because the list is ascending.
int DifficultyAsset::AddedHealthForScore(int score) const {
    int added = 0;
    for (const HealthStep& step : HealthBonus) {
        if (score >= step.fromScore) added = step.added;
    }
    return added;
}

int DifficultyAsset::EnemiesForScore(int score) const {
    // A negative score counts as 0, and one above kHighestScore as kHighestScore.
    return Floored(EnemiesAtScoreZero, EnemiesPerScore, std::clamp(score, 0, kHighestScore), MostEnemies);
}

int DifficultyAsset::TrapsForScore(int score) const {
    // The base is 0, so a room at score 0 has no traps.
    return Floored(0.0f, TrapsPerScore, std::clamp(score, 0, kHighestScore), MostTraps);
}

}  // namespace bs
