#pragma once

namespace bs {

class GameObject;
class Scene;
class Transform;

/// On Android, where a pressed button answers with a ripple, gives `control` (the button's own
/// object) the touch ripple: a circle under the button's `face` that grows from under the finger
/// while it fades, clipped to the face and drawn behind its label. Elsewhere it adds nothing.
/// Call it once the face has its size.
void AddTouchRipple(Scene& scene, GameObject& control, Transform& face);

}  // namespace bs
