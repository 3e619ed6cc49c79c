#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/Vector2.h"

#include <array>

namespace bs {

class Canvas;
class GameObject;
class Image;
class RectTransform;
class TextLabel;

/// The debug overlays' layer: a full-screen rectangle over the game with six corner slots, each
/// stacking its panels in a column that sizes itself to them, on an optional translucent black
/// background, and hidden while it holds nothing. The panels (DebugFPS, DebugScreen) put
/// themselves into a slot through SetAnchorPosition.
class DebugController : public Component, public SingleInstance<DebugController> {
public:
    enum class AnchorType { TopLeft, TopCenter, TopRight, BottomLeft, BottomCenter, BottomRight };
    static constexpr int kSlotCount = 6;

    static bool IsBottom(AnchorType a) { return static_cast<int>(a) >= static_cast<int>(AnchorType::BottomLeft); }
    /// Where a tap sends a panel: the opposite corner on the same edge; the centres stay.
    static AnchorType Opposite(AnchorType a);

    bool displayBackgrounds = true;
    float backgroundAlpha = 0.35f;
    /// The layer's root; when left unset a canvas of its own is made under this object, drawn
    /// over every other canvas, with the layer's root inside it.
    GameObject* debugGO = nullptr;
    /// Canvas units of the layer's own canvas: small, so the panels' few-unit fonts read at the
    /// size of the game's pixel art on any screen.
    Vector2 referenceResolution{180.0f, 320.0f};

    void OnCreate() override;

    /// Puts the panel into a slot (shown if it was hidden) and hides every slot left empty.
    void SetAnchorPosition(AnchorType aPosition, RectTransform& rect);
    /// The same, first aligning the label's text to the slot's side of the screen.
    void SetAnchorPosition(AnchorType aPosition, RectTransform& rect, TextLabel& label);
    /// A panel's contents changed: the layer is laid out again at the next pass (only then).
    void RequestLayout();

    RectTransform* debugRect() const;
    Canvas* debugCanvas() const { return debugCanvas_.get(); }
    GameObject* slotObject(AnchorType a) const { return slots_[Index(a)].object.get(); }
    RectTransform* slotRect(AnchorType a) const;
    Image* slotImage(AnchorType a) const { return slots_[Index(a)].image.get(); }

private:
    static int Index(AnchorType a) { return static_cast<int>(a); }
    void HideEmptySlots();

    struct Slot {
        Handle<GameObject> object;
        Handle<Image> image;
    };
    std::array<Slot, kSlotCount> slots_{};
    Handle<GameObject> root_;
    Handle<Canvas> debugCanvas_;
};

}  // namespace bs
