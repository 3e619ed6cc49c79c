// Progress calling into the world without its header: the function declared by hand compiles
// anywhere; only a link of progress alone can tell that progress stands below the world.
namespace bs {
class GameObject;
class Scene;
GameObject* MakeEnemy(Scene& scene);

bool PlantEnemy(Scene& scene) { return MakeEnemy(scene) != nullptr; }
}  // namespace bs
