#include "world/EnemyTemplates.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "world/Enemy.h"

namespace bs {

GameObject* MakeEnemy(Scene& scene) {
    GameObject* root = scene.CreateObject(EnemyTemplates::kRootName);
    root->AddComponent<Enemy>();
    return root;
}

}  // namespace bs
