#include "platform/ui/Dropdown.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace bs {
namespace {

/// Canvas units kept free between a long list and the screen's edge.
constexpr float kScreenMargin = 24.0f;

RectTransform& RectIn(GameObject* g) { return static_cast<RectTransform&>(g->transform()); }

/// The outermost canvas above `t`: the list is drawn on top of everything it holds.
Canvas* RootCanvas(Transform& t) {
    Canvas* found = nullptr;
    for (Transform* p = &t; p != nullptr; p = p->parent()) {
        if (Canvas* c = p->gameObject().GetComponent<Canvas>()) found = c;
    }
    return found;
}

}  // namespace

void Dropdown::SetOptions(std::vector<std::string> options) {
    options_ = std::move(options);
    // With no choice yet (-1) the first option is taken and listeners hear it. An index past the
    // end of a shorter list drops to its last entry: 5 with 3 options becomes 2.
    Set(value_ < 0 ? 0 : value_, true);
}

void Dropdown::SetValue(int index) { Set(index, true); }
void Dropdown::SetValueWithoutNotify(int index) { Set(index, false); }

void Dropdown::Set(int index, bool notify) {
    const int clamped = options_.empty() ? -1 : std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
    const bool changed = clamped != value_;
    value_ = clamped;
    // Refreshed even when the index is unchanged, since SetOptions may have put another text at
    // it.
    RefreshShownValue();
    if (changed && notify) onValueChanged_.Invoke(value_);
}

void Dropdown::SetCaptionText(TextLabel* caption) {
    caption_ = caption;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (TextLabel* c = caption_.get()) c->SetText(value_ >= 0 ? options_[static_cast<std::size_t>(value_)] : "");
}

void Dropdown::OnPointerClick(PointerEventData&) { OnSubmit(); }

void Dropdown::OnSubmit() {
    if (!IsInteractable()) return;
    if (isExpanded()) {
        Hide();
    } else {
        Show();
    }
}

void Dropdown::OnDisable() {
    Hide();
    Selectable::OnDisable();
}

