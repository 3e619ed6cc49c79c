/*
 * Builds the overlay layer that debug panels are hung on and moves panels between its slots.
 * OnCreate makes a canvas if no root was given, stretches the root over its parent and creates the
 * slots hidden. SetAnchorPosition then shows a slot when a panel enters it, hides the slots left
 * empty and asks the canvas for a new layout. The objects are kept by handle, so calls that come
 * during teardown find nothing and return.
 */
#include "debug/DebugController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "util/RectExtension.h"

namespace bs {
namespace {

/// The six slots, in AnchorType order: written once, read by the builder and the label aligner.
struct SlotDef {
    const char* name;
    void (*anchor)(RectTransform&);
    Vector2 pivot;
    TextLabel::Alignment textAlignment;
};
// Index() turns an AnchorType into a row of this table, so the rows must keep the enum's order.
// Each pivot matches its slot's anchor, which makes a slot grow inward as it is fitted to its
// panels: Bottom Right, with pivot (1, 0), grows left and up.
constexpr SlotDef kSlots[DebugController::kSlotCount] = {
    {"Top Left", &RectExtension::SetTopLeftAnchor, {0.0f, 1.0f}, TextLabel::Alignment::TopLeft},
    {"Top Center", &RectExtension::SetTopCenterAnchor, {0.5f, 1.0f}, TextLabel::Alignment::TopRight},
    {"Top Right", &RectExtension::SetTopRightAnchor, {1.0f, 1.0f}, TextLabel::Alignment::TopRight},
    {"Bottom Left", &RectExtension::SetBottomLeftAnchor, {0.0f, 0.0f}, TextLabel::Alignment::TopLeft},
    {"Bottom Center", &RectExtension::SetBottomCenterAnchor, {0.5f, 0.0f}, TextLabel::Alignment::TopLeft},
    {"Bottom Right", &RectExtension::SetBottomRightAnchor, {1.0f, 0.0f}, TextLabel::Alignment::TopRight},
};

/// Above the screens, their dimmed background and the dialogs.
constexpr int kDebugSortingOrder = 1000;

}  // namespace

// Swaps left and right within an edge, so two calls lead back to the start: TopLeft, TopRight,
// TopLeft. The centres leave the switch and come back unchanged.
DebugController::AnchorType DebugController::Opposite(AnchorType a) {
    switch (a) {
        case AnchorType::TopLeft: return AnchorType::TopRight;
        case AnchorType::TopRight: return AnchorType::TopLeft;
        case AnchorType::BottomLeft: return AnchorType::BottomRight;
        case AnchorType::BottomRight: return AnchorType::BottomLeft;
        case AnchorType::TopCenter:
        case AnchorType::BottomCenter: break;
    }
    return a;
}

void DebugController::OnCreate() {
    // Without the claim nothing is built: the slot handles stay empty and SetAnchorPosition
    // returns early.
    if (!ClaimInstance()) return;
    Scene& scene = gameObject().scene();
    if (debugGO == nullptr) {
        GameObject* canvasObject = scene.CreateObject<RectTransform>("Debug Canvas", &transform());
        auto* scaler = canvasObject->AddComponent<CanvasScaler>();
        scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution(referenceResolution);
        scaler->SetMatchWidthOrHeight(0.5f);
        canvasObject->AddComponent<Canvas>()->SetSortingOrder(kDebugSortingOrder);
        debugGO = scene.CreateObject<RectTransform>("Debug", &canvasObject->transform());
    }
    root_ = debugGO;
    // Searched for under this object rather than taken from the branch above, so that a debugGO
    // set beforehand is served too. If no canvas is found the handle stays empty and RequestLayout
    // does nothing.
    debugCanvas_ = gameObject().GetComponentInChildren<Canvas>(true);
    if (Canvas* canvas = debugCanvas_.get()) {
        canvas->SetWorldCamera(Camera::main());
        // Its slots change only when a panel moves or changes its text, and laying them out at
        // every pass was most of what the overlay cost a frame.
        canvas->SetLayoutOnRequest(true);
    }

    RectTransform* root = debugRect();
    if (root == nullptr) return;  // a root without a UI rectangle has nowhere to put slots
    RectExtension::SetStretchStretchAnchor(*root);
    root->SetPivot({0.5f, 0.5f});
    root->SetAnchoredPosition({0.0f, 0.0f, 0.0f});
    // With stretched anchors the size delta is the difference from the parent's size, so zero
    // fills the parent exactly.
    root->SetSizeDelta({0.0f, 0.0f});
    root->SetLocalScale({1.0f, 1.0f, 1.0f});

    for (int i = 0; i < kSlotCount; ++i) {
        const SlotDef& def = kSlots[i];
        GameObject* slot = scene.CreateObject<RectTransform>(def.name, root);
        auto& rect = static_cast<RectTransform&>(slot->transform());
        def.anchor(rect);
        rect.SetPivot(def.pivot);
        rect.SetAnchoredPosition({0.0f, 0.0f, 0.0f});
        auto* group = slot->AddComponent<VerticalLayoutGroup>();
        group->padding = Padding{2.0f, 2.0f, 2.0f, 2.0f};
        group->spacing = 1.0f;
        group->childAlignment = ChildAlignment::UpperLeft;
        group->childForceExpandWidth = true;
        group->childForceExpandHeight = true;
        auto* fitter = slot->AddComponent<ContentSizeFitter>();
        fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
        fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        auto* image = slot->AddComponent<Image>();
        image->SetColor({0.0f, 0.0f, 0.0f, backgroundAlpha});
        // The background is only a backdrop: taps go to the panels, and the padding around them
        // does not take a touch from the stick.
        image->SetRaycastTarget(false);
        // The image is made even when backgrounds are off, so slotImage() still has one to return.
        if (!displayBackgrounds) image->SetEnabled(false);
        slot->SetActive(false);
        slots_[i] = Slot{slot, image};
    }
}

RectTransform* DebugController::debugRect() const { return RectOf(root_); }

RectTransform* DebugController::slotRect(AnchorType a) const { return RectOf(slots_[Index(a)].object); }

void DebugController::SetAnchorPosition(AnchorType aPosition, RectTransform& rect) {
    const Slot& slot = slots_[Index(aPosition)];
    RectTransform* slotRectangle = slotRect(aPosition);
    if (slotRectangle == nullptr) return;  // the layer is gone (teardown) or was never built
    if (!slot.object->activeSelf()) slot.object->SetActive(true);
    rect.SetParent(slotRectangle, false);
    // Must follow the change of parent: only then has the old slot lost the panel and the new one
    // gained it. Moving the only panel from TopLeft to TopRight shows the second slot and hides
    // the first; run earlier, this would hide the slot just shown.
    HideEmptySlots();
    RequestLayout();
}

// The canvas was set to lay out only on request, so a change that skips this call keeps the old
// layout.
void DebugController::RequestLayout() {
    if (Canvas* canvas = debugCanvas_.get()) canvas->RequestLayout();
}

void DebugController::SetAnchorPosition(AnchorType aPosition, RectTransform& rect, TextLabel& label) {
    label.SetAlignment(kSlots[Index(aPosition)].textAlignment);
    SetAnchorPosition(aPosition, rect);
}

void DebugController::HideEmptySlots() {
    for (const Slot& slot : slots_) {
        RectTransform* rect = RectOf(slot.object);
        if (rect != nullptr && rect->childCount() == 0 && slot.object->activeSelf()) slot.object->SetActive(false);
    }
}

}  // namespace bs
