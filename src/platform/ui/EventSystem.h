#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Vector2.h"

#include <array>
#include <cstdint>
#include <vector>

namespace bs {

class Selectable;
class Transform;

/// One pointer (the mouse or a finger) as the UI sees it, handed to the handlers below.
struct PointerEventData {
    /// kMousePointer for the mouse, else the finger's id (0 and up).
    static constexpr int kMousePointer = -1;
    int pointerId = kMousePointer;
    /// Screen pixels, y up from the bottom-left.
    Vector2 position{};
    /// Moved since the last frame.
    Vector2 delta{};
    Vector2 pressPosition{};
    /// The object under the pointer (the top-most raycast target's), if any.
    Handle<GameObject> pointerCurrent;
    /// The object that took the press (down or click handler), if any.
    Handle<GameObject> pointerPress;
    /// The object that takes the drag, if any.
    Handle<GameObject> pointerDrag;
    bool pressed = false;
    bool dragging = false;
    /// A press becomes a drag after the event system's threshold; a handler may clear it at the
    /// potential-drag event to drag at once (a slider).
    bool useDragThreshold = true;
    /// Cleared when the pointer leaves the pressed object or a drag goes elsewhere: no click then.
    bool eligibleForClick = false;
    /// Presses of the same object in quick succession (1 for a single click).
    int clickCount = 0;
    double clickTime = -1.0;
    /// A handler may set it to tell later handlers on the same object it acted.
    bool used = false;
    /// The wheel's turn this frame, notches (y positive away from the player): scroll events only.
    Vector2 scrollDelta{};
};

/// Which way a keyboard or pad move goes.
enum class MoveDirection { Left, Up, Right, Down };

// Handlers: a component that implements one of these gets that event when its object is the
// event's target (every such component of the object does, in component order). The target of
// pointer events is the first object, from the one under the pointer upward, that has a handler
// for the event; what lies under an element that is a raycast target never sees the event.
struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
/// At the press, on the object that would take a drag (a scroll view stops its glide here).
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
/// The mouse wheel turned over the object (or a child of it without a handler of its own).
struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};
/// Focus arrives (keyboard, pad, or a press).
struct ISelectHandler {
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
struct IDeselectHandler {
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};
/// Enter, Space or the pad's A on the focused object.
struct ISubmitHandler {
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit() = 0;
};
/// An arrow or d-pad move on the focused object; true when it used the move (a slider's value),
/// false to let focus move on.
struct IMoveHandler {
    virtual ~IMoveHandler() = default;
    virtual bool OnMove(MoveDirection d) = 0;
};
/// Every frame, to the focused object (an input field reads its keys here).
struct IUpdateSelectedHandler {
    virtual ~IUpdateSelectedHandler() = default;
    virtual void OnUpdateSelected() = 0;
};

/// Routes the frame's pointer, keyboard and pad input to the UI: one per process, bound to the
/// running engine as the input layer is (a canvas coming up binds it). It runs at the start of
/// the frame, right after input is gathered, so widget callbacks see the same input as OnUpdate.
///
/// Callbacks may create, destroy, deactivate and re-parent anything, the event's own target
/// included: every object is held by handle between frames and re-checked (alive, not
/// destroyed, active) before each event of the frame; an exception is reported and routing goes
/// on.
class EventSystem final : public EngineSystem {
public:
    /// After the input layer (-1000), before everything else of the frame.
    static constexpr int kSystemOrder = -900;
    static constexpr int kMaxTouches = 10;

    /// The process's event system, bound to the running engine.
    static EventSystem& Get();

    /// Screen pixels a press must travel before it becomes a drag (10 at 160 dpi by default,
    /// scaled with the screen's density at binding).
    float dragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

    /// The focused object (keyboard and pad), if any.
    GameObject* selected() const { return selected_.get(); }
    /// Moves focus: Deselect to the old object, Select to the new (null clears it).
    void SetSelected(GameObject* object);
    /// Whether the focus is the keyboard's or the pad's (it came by Tab, an arrow or the d-pad,
    /// and no press has moved it since): then the focused control shows its focus ring. Focus a
    /// finger or the mouse gave shows none; the player sees what they touched.
    bool focusShown() const { return focusShown_; }
    /// Keyboard and pad focus moves among the interactable controls under this root (the active
    /// screen); null means every canvas.
    void SetNavigationRoot(Transform* root);
    GameObject* navigationRoot() const { return navigationRoot_.get(); }
    /// The controls focus moves among, in reading order (rows top to bottom, left to right).
    void NavigationOrder(std::vector<Selectable*>& out) const;

