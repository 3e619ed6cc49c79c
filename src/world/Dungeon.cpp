#include "world/Dungeon.h"

#include "platform/core/Transform.h"
#include "world/WorldController.h"

namespace bs {

void Dungeon::Setup(RoomType roomType, bool firstDungeon) {
    roomType_ = roomType;
    firstDungeon_ = firstDungeon;
    const float y = WorldController::Instance != nullptr ? WorldController::Instance->DungeonYOffset() : 0.0f;
    transform().SetPosition({0.0f, y, 0.0f});
}

}  // namespace bs
