/*
 * Keeps a control's visual state and shows it as a tint on a graphic and a ring for focus.
 * Pointer, selection and interactable changes set flags and then call RefreshState, which derives
 * the state from them and either sets the tint at once or starts a fade that OnUpdate carries on.
 * Enabled controls also sit in one shared list, which OnEnable joins and OnDisable and the
 * destructor leave.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"

#include <algorithm>

namespace bs {
namespace {

std::vector<Selectable*>& Registry() {
    // Built on first use, so it is ready whenever the first control asks for it.
    static std::vector<Selectable*> all;
    return all;
}

void Unregister(Selectable* s) {
    auto& all = Registry();
    // Keeps the order of the rest, and does nothing for a control not in the list, so OnDisable
    // and the destructor may both call it.
    all.erase(std::remove(all.begin(), all.end(), s), all.end());
}

}  // namespace

Selectable::~Selectable() { Unregister(this); }

RectTransform* Selectable::rectTransform() const { return AsRect(transform()); }

// This is the live list: enabling or disabling a control while looping over it invalidates the
// loop's iterators.
const std::vector<Selectable*>& Selectable::all() { return Registry(); }

void Selectable::SetInteractable(bool interactable) {
    if (interactable_ == interactable) return;
    interactable_ = interactable;
    // A disabled control must not hold the focus. The flag is already changed here, so a refresh
    // set off by the deselection sees Disabled.
    if (!interactable_ && selected_ && EventSystem::Get().selected() == &gameObject()) EventSystem::Get().SetSelected(nullptr);
    RefreshState();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // The old graphic would otherwise keep the tint of the last state for good.
    if (Graphic* old = target_.get(); old != nullptr && old != graphic) old->SetTintColor(Color::white());
    target_ = graphic;
    // Stops OnCreate from putting the default graphic in place of this choice, even when the
    // choice is null.
    targetChosen_ = true;
    RefreshState(true);
}

void Selectable::SetColors(const ColorBlock& colors) {
    colors_ = colors;
    RefreshState(true);
}

// The order of the checks is the priority. A press that slides off the control no longer shows as
// Pressed, but does again if the pointer returns before the release.
Selectable::State Selectable::state() const {
    if (!interactable_) return State::Disabled;
    if (pointerDown_ && pointerInside_) return State::Pressed;
    if (pointerInside_) return State::Highlighted;
    if (selected_) return State::Selected;
    return State::Normal;
}

Color Selectable::TargetTint() const {
    switch (state()) {
        case State::Highlighted: return colors_.highlighted;
        case State::Pressed: return colors_.pressed;
        case State::Selected: return colors_.selected;
        case State::Disabled: return colors_.disabled;
        case State::Normal: break;
    }
    return colors_.normal;
}

void Selectable::RefreshState(bool instant) {
    Graphic* g = target_.get();
    if (g == nullptr) return;
    const Color to = TargetTint();
    // An inactive control can't count on OnUpdate to finish a fade, so it gets the final tint now.
    if (instant || colors_.fadeDuration <= 0.0f || !isActiveAndEnabled()) {
        g->SetTintColor(to);
        fading_ = false;
        fadeTo_ = to;
        return;
    }
    // Already fading to this tint, or resting on it: starting over would only stretch the fade.
    if (to == fadeTo_ && (fading_ || g->tintColor() == to)) return;
    // Starting from the tint on screen keeps an interrupted fade from jumping.
    fadeFrom_ = g->tintColor();
    fadeTo_ = to;
    fadeElapsed_ = 0.0f;
    fading_ = true;
}

void Selectable::OnUpdate() {
    if (!fading_) return;
    Graphic* g = target_.get();
    if (g == nullptr) {
        fading_ = false;
        return;
    }
    fadeElapsed_ += Time::unscaledDeltaTime();
    // A fade starts only with a duration above zero, and SetColors ends a running one on a live
    // target, so this doesn't divide by zero. With 0.1 s, 0.025 s elapsed gives t = 0.25.
    const float t = std::min(1.0f, fadeElapsed_ / colors_.fadeDuration);
    g->SetTintColor(Color::Lerp(fadeFrom_, fadeTo_, t));
    if (t >= 1.0f) fading_ = false;
}

void Selectable::OnCreate() {
    if (!targetChosen_) target_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    // The search keeps a control from being listed twice.
    if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
    RefreshState(true);
}

void Selectable::OnDisable() {
    Unregister(this);
    // A control switched off mid-press comes back at rest.
    pointerInside_ = false;
    pointerDown_ = false;
    RefreshState(true);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    RefreshState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    RefreshState();
}

void Selectable::OnPointerDown(PointerEventData&) {
    pointerDown_ = true;
    RefreshState();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    pointerDown_ = false;
    // A finger that lifts leaves nothing hovered; the mouse stays over the control.
    if (e.pointerId != PointerEventData::kMousePointer) pointerInside_ = false;
    RefreshState();
}

void Selectable::OnSelect() {
    selected_ = true;
    // Being selected isn't enough for a ring; EventSystem decides whether focus is to be seen.
    ShowFocusRing(EventSystem::Get().focusShown());
    RefreshState();
}

void Selectable::OnDeselect() {
    selected_ = false;
    ShowFocusRing(false);
    RefreshState();
}

// A hidden ring still exists in ring_ but counts as none here.
GameObject* Selectable::focusRing() const {
    GameObject* ring = ring_.get();
    return ring != nullptr && ring->activeSelf() ? ring : nullptr;
}

void Selectable::ShowFocusRing(bool show) {
    GameObject* ring = ring_.get();
    if (!show) {
        if (ring != nullptr) ring->SetActive(false);
        return;
    }
    // Built the first time it is needed, then only switched on and off.
    if (ring == nullptr) {
        RectTransform* own = rectTransform();
        if (own == nullptr || gameObject().destroyed()) return;
        // Four bars just outside the control's edge, over its face and its label; they take no
        // touch and no part in the control's layout.
        ring = gameObject().scene().CreateObject<RectTransform>("FocusRing", own);
        auto& r = static_cast<RectTransform&>(ring->transform());
        r.SetAnchorMin({0.0f, 0.0f});
        r.SetAnchorMax({1.0f, 1.0f});
        // The anchors stretch with the control, so this is the extra size: 2 * (6 + 6) = 24,
        // making a 200 by 60 control's ring 224 by 84.
        r.SetSizeDelta({2.0f * (kFocusRingGap + kFocusRingWidth), 2.0f * (kFocusRingGap + kFocusRingWidth)});
        r.SetAnchoredPosition({0.0f, 0.0f, 0.0f});
        ring->AddComponent<LayoutElement>()->ignoreLayout = true;
        struct Bar {
            Vector2 anchorMin, anchorMax, pivot, size;
        };
        const float w = kFocusRingWidth;
        // Top, bottom, left and right. Each bar stretches along its side, where its size of 0 adds
        // nothing, and its pivot on the outer edge makes its width grow inwards, leaving the gap
        // free.
        for (const Bar& bar : {Bar{{0, 1}, {1, 1}, {0.5f, 1}, {0, w}}, Bar{{0, 0}, {1, 0}, {0.5f, 0}, {0, w}},
                               Bar{{0, 0}, {0, 1}, {0, 0.5f}, {w, 0}}, Bar{{1, 0}, {1, 1}, {1, 0.5f}, {w, 0}}}) {
            GameObject* edge = gameObject().scene().CreateObject<RectTransform>("Edge", &r);
            auto& e = static_cast<RectTransform&>(edge->transform());
            e.SetAnchorMin(bar.anchorMin);
            e.SetAnchorMax(bar.anchorMax);
            e.SetPivot(bar.pivot);
            e.SetSizeDelta(bar.size);
            e.SetAnchoredPosition({0.0f, 0.0f, 0.0f});
            auto* image = edge->AddComponent<Image>();
            image->SetColor(kFocusRingColor);
            image->SetRaycastTarget(false);
        }
        ring_ = ring;
    }
    ring->SetActive(true);
    // Repeated on each showing, so children added since the last one don't cover the ring.
    ring->transform().SetAsLastSibling();
}

}  // namespace bs
