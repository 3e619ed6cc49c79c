#pragma once

#include "platform/core/Vector2.h"

namespace bs {

class GameObject;
class Scene;

/// What a floating text of the Text pool is made of. DisplayText sets its words, size and colour.
struct FloatingTextDef {
    /// The label's rectangle, canvas units: wide enough for a short line, no wrapping.
    Vector2 size{240.0f, 60.0f};
    float fontSize = 36.0f;
    bool bold = true;
};

/// The Text pool's template: a UI object with a centred label and UITextMiscAnimateAndPool.
GameObject* MakeFloatingText(Scene& scene, const FloatingTextDef& def = {});

}  // namespace bs
