#pragma once

#include <cstdint>

namespace bs {

/// The kinds of enemy, here beside the data asset that holds a row for each, so that the asset
/// and the save side need not see the whole Enemy component. Enemy::EnemyType names it too.
/// Exploding is declared for the data asset and never spawned.
enum class EnemyType : std::int32_t { Ghost, Bat, Skeleton, Exploding };
inline constexpr int kEnemyTypeCount = static_cast<int>(EnemyType::Exploding) + 1;

}  // namespace bs
