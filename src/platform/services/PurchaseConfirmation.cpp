/*
 * Builds the overlay that asks about a purchase and hands the player's answer back through one of
 * two callbacks. Make lays out the tree once, hidden, and keeps handles to the parts that are used
 * later. Show stores the callbacks, fills in the product and takes keyboard focus. A button then
 * leads through Buy or Cancel to Answer, which takes out the chosen callback, hides the overlay
 * and runs it. Hide called by itself drops the question with no answer given.
 */
#include "platform/services/PurchaseConfirmation.h"

#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace bs {
namespace {

// The game's stone-and-ink panels and gold buttons, so the store's question looks like ours.
constexpr Color kDim{0.02f, 0.01f, 0.04f, 0.8f};
constexpr Color kStone{0.56f, 0.5f, 0.44f, 1.0f};
constexpr Color kInk{0.11f, 0.09f, 0.14f, 1.0f};
constexpr Color kGold{0.98f, 0.84f, 0.29f, 1.0f};
constexpr Color kWood{0.36f, 0.22f, 0.13f, 1.0f};
constexpr Color kAsh{0.5f, 0.47f, 0.45f, 1.0f};
// The sizes and positions below are in units of this portrait space: the frame, 820 wide, leaves
// 130 on each side of 1080.
constexpr Vector2 kReference{1080.0f, 1920.0f};

// Both anchors sit on one point, so the rect does not stretch with its parent and `size` is its
// full size.
GameObject* MakeRect(Scene& scene, Transform* parent, const char* name, Vector2 anchor, Vector2 size, Vector2 position) {
    GameObject* g = scene.CreateObject<RectTransform>(name, parent);
    auto& rect = static_cast<RectTransform&>(g->transform());
    rect.SetAnchorMin(anchor);
    rect.SetAnchorMax(anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition({position.x, position.y, 0.0f});
    return g;
}

GameObject* Stretch(Scene& scene, Transform* parent, const char* name, float inset) {
    GameObject* g = scene.CreateObject<RectTransform>(name, parent);
    auto& rect = static_cast<RectTransform&>(g->transform());
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    // The inset comes off twice on each axis, once for each edge: 10 gives -20, so a 300 by 130
    // parent holds a 280 by 110 child.
    rect.SetSizeDelta({-2.0f * inset, -2.0f * inset});
    return g;
}

Image* Block(GameObject* g, Color colour, bool takesTouches) {
    auto* image = g->AddComponent<Image>();
    image->SetColor(colour);
    image->SetRaycastTarget(takesTouches);
    return image;
}

TextLabel* Label(Scene& scene, Transform* parent, const char* name, Vector2 size, Vector2 position, float fontSize) {
    auto* label = MakeRect(scene, parent, name, {0.5f, 0.5f}, size, position)->AddComponent<TextLabel>("", fontSize);
    label->SetAlignment(TextLabel::Alignment::Center);
    label->SetRaycastTarget(false);
    return label;
}

/// A framed button with its word; a click runs `press`.
Button* MakeButton(Scene& scene, Transform* parent, const char* name, Vector2 position, Color edge, Color fill,
                   const char* word, std::function<void()> press) {
    GameObject* g = MakeRect(scene, parent, name, {0.5f, 0.5f}, {300.0f, 130.0f}, position);
    // Only this outer block takes touches; the fill and the word let them through, so the whole
    // 300 by 130 is one target.
    Block(g, edge, true);
    Block(Stretch(scene, &g->transform(), "Inner", 10.0f), fill, false);
    Label(scene, &g->transform(), "Label", {300.0f, 130.0f}, {}, 56.0f)->SetText(word);
    auto* button = g->AddComponent<Button>();
    button->onClick().AddListener(std::move(press));
    return button;
}

}  // namespace

PurchaseConfirmation* PurchaseConfirmation::Make(Scene& scene, Transform* parent) {
    GameObject* g = scene.CreateObject<RectTransform>("PurchaseConfirmation", parent);
    // Stays inactive until Show, so a fresh overlay neither dims the screen nor takes touches.
    g->SetActive(false);
    auto* scaler = g->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(kReference);
    scaler->SetMatchWidthOrHeight(0.5f);
    g->AddComponent<Canvas>()->SetSortingOrder(kSortingOrder);
    auto* self = g->AddComponent<PurchaseConfirmation>();

    // The dimmed screen takes every touch: the game below must not be played while it waits.
    GameObject* root = Stretch(scene, &g->transform(), "Dim", 0.0f);
    Block(root, kDim, true);
    GameObject* frame = MakeRect(scene, &root->transform(), "Frame", {0.5f, 0.5f}, {820.0f, 640.0f}, {});
    Block(frame, kStone, true);
    Transform* inside = &Stretch(scene, &frame->transform(), "Inner", 12.0f)->transform();
    Block(&inside->gameObject(), kInk, false);
    Label(scene, inside, "Title", {760.0f, 110.0f}, {0.0f, 210.0f}, 64.0f)
        ->SetText("<b><#FFD54AFF>Confirm purchase</color></b>");
    self->product_ = Label(scene, inside, "Product", {740.0f, 240.0f}, {0.0f, 40.0f}, 52.0f);
    // The click handlers hold a handle rather than `self`, and do nothing when it no longer finds
    // the component.
    Handle<PurchaseConfirmation> handle(self);
    // The two centres are 350 apart and each button is 300 wide, which leaves a gap of 50 between
    // them.
    self->buyButton_ = MakeButton(scene, inside, "Buy", {-175.0f, -200.0f}, kGold, kWood,
                                  "<b><#FFD54AFF>BUY</color></b>", [handle] {
                                      if (PurchaseConfirmation* p = handle.get()) p->Buy();
                                  });
    self->cancelButton_ = MakeButton(scene, inside, "Cancel", {175.0f, -200.0f}, kAsh, kInk,
                                     "<b>CANCEL</b>", [handle] {
                                         if (PurchaseConfirmation* p = handle.get()) p->Cancel();
                                     });
    self->root_ = g;
    return self;
}

// A second Show before an answer replaces the callbacks of the first, and neither of those runs.
void PurchaseConfirmation::Show(const std::string& title, const std::string& price, std::function<void()> buy,
                                std::function<void()> cancel) {
    buy_ = std::move(buy);
    cancel_ = std::move(cancel);
    if (TextLabel* label = product_.get()) {
        label->SetRichText(false);  // a store's title is data, not markup
        // An empty price leaves the title alone, with no blank second line.
        label->SetText(price.empty() ? title : title + "\n" + price);
    }
    GameObject* root = root_.get();
    if (root == nullptr) return;
    const bool wasShowing = root->activeSelf();
    root->SetActive(true);
    // Keyboard and pad focus comes to the question, on Cancel: Enter alone never spends money.
    EventSystem& events = EventSystem::Get();
    // Remembered only on the way from hidden to shown: a repeated Show would find the overlay
    // itself as the root, and Hide would lose the screen to return to.
    if (!wasShowing) previousNavigationRoot_ = events.navigationRoot();
    events.SetNavigationRoot(&root->transform());
    if (Button* no = cancelButton_.get()) events.SetSelected(&no->gameObject());
}

// Clears both callbacks without running them, also when the overlay is already hidden; in that
// case focus is left as it is.
void PurchaseConfirmation::Hide() {
    buy_ = nullptr;
    cancel_ = nullptr;
    GameObject* root = root_.get();
    if (root == nullptr || !root->activeSelf()) return;
    root->SetActive(false);
    // Focus goes back where it was (the screen below).
    // A screen that took focus meanwhile (the back key closed the one below) keeps it.
    EventSystem& events = EventSystem::Get();
    if (events.navigationRoot() == root) {
        events.SetSelected(nullptr);
        GameObject* previous = previousNavigationRoot_.get();
        // When the earlier root is gone, or there was none, the root is cleared rather than left
        // on the hidden overlay.
        events.SetNavigationRoot(previous != nullptr ? &previous->transform() : nullptr);
    }
    previousNavigationRoot_.reset();
}

// Being active is not enough: without a stored callback there is no question waiting.
bool PurchaseConfirmation::Showing() const {
    const GameObject* root = root_.get();
    return root != nullptr && root->activeSelf() && (buy_ || cancel_);
}

void PurchaseConfirmation::Buy() { Answer(true); }
void PurchaseConfirmation::Cancel() { Answer(false); }

void PurchaseConfirmation::Answer(bool buy) {
    // Taken out first: the answer may show the next question, or take the overlay down.
    std::function<void()> answer = buy ? std::move(buy_) : std::move(cancel_);
    // Hiding after the answer would wipe the callbacks of a question the answer had just shown.
    // Hide also drops the callback not chosen, so a second click finds nothing to run.
    Hide();
    if (answer) answer();
}

}  // namespace bs
