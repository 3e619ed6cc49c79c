/*
 * Turns each frame's touches, mouse, keys and pad buttons into calls on the handler components of
 * UI objects. BeginFrame drives it: queued destructions and layout come first so hit tests see
 * settled rectangles, then pointers go through hover, press, drag and release, then focus
 * navigation, then the focused object's own update. Each pointer has one PointerEventData, which
 * carries the pressed and dragged objects from press to release. Objects kept between frames are
 * held by handle, since a callback may destroy them. Get binds the single instance to the running
 * engine and wipes this state when the engine's serial changes.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIHitTest.h"

#include <algorithm>
#include <cmath>

namespace bs {
namespace {

constexpr double kDoubleClickSeconds = 0.3;

GameObject* UnderPointer(Vector2 position) {
    Graphic* hit = UIHitTest::RaycastTopMost(position);
    return hit != nullptr ? &hit->gameObject() : nullptr;
}

// An object counts as under itself; a null object is under nothing.
bool IsUnder(const GameObject* object, const GameObject* root) {
    for (const Transform* t = object != nullptr ? &object->transform() : nullptr; t != nullptr; t = t->parent()) {
        if (&t->gameObject() == root) return true;
    }
    return false;
}

bool Contains(const std::vector<Handle<GameObject>>& list, const GameObject* g) {
    return std::any_of(list.begin(), list.end(), [g](const Handle<GameObject>& h) { return h.get() == g; });
}

}  // namespace

EventSystem& EventSystem::Get() {
    static EventSystem instance;
    instance.BindToCurrentEngine();
    return instance;
}

// One stack shared by nested Execute calls: each notes the size on entry, pushes its handlers
// above it and shrinks back on exit. A nested call may reallocate the vector, so walk it by index,
// not by iterator.
std::vector<Component*>& EventSystem::Scratch() {
    static std::vector<Component*> scratch = [] {
        std::vector<Component*> v;
        v.reserve(64);
        return v;
    }();
    return scratch;
}

void EventSystem::BindToCurrentEngine() {
    Engine* engine = Engine::TryCurrent();
    // Runs on every Get, so the usual case must return early. The serial is compared, not the
    // pointer, because a new engine may be allocated at an old one's address.
    if (engine == nullptr || engine->serial() == boundSerial_) return;
    Reset();
    boundSerial_ = engine->serial();
    // Input first: it must be registered (and so run) before this system reads it.
    (void)Input::touchCount();
    engine->AddSystem(this, kSystemOrder);
}

void EventSystem::Reset() {
    mouse_ = {};
    mouseHovered_.clear();
    for (Finger& f : fingers_) {
        f.inUse = false;
        f.data = {};
        f.hovered.clear();
    }
    touchDrivesMouse_ = false;
    destroySoon_.clear();
    selected_.reset();
    focusShown_ = false;
    navigationRoot_.reset();
    chain_.clear();
    // At 320 dpi this gives 20 pixels; the 0.5 floor keeps it at 5 or more when the reported dpi
    // is low or zero. A value from SetDragThreshold lasts only until the next binding.
    dragThreshold_ = 10.0f * std::max(0.5f, Screen::dpi() / 160.0f);
}

bool EventSystem::Live(GameObject* object) { return object != nullptr && !object->destroyed() && object->activeInHierarchy(); }

void EventSystem::Report(Component* c, const char* what) {
    if (Engine* e = Engine::TryCurrent()) e->ReportException(c, what);
}

bool EventSystem::IsPointerOverUI(Vector2 screenPoint) { return UIHitTest::IsPointerOverUI(screenPoint); }

const PointerEventData* EventSystem::pointer(int pointerId) const {
    if (pointerId == PointerEventData::kMousePointer) return &mouse_;
    for (const Finger& f : fingers_) {
        // A lifted finger's data stays in its slot until the slot is taken again, so the id alone
        // would match a finger that is gone.
        if (f.inUse && f.data.pointerId == pointerId) return &f.data;
    }
    return nullptr;
}

// A handle that was set and whose object has died differs from one never set: NavigationOrder
// yields no controls for the first and those of every canvas for the second.
void EventSystem::SetNavigationRoot(Transform* root) {
    if (root != nullptr) {
        navigationRoot_ = &root->gameObject();
    } else {
        navigationRoot_.reset();
    }
}

void EventSystem::SetSelected(GameObject* object) {
    GameObject* old = selected_.get();
    if (old == object) return;
    // Stored before the callbacks run, so a nested SetSelected from OnDeselect starts from the new
    // state. focusShown_ is not touched here; Press and Navigate set it before they call.
    selected_ = object;
    if (old != nullptr) Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    // A deselect handler may have moved focus itself; then that choice stands.
    if (object != nullptr && selected_.get() == object) Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::DestroySoon(GameObject* object) {
    if (object == nullptr || object->destroyed()) return;
    object->SetActive(false);
    destroySoon_.emplace_back(object);
}

void EventSystem::BeginFrame() {
    if (const Engine* engine = Engine::TryCurrent(); engine == nullptr || engine->serial() != boundSerial_) return;
    for (const Handle<GameObject>& h : destroySoon_) {
        if (GameObject* g = h.get()) Destroy(g);
    }
    destroySoon_.clear();
    Canvas::UpdateLayouts();
    const std::vector<Touch>& touches = Input::touches();
    // While any touch is reported, neither the mouse buttons nor the wheel are routed.
    if (!touches.empty()) {
        touchDrivesMouse_ = true;
        lastTouchPosition_ = touches.front().position;
        for (Finger& f : fingers_) f.seen = false;
        for (const Touch& t : touches) {
            Finger* slot = nullptr;
            for (Finger& f : fingers_) {
                if (f.inUse && f.data.pointerId == t.fingerId) slot = &f;
            }
            if (slot == nullptr && t.phase != Touch::Phase::Began) continue;  // a finger from before the UI came up
            if (slot == nullptr) {
                for (Finger& f : fingers_) {
                    if (!f.inUse && slot == nullptr) slot = &f;
                }
                if (slot == nullptr) continue;  // more fingers than the UI follows
                slot->inUse = true;
                slot->data = {};
                slot->data.pointerId = t.fingerId;
                slot->data.position = t.position;
            }
            slot->seen = true;
            const bool ended = t.phase == Touch::Phase::Ended;
            ProcessPointer(slot->data, t.position, t.phase == Touch::Phase::Began, ended, false);
            if (ended) slot->inUse = false;
        }
        for (Finger& f : fingers_) {
            // A finger that vanished without an Ended phase would stay pressed for good;
            // cancelling gives its objects their up, end-drag and exit events but no click.
            if (f.inUse && !f.seen) {
                CancelPointer(f.data, f.hovered);
                f.inUse = false;
            }
        }
    } else {
        for (Finger& f : fingers_) {
            if (f.inUse) {
                CancelPointer(f.data, f.hovered);
                f.inUse = false;
            }
        }
        const Vector2 at = Input::mousePosition();
        const bool down = Input::GetMouseButtonDown(0);
        const bool up = Input::GetMouseButtonUp(0);
        // After a tap the mouse rests where the finger lifted; it is the real mouse again once it
        // moves or clicks, and only then may it hover.
        const Vector2 wheel = Input::mouseScrollDelta();
        if (touchDrivesMouse_ && (at != lastTouchPosition_ || down || wheel != Vector2{})) touchDrivesMouse_ = false;
        if (!touchDrivesMouse_) ProcessPointer(mouse_, at, down, up, true);
        if (wheel != Vector2{}) {
            mouse_.scrollDelta = wheel;
            // Any wheel movement ends touchDrivesMouse_ above, so ProcessPointer has run this
            // frame and pointerCurrent is up to date. scrollDelta is filled only around the call,
            // so other events read zero.
            GameObject* target = HandlerOf<IScrollHandler>(mouse_.pointerCurrent.get());
            Execute<IScrollHandler>(target, [this](IScrollHandler& h) { h.OnScroll(mouse_); });
            mouse_.scrollDelta = {};
        }
    }
    ProcessNavigation();
    // Read again, because navigation may just have moved the focus; the newly focused object gets
    // its update in this same frame.
    if (GameObject* s = selected_.get())
        Execute<IUpdateSelectedHandler>(s, [](IUpdateSelectedHandler& h) { h.OnUpdateSelected(); });
}

// `hovers` is true for the mouse, which hovers without a button held, and false for a finger,
// which hovers only while it touches. `p` must be mouse_ or the data of a slot in fingers_, as its
// address picks the hover list.
void EventSystem::ProcessPointer(PointerEventData& p, Vector2 position, bool pressed, bool released, bool hovers) {
    std::vector<Handle<GameObject>>& hovered = &p == &mouse_ ? mouseHovered_ : [&]() -> std::vector<Handle<GameObject>>& {
        for (Finger& f : fingers_) {
            if (&f.data == &p) return f.hovered;
        }
        return mouseHovered_;
    }();
    p.used = false;
    // A press starts with no movement, so a jump to the pressed spot is not taken for a drag.
    p.delta = pressed ? Vector2{} : position - p.position;
    p.position = position;
    GameObject* current = UnderPointer(position);
    p.pointerCurrent = current;
    if (hovers || p.pressed || pressed) UpdateHover(p, current, hovered);
    if (pressed) Press(p, current);
    if (p.pressed) Drag(p, current);  // the release frame's last move counts too
    // Separate tests rather than else branches: a button that goes down and up within one frame
    // still gets both. A release whose press was never routed is ignored.
    if (released && p.pressed) Release(p, current);
    if (released && !hovers) UpdateHover(p, nullptr, hovered);
}

// Hover covers the object and all its ancestors. Moving from a label in one button to another
// button of the same panel exits the label and the first button and enters the second; the panel,
// in both chains, hears nothing. Exits go before enters, and a null `current` exits everything.
void EventSystem::UpdateHover(PointerEventData& p, GameObject* current, std::vector<Handle<GameObject>>& hovered) {
    chain_.clear();
    for (GameObject* g = current; g != nullptr;) {
        chain_.emplace_back(g);
        Transform* parent = g->transform().parent();
        g = parent != nullptr ? &parent->gameObject() : nullptr;
    }
    for (const Handle<GameObject>& h : hovered) {
        GameObject* g = h.get();
        if (g != nullptr && !Contains(chain_, g))
            Execute<IPointerExitHandler>(g, [&p](IPointerExitHandler& x) { x.OnPointerExit(p); });
    }
    for (const Handle<GameObject>& h : chain_) {
        GameObject* g = h.get();
        if (g != nullptr && !Contains(hovered, g))
            Execute<IPointerEnterHandler>(g, [&p](IPointerEnterHandler& x) { x.OnPointerEnter(p); });
    }
    hovered = chain_;
}

void EventSystem::Press(PointerEventData& p, GameObject* current) {
    p.pressed = true;
    p.dragging = false;
    p.eligibleForClick = true;
    p.useDragThreshold = true;
    p.pressPosition = p.position;
    GameObject* down = HandlerOf<IPointerDownHandler>(current);
    Execute<IPointerDownHandler>(down, [&p](IPointerDownHandler& h) { h.OnPointerDown(p); });
    // A down handler takes the press ahead of a click handler further up. If its object has no
    // click handler, the parent gets no click either, because Release wants the click target to
    // equal pointerPress.
    GameObject* press = down != nullptr ? down : HandlerOf<IPointerClickHandler>(current);
    const double now = Time::unscaledTime();
    p.clickCount = press != nullptr && p.pointerPress.get() == press && now - p.clickTime < kDoubleClickSeconds ? p.clickCount + 1
                                                                                                                : 1;
    p.clickTime = now;
    p.pointerPress = press;
    // Searched from the object under the pointer, not from `press`, so a scroll view around a
    // button can claim the drag.
    GameObject* drag = HandlerOf<IDragHandler>(current);
    p.pointerDrag = drag;
    // Must come after useDragThreshold is set to true above, or a handler's choice to clear it
    // would be lost.
    Execute<IInitializePotentialDragHandler>(drag, [&p](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p); });
    // Pressing a control focuses it; pressing anything else (a disabled control too) lets go of
    // the focus.
    GameObject* focus = HandlerOf<ISelectHandler>(current);
    const Selectable* control = focus != nullptr ? focus->GetComponent<Selectable>() : nullptr;
    focusShown_ = false;
    // An object with a select handler but no Selectable may take focus as well.
    SetSelected(control == nullptr || control->IsInteractable() ? focus : nullptr);
}

void EventSystem::Drag(PointerEventData& p, GameObject* current) {
    GameObject* press = p.pointerPress.get();
    // Sliding off what was pressed takes the click back, even if the finger returns.
    if (p.eligibleForClick && (press == nullptr || !IsUnder(current, press))) p.eligibleForClick = false;
    GameObject* drag = p.pointerDrag.get();
    if (!Live(drag)) return;
    if (!p.dragging) {
        const float moved = (p.position - p.pressPosition).sqrMagnitude();
        // Squares are compared to avoid a root: with a threshold of 10, a move of (6, 8) gives
        // 100, which is not below 100, so the drag starts.
        if (p.useDragThreshold && moved < dragThreshold_ * dragThreshold_) return;
        if (!p.useDragThreshold && p.delta == Vector2{}) return;
        p.dragging = true;
        Execute<IBeginDragHandler>(drag, [&p](IBeginDragHandler& h) { h.OnBeginDrag(p); });
        if (press != nullptr && press != drag) {
            // The drag belongs to something else (a scroll view under a button): the button
            // lets go and will not click.
            Execute<IPointerUpHandler>(press, [&p](IPointerUpHandler& h) { h.OnPointerUp(p); });
            p.eligibleForClick = false;
            // Cleared so that Release does not send this object a second OnPointerUp.
            p.pointerPress.reset();
        }
    }
    // pointerDrag is read again since OnBeginDrag may have changed it. The delta is this frame's
    // move only; travel before the threshold shows only against pressPosition.
    if (p.dragging && p.delta != Vector2{}) Execute<IDragHandler>(p.pointerDrag.get(), [&p](IDragHandler& h) { h.OnDrag(p); });
}

void EventSystem::Release(PointerEventData& p, GameObject* current) {
    GameObject* press = p.pointerPress.get();
    Execute<IPointerUpHandler>(press, [&p](IPointerUpHandler& h) { h.OnPointerUp(p); });
    if (press != nullptr && p.eligibleForClick && HandlerOf<IPointerClickHandler>(current) == press) {
        Execute<IPointerClickHandler>(press, [&p](IPointerClickHandler& h) { h.OnPointerClick(p); });
    }
    if (p.dragging) Execute<IEndDragHandler>(p.pointerDrag.get(), [&p](IEndDragHandler& h) { h.OnEndDrag(p); });
    // Cleared last, so the up, click and end-drag handlers can still read what was pressed and
    // dragged.
    p.pressed = false;
    p.dragging = false;
    p.eligibleForClick = false;
    p.pointerPress.reset();
    p.pointerDrag.reset();
}

void EventSystem::CancelPointer(PointerEventData& p, std::vector<Handle<GameObject>>& hovered) {
    if (p.pressed) {
        p.eligibleForClick = false;
        Release(p, nullptr);
    }
    UpdateHover(p, nullptr, hovered);
}

void EventSystem::NavigationOrder(std::vector<Selectable*>& out) const {
    out.clear();
    GameObject* root = navigationRoot_.get();
    if (navigationRoot_.wasSet() && root == nullptr) return;  // the screen is gone: nothing to focus
    for (Selectable* s : Selectable::all()) {
        if (!s->IsInteractable() || !s->navigable() || s->gameObject().destroyed()) continue;
        if (root != nullptr && !IsUnder(&s->gameObject(), root)) continue;
        if (s->rectTransform() == nullptr) continue;
        out.push_back(s);
    }
    // Reading order: rows by their top edge (to the pixel), then left to right.
    std::stable_sort(out.begin(), out.end(), [](Selectable* a, Selectable* b) {
        const Rect ra = a->rectTransform()->worldRect();
        const Rect rb = b->rectTransform()->worldRect();
        // Tops of 700.4 and 699.8 both round to 700 and share a row. Rounding, unlike a tolerance
        // test, keeps the ordering transitive, as the sort requires.
        const float ta = std::round(ra.yMax());
        const float tb = std::round(rb.yMax());
        if (ta != tb) return ta > tb;
        return ra.x < rb.x;
    });
}

void EventSystem::Navigate(int step) {
    NavigationOrder(order_);
    if (order_.empty()) return;
    GameObject* current = selected_.get();
    const auto it = std::find_if(order_.begin(), order_.end(), [current](Selectable* s) { return &s->gameObject() == current; });
    const int n = static_cast<int>(order_.size());
    int next = 0;
    if (it == order_.end()) {
        next = step > 0 ? 0 : n - 1;
    } else {
        // The remainder of a negative number is negative in C++, hence the added n: from index 0
        // of 5 with step -1, (-1 + 5) % 5 gives 4, the last control.
        next = ((static_cast<int>(it - order_.begin()) + step) % n + n) % n;
    }
    focusShown_ = true;
    SetSelected(&order_[static_cast<std::size_t>(next)]->gameObject());
}

void EventSystem::ProcessNavigation() {
    GameObject* sel = selected_.get();
    if (sel != nullptr && !Live(sel)) {
        // Dropped without OnDeselect, which Execute would not deliver to an object that is not
        // live.
        selected_.reset();
        sel = nullptr;
    }
    const Selectable* control = sel != nullptr ? sel->GetComponent<Selectable>() : nullptr;
    // A control that captures the keyboard holds back submit, arrows and the pad, but Tab still
    // leaves it.
    const bool captured = control != nullptr && control->capturesKeyboard();
    const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    if (Input::GetKeyDown(KeyCode::Tab)) {
        Navigate(shift ? -1 : 1);
        return;
    }
    bool submit = !captured && (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space));
    struct Key {
        KeyCode key;
        Gamepad::Button pad;
        MoveDirection direction;
    };
    static constexpr Key kMoves[] = {
        {KeyCode::LeftArrow, Gamepad::Button::DpadLeft, MoveDirection::Left},
        {KeyCode::UpArrow, Gamepad::Button::DpadUp, MoveDirection::Up},
        {KeyCode::RightArrow, Gamepad::Button::DpadRight, MoveDirection::Right},
        {KeyCode::DownArrow, Gamepad::Button::DpadDown, MoveDirection::Down},
    };
    // At most one action per frame: Tab wins over a move, a move over submit, and among moves the
    // first in the table.
    for (const Key& k : kMoves) {
        bool pressed = !captured && Input::GetKeyDown(k.key);
        for (int pad = 0; !captured && pad < InputSystem::kMaxGamepads && !pressed; ++pad)
            pressed = Input::GetGamepadButtonDown(pad, k.pad);
        if (!pressed) continue;
        bool used = false;
        // OnMove stands left of the `||` so that every handler is called even after one has used
        // the move.
        if (sel != nullptr) Execute<IMoveHandler>(sel, [&](IMoveHandler& h) { used = h.OnMove(k.direction) || used; });
        // Focus moves along one line in reading order, so Right and Down both mean next, Left and
        // Up previous.
        if (!used) Navigate(k.direction == MoveDirection::Right || k.direction == MoveDirection::Down ? 1 : -1);
        return;
    }
    for (int pad = 0; !captured && pad < InputSystem::kMaxGamepads && !submit; ++pad)
        submit = Input::GetGamepadButtonDown(pad, Gamepad::Button::A);
    if (submit && sel != nullptr) Execute<ISubmitHandler>(sel, [](ISubmitHandler& h) { h.OnSubmit(); });
}

}  // namespace bs