void Dropdown::Show() {
    if (isExpanded() || options_.empty()) return;
    RectTransform* own = rectTransform();
    Canvas* canvas = RootCanvas(transform());
    if (own == nullptr || canvas == nullptr || canvas->rectTransform() == nullptr) return;
    RectTransform& canvasRect = *canvas->rectTransform();
    Scene& scene = gameObject().scene();
    Handle<Dropdown> self = this;

    // The blocker covers the whole canvas: a press beside the list closes it and does nothing else.
    GameObject* blocker = scene.CreateObject<RectTransform>("Dropdown Blocker", &canvasRect);
    RectTransform& b = RectIn(blocker);
    b.SetAnchorMin({0, 0});
    b.SetAnchorMax({1, 1});
    b.SetSizeDelta({0, 0});
    b.SetAnchoredPosition({0, 0, 0});
    blocker->AddComponent<Image>()->SetColor(Color::clear());
    blocker->AddComponent<Button>()->onClick().AddListener([self] {
        if (Dropdown* d = self.get()) d->Hide();
    });
    blocker_ = blocker;

    const Rect r = own->rect();
    const float rows = static_cast<float>(options_.size());
    const Vector3 lossy = own->lossyScale();
    const Vector3 canvasScale = canvasRect.lossyScale();
    const float w = r.width * lossy.x / canvasScale.x;
    const float rowHeight = r.height * lossy.y / canvasScale.y;
    const float full = rowHeight * rows;
    // Below the drop-down when the whole list fits there, else above when it fits there, else on
    // the roomier side, as tall as that side allows and scrolled: every option stays on the screen.
    const Vector3 bottomLeft = canvasRect.InverseTransformPoint(own->TransformPoint({r.xMin(), r.yMin(), 0}));
    const Vector3 topLeft = canvasRect.InverseTransformPoint(own->TransformPoint({r.xMin(), r.yMax(), 0}));
    const Rect cr = canvasRect.rect();
    const float roomBelow = bottomLeft.y - cr.yMin() - kScreenMargin;
    const float roomAbove = cr.yMax() - topLeft.y - kScreenMargin;
    const bool below = full <= roomBelow || (full > roomAbove && roomBelow >= roomAbove);
    const float height = std::max(std::min(full, below ? roomBelow : roomAbove), std::min(full, rowHeight));

    GameObject* list = scene.CreateObject<RectTransform>("Dropdown List", &canvasRect);
    RectTransform& l = RectIn(list);
    l.SetAnchorMin({0.5f, 0.5f});
    l.SetAnchorMax({0.5f, 0.5f});
    l.SetSizeDelta({w, height});
    l.SetPivot({0.0f, below ? 1.0f : 0.0f});
    l.SetAnchoredPosition(below ? Vector3{bottomLeft.x, bottomLeft.y, 0} : Vector3{topLeft.x, topLeft.y, 0});
    list->AddComponent<Image>()->SetColor(itemColor);
    list->AddComponent<RectMask2D>();
    list_ = list;

    // The rows hang from the list's top and scroll inside it (drag, wheel, and focus moving).
    GameObject* rowsObject = scene.CreateObject<RectTransform>("Dropdown Rows", &l);
    RectTransform& content = RectIn(rowsObject);
    content.SetAnchorMin({0.0f, 1.0f});
    content.SetAnchorMax({1.0f, 1.0f});
    content.SetPivot({0.5f, 1.0f});
    content.SetSizeDelta({0.0f, full});
    content.SetAnchoredPosition({0, 0, 0});
    auto* column = rowsObject->AddComponent<VerticalLayoutGroup>();
    column->childForceExpandHeight = false;
    auto* scroll = list->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->scrollSensitivity = rowHeight;
    scroll->SetContent(&content);
    focusShown_.reset();

    GameObject* chosen = nullptr;
    for (std::size_t i = 0; i < options_.size(); ++i) {
        GameObject* item = scene.CreateObject<RectTransform>("Item", &content);
        RectIn(item).SetSizeDelta({w, rowHeight});
        auto* element = item->AddComponent<LayoutElement>();
        element->preferredHeight = rowHeight;
        item->AddComponent<Image>()->SetColor(static_cast<int>(i) == value_ ? chosenItemColor : itemColor);
        const int index = static_cast<int>(i);
        item->AddComponent<Button>()->onClick().AddListener([self, index] {
            Dropdown* d = self.get();
            if (d == nullptr) return;
            d->Hide();
            d->SetValue(index);
        });
        GameObject* text = scene.CreateObject<RectTransform>("Item Label", &item->transform());
        RectTransform& t = RectIn(text);
        t.SetAnchorMin({0, 0});
        t.SetAnchorMax({1, 1});
        t.SetSizeDelta({-16.0f, 0});
        t.SetAnchoredPosition({0, 0, 0});
        auto* label = text->AddComponent<TextLabel>(options_[i], itemFontSize);
        label->SetAlignment(TextLabel::Alignment::Left);
        label->SetColor(itemTextColor);
        label->SetRaycastTarget(false);
        if (index == value_) chosen = item;
    }
    // Focus goes to the list while it is open.
    EventSystem& events = EventSystem::Get();
    previousRoot_ = events.navigationRoot();
    hadRoot_ = previousRoot_.wasSet();
    events.SetNavigationRoot(&l);
    if (chosen != nullptr) events.SetSelected(chosen);
    KeepFocusInView();
}

void Dropdown::OnUpdate() {
    Selectable::OnUpdate();
    if (isExpanded()) KeepFocusInView();
}

void Dropdown::KeepFocusInView() {
    GameObject* list = list_.get();
    GameObject* focused = EventSystem::Get().selected();
    // Only when focus moves: a row the wheel or a finger scrolled away stays away until then.
    if (list == nullptr || focused == nullptr || focused == focusShown_.get()) return;
    auto* scroll = list->GetComponent<ScrollRect>();
    auto* row = dynamic_cast<RectTransform*>(&focused->transform());
    if (scroll == nullptr || row == nullptr || row->parent() != scroll->content()) return;
    Canvas::UpdateLayouts();
    scroll->ScrollIntoView(*row);
    focusShown_ = focused;
}

void Dropdown::Hide() {
    // wasSet also holds for a list whose object is already gone, so the navigation root is still
    // restored then.
    const bool wasOpen = list_.wasSet();
    // Going away with the list open (its screen closed under it): the engine is tearing this
    // object down and takes no new destructions now, so the list goes dark at once and is
    // destroyed at the start of the next frame.
    const bool tearingDown = gameObject().destroyed();
    for (GameObject* g : {list_.get(), blocker_.get()}) {
        if (g == nullptr) continue;
        if (tearingDown) {
            EventSystem::Get().DestroySoon(g);
        } else {
            Destroy(g);
        }
    }
    list_.reset();
    blocker_.reset();
    // OnDisable calls this with the list closed too; going on would clear a navigation root that
    // something else set.
    if (!wasOpen) return;
    EventSystem& events = EventSystem::Get();
    GameObject* root = previousRoot_.get();
    // If the earlier root went away in the meantime, null lets focus roam every canvas.
    events.SetNavigationRoot(hadRoot_ && root != nullptr ? &root->transform() : nullptr);
    previousRoot_.reset();
    if (isActiveAndEnabled()) events.SetSelected(&gameObject());
}

}  // namespace bs
