#include "world/RoomTemplates.h"

#include "platform/core/Scene.h"

namespace bs {

GameObject* MakeRoom(Scene& scene) { return scene.CreateObject("Room"); }
GameObject* MakeSpikeTrap(Scene& scene) { return scene.CreateObject("SpikeTrap"); }
GameObject* MakeBone(Scene& scene) { return scene.CreateObject("Bone"); }
GameObject* MakeCoin(Scene& scene) { return scene.CreateObject("Coin"); }

}  // namespace bs
