#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/render/Rect.h"
#include "platform/render/RenderBackend.h"

namespace bs {

class RectTransform;
class RenderSystem;
class Texture;

/// What a UI element draws with during the UI pass.
struct UIDrawContext {
    RenderSystem* system = nullptr;
    RenderBackend* backend = nullptr;
    /// Output height in pixels (world y up becomes output y down).
    float outputHeight = 0.0f;
    /// Screen pixels per canvas unit of the canvas being drawn.
    float scaleFactor = 1.0f;
    int quads = 0;

    /// Draws `source` of `texture` (white if null) over the sub-rectangle `local` of `rt`'s own
    /// space, turned and scaled as `rt` is in the world.
    void DrawLocalRect(const RectTransform& rt, const Rect& local, const Texture* texture, const Rect& source, Color color);
    /// World (screen, y up) to output pixels (y down).
    Vector2 ToOutput(Vector2 world) const { return {world.x, outputHeight - world.y}; }
};

/// Base of UI elements that draw (images, text labels) and can take pointer hits.
class Graphic : public Component {
public:
    /// Multiplies what the element draws; alpha fades it.
    Color color() const { return color_; }
    void SetColor(Color c) {
        color_ = c;
        OnColorChanged();
    }
    float alpha() const { return color_.a; }
    void SetAlpha(float a) { SetColor({color_.r, color_.g, color_.b, a}); }
    /// Whether pointer hit tests stop at this element (the input layer's "over the UI" test).
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

    /// A second colour multiplied in when drawing, kept apart from `color` so that a widget's
    /// state tint (a pressed button darkening) never overwrites the colour the screen chose.
    Color tintColor() const { return tint_; }
    void SetTintColor(Color c) { tint_ = c; }
    /// What is drawn: colour times tint.
    Color drawColor() const { return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a}; }

    /// Null if the object was made without a RectTransform.
    RectTransform* rectTransform() const;
    /// Natural size in canvas units for layout groups and content-size fitters (0 when the
    /// element has none).
    virtual Vector2 preferredSize() const { return {}; }

    virtual void Draw(UIDrawContext& context) = 0;
    /// Whether a screen point (pixels, y up) hits this element; the rectangle by default.
    virtual bool HitTest(Vector2 screenPoint) const;

protected:
    Graphic() = default;
    virtual void OnColorChanged() {}

private:
    Color color_ = Color::white();
    Color tint_ = Color::white();
    bool raycastTarget_ = true;
};

}  // namespace bs
