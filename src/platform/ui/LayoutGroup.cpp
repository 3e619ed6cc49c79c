/*
 * Lays out trees of UI objects in two walks driven by LayoutTree. The first goes from the leaves
 * up: each group adds up its children's minimum, preferred and flexible sizes and stores the
 * totals, and each fitter sizes its own rectangle from them. The second goes from the root down:
 * fitters resize again, then groups turn the stored totals and their real rectangle into positions
 * and sizes for their children. A separate process-wide list of enabled groups and fitters, kept
 * by OnEnable and OnDisable, lets trees without a controller skip both walks.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <cmath>

namespace bs {
namespace {

float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAxis(Vector2& v, int axis, float f) { (axis == 0 ? v.x : v.y) = f; }

// A disabled element counts as none at all, so its overrides and its ignoreLayout flag stop
// applying. GroupOf treats a disabled group the same way, which keeps its old totals from being
// read.
const LayoutElement* ElementOf(const GameObject& g) {
    const auto* e = g.GetComponent<LayoutElement>();
    return e != nullptr && e->isActiveAndEnabled() ? e : nullptr;
}

const HorizontalOrVerticalLayoutGroup* GroupOf(const GameObject& g) {
    const auto* group = g.GetComponent<HorizontalOrVerticalLayoutGroup>();
    return group != nullptr && group->isActiveAndEnabled() ? group : nullptr;
}

// A child without a LayoutElement takes part. Inactive children and plain transforms do not, so
// they take up neither size nor spacing.
bool InLayout(const Transform& t) {
    const GameObject& g = t.gameObject();
    if (!g.activeInHierarchy() || !t.isRect()) return false;
    const LayoutElement* e = ElementOf(g);
    return e == nullptr || !e->ignoreLayout;
}

template <class F>
void ForEachLaidOutChild(const Transform& parent, F&& f) {
    // InLayout has checked isRect(), which is what makes the cast to RectTransform valid.
    // Measuring and placing both come through here, so they see the same children in the same
    // order.
    for (Transform* child : parent.children()) {
        if (InLayout(*child)) f(static_cast<RectTransform&>(*child));
    }
}

}  // namespace

// --- LayoutUtility -------------------------------------------------------------------------------

namespace {

/// The groups and fitters switched on, so the layout pass visits only the trees that hold one.
std::vector<const Component*>& ActiveControllers() {
    static std::vector<const Component*> all = [] {
        std::vector<const Component*> v;
        v.reserve(64);  // a screen's worth, so switching panels on and off allocates nothing
        return v;
    }();
    return all;
}

void Activate(const Component* c) { ActiveControllers().push_back(c); }

void Deactivate(const Component* c) {
    auto& all = ActiveControllers();
    // Removes every entry for c and does nothing when there is none.
    all.erase(std::remove(all.begin(), all.end(), c), all.end());
}

}  // namespace

int LayoutUtility::activeControllers() { return static_cast<int>(ActiveControllers().size()); }

bool LayoutUtility::HasActiveControllerUnder(const Transform& root) {
    for (const Component* c : ActiveControllers()) {
        // Climbs from each controller towards the root instead of searching the tree, so the cost
        // depends on the number of controllers and their depth. The climb starts at the
        // controller's own transform, so one sitting on root itself counts.
        for (const Transform* t = &c->transform(); t != nullptr; t = t->parent()) {
            if (t == &root) return true;
        }
    }
    return false;
}

void HorizontalOrVerticalLayoutGroup::OnEnable() { Activate(this); }
void HorizontalOrVerticalLayoutGroup::OnDisable() { Deactivate(this); }
void ContentSizeFitter::OnEnable() { Activate(this); }
void ContentSizeFitter::OnDisable() { Deactivate(this); }

namespace {

struct AxisSizes {
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f;
};

/// The three sizes at once: a group asks all of them of every child on both passes, and looking
/// the element and the group up once serves all three.
AxisSizes SizesOf(const RectTransform& rt, int axis) {
    const GameObject& g = rt.gameObject();
    const LayoutElement* e = ElementOf(g);
    const auto* group = GroupOf(g);
    AxisSizes s;
    // An absent element yields -1, the same as an unset value, so both fall through to the group.
    // An explicit 0 is a real override and wins.
    const float elementMin = e != nullptr ? (axis == 0 ? e->minWidth : e->minHeight) : -1.0f;
    s.min = elementMin >= 0.0f ? elementMin : group != nullptr ? group->minSize(axis) : 0.0f;
    const float elementPreferred = e != nullptr ? (axis == 0 ? e->preferredWidth : e->preferredHeight) : -1.0f;
    if (elementPreferred >= 0.0f) {
        // Preferred never drops below the minimum: an element with minWidth 80 and preferredWidth
        // 50 gives 80. The groups' shrinking step relies on this order.
        s.preferred = std::max(elementPreferred, s.min);
    } else {
        s.preferred = s.min;
        if (group != nullptr) s.preferred = std::max(s.preferred, group->preferredSize(axis));
        // Graphics are asked only when no element sets a preferred size. The largest of the
        // minimum, the group's total and the enabled graphics then wins.
        const auto graphics = g.ComponentsOf<Graphic>();
        for (std::size_t i = 0; i < graphics.size(); ++i) {
            const Graphic* graphic = graphics[i];
            if (graphic->isActiveAndEnabled()) s.preferred = std::max(s.preferred, Axis(graphic->preferredSize(), axis));
        }
    }
    const float elementFlexible = e != nullptr ? (axis == 0 ? e->flexibleWidth : e->flexibleHeight) : -1.0f;
    s.flexible = elementFlexible >= 0.0f ? elementFlexible : group != nullptr ? group->flexibleSize(axis) : 0.0f;
    return s;
}

}  // namespace

float LayoutUtility::MinSize(const RectTransform& rt, int axis) { return SizesOf(rt, axis).min; }

float LayoutUtility::PreferredSize(const RectTransform& rt, int axis) { return SizesOf(rt, axis).preferred; }

float LayoutUtility::FlexibleSize(const RectTransform& rt, int axis) { return SizesOf(rt, axis).flexible; }

void LayoutUtility::SetSizeWithCurrentAnchors(RectTransform& rt, int axis, float size) {
    const RectTransform* parent = rt.parentRect();
    // The span is what the anchors alone already provide. With a parent 400 wide, anchors at 0.25
    // and 0.75 and a wanted size of 300, the span is 200 and the size delta becomes 100. Without a
    // UI parent the span is 0 and the delta is the whole size.
    const float span = parent != nullptr
                           ? Axis(parent->rect().size(), axis) * (Axis(rt.anchorMax(), axis) - Axis(rt.anchorMin(), axis))
                           : 0.0f;
    Vector2 delta = rt.sizeDelta();
    const float want = size - span;
    if (Axis(delta, axis) == want) return;  // untouched rectangles keep their children still
    SetAxis(delta, axis, want);
    rt.SetSizeDelta(delta);
}

namespace {

/// Calls f on every switched-on T of the object, in list order.
template <class T, class F>
void ForEachLive(const GameObject& g, F&& f) {
    const auto all = g.ComponentsOf<T>();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i]->isActiveAndEnabled()) f(*all[i]);
    }
}

void MeasureBottomUp(Transform& t) {
    if (!t.gameObject().activeInHierarchy()) return;
    // Children come first because a group's totals are built from the totals its child groups have
    // just stored. An inactive object is skipped with everything below it.
    for (Transform* child : t.children()) MeasureBottomUp(*child);
    ForEachLive<HorizontalOrVerticalLayoutGroup>(t.gameObject(), [](auto& group) { group.CalculateLayout(); });
    // Sized here too, so an enclosing group that leaves child sizes alone reads the fitted one.
    ForEachLive<ContentSizeFitter>(t.gameObject(), [](auto& fitter) { fitter.SetLayout(); });
}

void PlaceTopDown(Transform& t) {
    if (!t.gameObject().activeInHierarchy()) return;
    // The fitter must run before the group on the same object, since the group places its children
    // inside the rectangle the fitter sets. Children follow last, because their own groups need
    // the sizes given to them here.
    ForEachLive<ContentSizeFitter>(t.gameObject(), [](auto& fitter) { fitter.SetLayout(); });
    ForEachLive<HorizontalOrVerticalLayoutGroup>(t.gameObject(), [](auto& group) { group.SetLayout(); });
    for (Transform* child : t.children()) PlaceTopDown(*child);
}

}  // namespace

void LayoutUtility::LayoutTree(Transform& root) {
    if (!HasActiveControllerUnder(root)) return;
    // Measuring has to finish for the whole tree before placement starts: SetLayout reads totals
    // that CalculateLayout stores.
    MeasureBottomUp(root);
    PlaceTopDown(root);
}

// --- groups --------------------------------------------------------------------------------------

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, int axis, float& min, float& preferred,
                                                 float& flexible) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    // An uncontrolled child reports its size delta as both minimum and preferred, so it cannot
    // shrink. That delta equals its real size once PlaceChild has brought its anchors together on
    // this axis.
    if (!control) {
        min = Axis(child.sizeDelta(), axis);
        preferred = min;
        flexible = 0.0f;
    } else {
        const AxisSizes sizes = SizesOf(child, axis);
        min = sizes.min;
        preferred = sizes.preferred;
        flexible = sizes.flexible;
    }
    // Force-expand is a floor, not a replacement: a controlled child with flexible 3 keeps 3,
    // while one with 0 is raised to 1.
    if (expand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayout() {
    CalcAlongAxis(0);
    CalcAlongAxis(1);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) {
    const float pad = PaddingOf(axis);
    float totalMin = pad;
    float totalPreferred = pad;
    float totalFlexible = 0.0f;
    // True when the axis runs across the line: width for a column, height for a row. Sizes then
    // combine by maximum instead of by sum.
    const bool across = vertical_ != (axis == 1);
    int count = 0;
    ForEachLaidOutChild(transform(), [&](RectTransform& child) {
        float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
        ChildSizes(child, axis, min, preferred, flexible);
        if (across) {
            totalMin = std::max(min + pad, totalMin);
            totalPreferred = std::max(preferred + pad, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
        ++count;
    });
    // The loop adds spacing after each child, so one is taken back. A row with padding 10 and 10,
    // spacing 5 and children of 100, 50 and 30 comes to 215, then 210. An empty group keeps just
    // its padding.
    if (!across && count > 0) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    min_[axis] = totalMin;
    preferred_[axis] = std::max(totalMin, totalPreferred);
    flexible_[axis] = totalFlexible;
}

float HorizontalOrVerticalLayoutGroup::Alignment(int axis) const {
    // Relies on ChildAlignment listing its values in rows of three. MiddleRight is 5, so 5 % 3 = 2
    // gives 1.0 across and 5 / 3 = 1 gives 0.5 down. Reordering the enum would break this.
    const int a = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float HorizontalOrVerticalLayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
    const auto* rt = dynamic_cast<const RectTransform*>(&transform());
    const float available = rt != nullptr ? Axis(rt->rect().size(), axis) : 0.0f;
    // In a rectangle 300 wide with padding 10 and 10, content of 200 leaves 80 spare, so centring
    // starts it at 10 + 40 = 50. When content is too big the surplus is negative, and a centred
    // child sticks out evenly past both sides of the padded area.
    const float surplus = available - (requiredWithoutPadding + PaddingOf(axis));
    return (axis == 0 ? padding.left : padding.top) + surplus * Alignment(axis);
}

namespace {

/// Puts a child at `pos` from the parent's top-left edge along an axis (x rightward, y downward),
/// with `size` when the group controls it.
void PlaceChild(RectTransform& child, int axis, float pos, const float* size) {
    Vector2 lo = child.anchorMin();
    Vector2 hi = child.anchorMax();
    // Both anchors go to the parent's left edge for x or top edge for y, so the size delta becomes
    // the size itself and the anchored position is measured from that edge.
    SetAxis(lo, axis, axis == 0 ? 0.0f : 1.0f);
    SetAxis(hi, axis, axis == 0 ? 0.0f : 1.0f);
    // Writes are skipped when nothing changes, because each setter makes every kept rect() stale
    // and may visit the children.
    if (lo != child.anchorMin()) child.SetAnchorMin(lo);
    if (hi != child.anchorMax()) child.SetAnchorMax(hi);
    Vector2 delta = child.sizeDelta();
    if (size != nullptr && Axis(delta, axis) != *size) {
        SetAxis(delta, axis, *size);
        child.SetSizeDelta(delta);
    }
    // Read after the size was written, since the pivot's place depends on the new size.
    const float s = Axis(child.sizeDelta(), axis);
    const float pivot = Axis(child.pivot(), axis);
    Vector3 p = child.anchoredPosition();
    // Converts an edge position to a pivot position. With pos 20, size 40 and pivot 0.5, x becomes
    // 40 and y becomes -40, negative because canvas y points up.
    const float want = axis == 0 ? pos + s * pivot : -pos - s * (1.0f - pivot);
    float& slot = axis == 0 ? p.x : p.y;
    if (slot != want) {
        slot = want;
        child.SetAnchoredPosition(p);
    }
}

}  // namespace

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    SetChildrenAlongAxis(0);
    SetChildrenAlongAxis(1);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    const auto* rt = dynamic_cast<const RectTransform*>(&transform());
    if (rt == nullptr) return;
    const float size = Axis(rt->rect().size(), axis);
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const float align = Alignment(axis);
    const bool across = vertical_ != (axis == 1);
    if (across) {
        const float inner = size - PaddingOf(axis);
        ForEachLaidOutChild(transform(), [&](RectTransform& child) {
            float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
            ChildSizes(child, axis, min, preferred, flexible);
            // The child gets the inner size within its limits. With size 200, padding 10 and 10,
            // minimum 50 and preferred 120, the result is 120, or 180 if flexible. The inner max
            // calls keep the upper bound from falling below min, which std::clamp requires.
            const float required = std::clamp(inner, min, flexible > 0.0f ? std::max(min, size) : std::max(min, preferred));
            const float start = StartOffset(axis, required);
            if (control) {
                PlaceChild(child, axis, start, &required);
            } else {
                // The child keeps its size and is aligned inside the slot it would have filled:
                // 100 in a slot of 180, centred, moves 40 further in.
                PlaceChild(child, axis, start + (required - Axis(child.sizeDelta(), axis)) * align, nullptr);
            }
        });
        return;
    }
    float pos = axis == 0 ? padding.left : padding.top;
    float flexMultiplier = 0.0f;
    const float surplus = size - preferred_[axis];
    if (surplus > 0.0f) {
        if (flexible_[axis] == 0.0f) {
            // StartOffset adds the padding itself, so it is taken out of the stored total here.
            pos = StartOffset(axis, preferred_[axis] - PaddingOf(axis));
        } else {
            // Spare space per unit of flexibility: a size of 400 against a preferred 300 with
            // flexible 1 and 3 gives 25 a unit, so 25 and 75 extra.
            flexMultiplier = surplus / flexible_[axis];
        }
    }
    float minMaxLerp = 0.0f;
    // How far children get from minimum to preferred: minimum 100, preferred 300 and size 250 give
    // 0.75. Below the minimum it stays 0 and the line overflows at its end. The test avoids
    // dividing by zero when the totals are equal.
    if (min_[axis] != preferred_[axis])
        minMaxLerp = std::clamp((size - min_[axis]) / (preferred_[axis] - min_[axis]), 0.0f, 1.0f);
    ForEachLaidOutChild(transform(), [&](RectTransform& child) {
        float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
        ChildSizes(child, axis, min, preferred, flexible);
        float childSize = min + (preferred - min) * minMaxLerp;
        childSize += flexible * flexMultiplier;
        if (control) {
            PlaceChild(child, axis, pos, &childSize);
        } else {
            PlaceChild(child, axis, pos + (childSize - Axis(child.sizeDelta(), axis)) * align, nullptr);
        }
        // Advances by the slot, not by the child's own size, so uncontrolled children still spread
        // out under force-expand.
        pos += childSize + spacing;
    });
}

void ContentSizeFitter::SetLayout() {
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    if (rt == nullptr) return;
    // The order matches the axis numbers, 0 for width and 1 for height.
    const FitMode modes[2] = {horizontalFit, verticalFit};
    for (int axis = 0; axis < 2; ++axis) {
        if (modes[axis] == FitMode::Unconstrained) continue;
        const float size = modes[axis] == FitMode::MinSize ? LayoutUtility::MinSize(*rt, axis)
                                                           : LayoutUtility::PreferredSize(*rt, axis);
        LayoutUtility::SetSizeWithCurrentAnchors(*rt, axis, size);
    }
}

}  // namespace bs
