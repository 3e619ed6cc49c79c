#pragma once

#include <functional>

namespace bs {

class GameObject;
class Scene;

/// A template (prefab) is a factory: copying a template means calling it. It builds a fresh object
/// tree in the given scene and returns its root.
using Template = std::function<GameObject*(Scene&)>;

}  // namespace bs
