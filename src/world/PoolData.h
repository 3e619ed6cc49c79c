#pragma once

#include "platform/core/Template.h"

#include <vector>

namespace bs {

class GameObject;
class Transform;

/// One pool of scene objects. Set ObjectTemplate, Amount and CanGrow before the pool controller
/// is created; it makes the container and the objects.
struct PoolData {
    Template ObjectTemplate;
    /// Objects made at start.
    int Amount = 1;
    /// Whether a new object may be made when none is free.
    bool CanGrow = true;
    /// Parent of the free objects; its children are the queue (first out next, returns at the end).
    Transform* ContainerTransform = nullptr;
    /// Every object this pool ever made, in order of making.
    std::vector<GameObject*> PooledObjectList;
};

}  // namespace bs