    /// Destroys the object at the start of the next frame: for widgets tidying up from inside
    /// their own teardown, where the engine does not take new destructions yet (a drop-down's
    /// open list when the drop-down goes). The object is switched off at once.
    void DestroySoon(GameObject* object);

    /// Whether a screen point is over a UI element that takes pointer input (a raycast target).
    static bool IsPointerOverUI(Vector2 screenPoint);
    /// The state of the mouse (kMousePointer) or a finger, null if it is not known.
    const PointerEventData* pointer(int pointerId) const;

    void BeginFrame() override;
    void Render() override {}

    // --- routing helpers for widgets --------------------------------------------------------
    /// Calls `call(handler)` on every live handler H of `object`; false when it has none.
    template <class H, class F>
    static bool Execute(GameObject* object, F&& call);
    /// The first object from `object` upward with a live handler H.
    template <class H>
    static GameObject* HandlerOf(GameObject* object);

private:
    EventSystem() = default;
    void BindToCurrentEngine();
    void Reset();
    void ProcessPointer(PointerEventData& p, Vector2 position, bool pressed, bool released, bool hovers);
    void Press(PointerEventData& p, GameObject* current);
    void Release(PointerEventData& p, GameObject* current);
    void Drag(PointerEventData& p, GameObject* current);
    void UpdateHover(PointerEventData& p, GameObject* current, std::vector<Handle<GameObject>>& hovered);
    void CancelPointer(PointerEventData& p, std::vector<Handle<GameObject>>& hovered);
    void ProcessNavigation();
    void Navigate(int step);
    static bool Live(GameObject* object);
    static void Report(Component* c, const char* what);
    static std::vector<Component*>& Scratch();

    struct Finger {
        bool inUse = false;
        bool seen = false;  // among this frame's touches
        PointerEventData data;
        std::vector<Handle<GameObject>> hovered;
    };

    std::uint64_t boundSerial_ = 0;
    float dragThreshold_ = 10.0f;
    PointerEventData mouse_;
    std::vector<Handle<GameObject>> mouseHovered_;
    std::array<Finger, kMaxTouches> fingers_{};
    // A touch also moves the mouse: the mouse is ignored while it rests where the last finger lifted.
    bool touchDrivesMouse_ = false;
    Vector2 lastTouchPosition_{};
    Handle<GameObject> selected_;
    bool focusShown_ = false;
    Handle<GameObject> navigationRoot_;
    std::vector<Handle<GameObject>> chain_;
    mutable std::vector<Selectable*> order_;
    std::vector<Handle<GameObject>> destroySoon_;
};

template <class H, class F>
bool EventSystem::Execute(GameObject* object, F&& call) {
    if (!Live(object)) return false;
    // Collected first: a handler may add components to the object while the list is walked.
    auto& scratch = Scratch();
    const std::size_t base = scratch.size();
    const auto handlers = object->ComponentsOf<H>();
    for (std::size_t i = 0; i < handlers.size(); ++i) {
        if (Component* c = handlers.component(i); c->isActiveAndEnabled()) scratch.push_back(c);
    }
    const bool any = scratch.size() > base;
    for (std::size_t i = base; i < scratch.size(); ++i) {
        Component* c = scratch[i];
        // Re-checked: an earlier handler may have destroyed or switched off this one.
        if (!c->isActiveAndEnabled()) continue;
        try {
            call(*dynamic_cast<H*>(c));
        } catch (...) {
            Report(c, "a UI event handler");
        }
    }
    scratch.resize(base);
    return any;
}

template <class H>
GameObject* EventSystem::HandlerOf(GameObject* object) {
    for (GameObject* g = object; g != nullptr;) {
        if (!Live(g)) return nullptr;
        const auto handlers = g->ComponentsOf<H>();
        for (std::size_t i = 0; i < handlers.size(); ++i) {
            if (handlers.component(i)->isActiveAndEnabled()) return g;
        }
        Transform* parent = g->transform().parent();
        g = parent != nullptr ? &parent->gameObject() : nullptr;
    }
    return nullptr;
}

}  // namespace bs
