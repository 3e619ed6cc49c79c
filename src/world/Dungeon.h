#pragma once

#include "platform/core/Component.h"

#include <cstdint>

namespace bs {

/// One room of the tower. Only what the play state machine calls so far; the rooms work fills in
/// enemies, traps and doors.
class Dungeon : public Component {
public:
    /// The last three never occur (they have no weight in the room draw).
    enum class RoomType : std::int32_t { AllGhosts, AllBats, AllSkeletons, Mixed, AllExploding, AllObstacles, AllSpikes };

    /// Fills the room and places it at the play state machine's DungeonYOffset.
    void Setup(RoomType roomType, bool firstDungeon);
    RoomType roomType() const { return roomType_; }
    bool firstDungeon() const { return firstDungeon_; }

private:
    RoomType roomType_ = RoomType::AllGhosts;
    bool firstDungeon_ = false;
};

}  // namespace bs
