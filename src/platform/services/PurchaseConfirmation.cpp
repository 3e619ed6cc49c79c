#include "platform/services/PurchaseConfirmation.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Palette.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIKit.h"

namespace bs {
namespace {

using UIKit::Box;

// The store's question wears the game's panel and gold buttons, so it looks like one of ours.
constexpr Vector2 kReference{1080.0f, 1920.0f};
constexpr Vector2 kButtonSize{300.0f, 130.0f};
constexpr float kButtonFrame = 10.0f;
constexpr float kButtonFont = 56.0f;

}  // namespace

PurchaseConfirmation* PurchaseConfirmation::Make(Scene& scene, Transform* parent) {
    GameObject* g = UIKit::MakeCanvas(scene, parent, "PurchaseConfirmation", kReference, kSortingOrder, false);
    auto* self = g->AddComponent<PurchaseConfirmation>();

    // The dimmed screen takes every touch: the game below must not be played while it waits.
    Image* root = UIKit::MakeFill(scene, &g->transform(), "Dim", Box::Stretch(), Palette::Faded(Palette::kShade, 0.8f), true);
    Transform* inside = UIKit::MakePanel(scene, &root->transform(), "Frame", Box::At(UIKit::kCentre, {820.0f, 640.0f}),
                                         Palette::kStone, Palette::kInk, 12.0f, true)
                            .inside;
    UIKit::MakeLabel(scene, inside, "Title", Box::At(UIKit::kCentre, {760.0f, 110.0f}, {0.0f, 210.0f}),
                     "<b><#FFD54AFF>Confirm purchase</color></b>", 64.0f);
    self->product_ = UIKit::MakeLabel(scene, inside, "Product", Box::At(UIKit::kCentre, {740.0f, 240.0f}, {0.0f, 40.0f}), "",
                                      52.0f);
    Handle<PurchaseConfirmation> handle(self);
    self->buyButton_ = UIKit::MakeFramedButton(scene, inside, "Buy", Box::At(UIKit::kCentre, kButtonSize, {-175.0f, -200.0f}),
                                               Palette::kGold, Palette::kBrown, kButtonFrame,
                                               {"<b><#FFD54AFF>BUY</color></b>", kButtonFont}, [handle] {
                                                   if (PurchaseConfirmation* p = handle.get()) p->Buy();
                                               });
    self->cancelButton_ = UIKit::MakeFramedButton(scene, inside, "Cancel",
                                                  Box::At(UIKit::kCentre, kButtonSize, {175.0f, -200.0f}), Palette::kAsh,
                                                  Palette::kInk, kButtonFrame, {"<b>CANCEL</b>", kButtonFont}, [handle] {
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
