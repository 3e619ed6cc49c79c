#pragma once

#include <cstdint>

namespace bs {

/// Indexes the save record's mission arrays and the mission data asset: MissionN is N - 1.
/// MissionController::MissionType names it too; it lives here so the record and the asset need
/// not see the mission ladder.
enum class MissionType : std::int32_t {
    Mission1,
    Mission2,
    Mission3,
    Mission4,
    Mission5,
    Mission6,
    Mission7,
    Mission8,
    Mission9,
    Mission10,
    Mission11,
    Mission12,
    Mission13,
    Mission14,
    Mission15,
    Mission16,
    Mission17,
    Mission18,
    Mission19,
    Mission20,
    Mission21,
    Mission22,
    Mission23,
    Mission24,
    Mission25,
    Mission26,
    Mission27,
    Mission28,
    Mission29,
    Mission30,
    Mission31,
    Mission32,
    Mission33,
    Mission34,
    Mission35,
    Mission36,
    Mission37,
    Mission38,
    Mission39,
    Mission40,
    Mission41,
    Mission42,
    Mission43,
    Mission44,
    Mission45,
    Mission46,
    Mission47,
    Mission48,
    Mission49,
    Mission50
};
inline constexpr int kMissionCount = static_cast<int>(MissionType::Mission50) + 1;

}  // namespace bs
