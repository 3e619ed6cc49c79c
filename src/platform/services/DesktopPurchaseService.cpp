/*
 * Runs a purchase store locally, keeping what was bought in a ledger file and answering the game
 * through its listener. Answers are not given inside the call that causes them: they are queued,
 * and Pump, called each frame by a relay component in the persistent scene, hands them out in
 * order. Purchases are refused until Initialize has been called and its queued success answer has
 * run. A non-consumable is recorded as owned, while any other product gets a transaction that
 * stays pending until it is confirmed. The owned and pending lists in memory are what each ledger
 * write saves, so a change to either must be followed by a write.
 */
#include "platform/services/DesktopPurchaseService.h"

#include "platform/app/Application.h"
#include "platform/app/FaultExit.h"
#include "platform/app/FileSystem.h"
#include "platform/app/Settings.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/PlatformLog.h"
#include "platform/services/PurchaseConfirmation.h"
#include "platform/services/PurchaseLedger.h"
#include "platform/services/PurchaseSteps.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <random>
#include <utility>

namespace bs {

/// Carries the store's answers into the frame, and holds the overlay.
class PurchaseServiceRelay : public Component {
public:
    // Not owned. The store's destructor sets it back to null, so an update that still reaches the
    // relay does nothing.
    DesktopPurchaseService* service = nullptr;
    Handle<PurchaseConfirmation> confirmation;
    void OnUpdate() override {
        if (service != nullptr) service->Pump();
    }
};

namespace {

void Warn(const std::string& message) { PlatformLog::Write(PlatformLog::Type::Warning, "purchases: " + message); }

// Exact, case-sensitive words only; anything else gives nullopt and leaves the fallback to the
// caller.
std::optional<DesktopPurchaseService::Answer> ParseAnswer(const std::string& text) {
    using A = DesktopPurchaseService::Answer;
    if (text == "ask") return A::Ask;
    if (text == "buy") return A::Buy;
    if (text == "cancel") return A::Cancel;
    if (text == "decline") return A::Decline;
    return std::nullopt;
}

}  // namespace

DesktopPurchaseService::Options DesktopPurchaseService::OptionsFromSettings() {
    Options options;
    // A misspelt answer falls back to asking: "Buy" with a capital matches nothing, so it becomes
    // Ask and not a silent sale.
    options.answer = ParseAnswer(Settings::Get<std::string>("purchases/confirm", "ask")).value_or(Answer::Ask);
    options.failInitialize = Settings::Get<std::string>("purchases/initialize", "succeed") == "fail";
    return options;
}

// Takes the plain Options defaults and reads no settings; a caller who wants those passes
// OptionsFromSettings().
DesktopPurchaseService::DesktopPurchaseService() : DesktopPurchaseService(Options{}) {}
DesktopPurchaseService::DesktopPurchaseService(Options options) : options_(std::move(options)) {}

DesktopPurchaseService::~DesktopPurchaseService() {
    writer_.reset();  // flushes the ledger
    // The overlay's answers point at this store: take them away before the overlay goes.
    if (PurchaseConfirmation* c = Confirmation()) c->Hide();
    if (PurchaseServiceRelay* relay = relay_.get()) {
        relay->service = nullptr;
        Destroy(&relay->gameObject());
    }
}

// Worked out at each call, so without a path in the options the ledger follows the data folder
// when that changes.
std::string DesktopPurchaseService::LedgerPath() const {
    return options_.ledgerPath.empty() ? Application::persistentDataPath() + "/" + PurchaseLedger::kFileName
                                       : options_.ledgerPath;
}

// Called on every Queue and before asking the player, so a store made before the engine gets its
// relay at the first use after one exists.
void DesktopPurchaseService::EnsureRelay() {
    if (relay_) return;
    Engine* engine = Engine::TryCurrent();
    if (engine == nullptr) return;  // answers wait for Pump
    Scene& scene = engine->persistentScene();
    GameObject* g = scene.CreateObject("PurchaseService");
    auto* relay = g->AddComponent<PurchaseServiceRelay>();
    relay->service = this;
    relay->confirmation = PurchaseConfirmation::Make(scene, &g->transform());
    relay_ = relay;
}

void DesktopPurchaseService::Queue(Delivery delivery) {
    queue_.push_back(std::move(delivery));
    EnsureRelay();
}

void DesktopPurchaseService::Pump() {
    std::vector<Delivery> due;
    // Swapped out first, because a delivery may queue more: those land in the emptied queue_ and
    // wait for the next Pump, and the loop never walks a vector that is growing.
    due.swap(queue_);
    for (Delivery& delivery : due) {
        // Looked up at each answer: an earlier one may have removed the listener.
        if (listener_ != nullptr) delivery(*listener_);
    }
}

void DesktopPurchaseService::Initialize(PurchaseListener& listener, const ConfigurationBuilder& builder) {
    listener_ = &listener;
    // Stays false until the queued success answer runs, so a purchase tried between this call and
    // the next Pump is refused as PurchasingUnavailable.
    initialized_ = false;
    purchasing_.reset();
    if (PurchaseConfirmation* c = Confirmation()) c->Hide();
    products_.clear();
    for (const ProductDefinition& definition : builder.products()) {
        const bool known = std::any_of(products_.begin(), products_.end(),
                                       [&](const Product& p) { return p.definition.id == definition.id; });
        if (known || definition.id.empty()) {
            Warn("product id \"" + definition.id + "\" registered twice or empty; the first one stays");
            continue;
        }
        products_.push_back(Product{definition, true, {}});
    }
    // A forced failure wins over an empty product list when both hold. Either way initialized_
    // stays false and the ledger is not read.
    if (options_.failInitialize || products_.empty()) {
        const auto reason = options_.failInitialize ? InitializationFailureReason::PurchasingUnavailable
                                                    : InitializationFailureReason::NoProductsAvailable;
        Queue([reason](PurchaseListener& l) { l.OnInitializeFailed(reason); });
        return;
    }
    LoadLedger();
    // Queued ahead of the replays below, so the listener hears OnInitialized before any restored
    // purchase.
    Queue([this](PurchaseListener& l) {
        initialized_ = true;
        l.OnInitialized(*this, *this);
    });
    // Every store hands over what was paid for and never completed, on every platform.
    ReplayPending();
    // On the iPhone platform owned non-consumables come back only through RestoreTransactions.
    if (Application::platform() != Application::RuntimePlatform::IPhonePlayer) ReplayOwned();
}

void DesktopPurchaseService::RemoveListener(PurchaseListener& listener) {
    // A listener that has already been replaced may still remove itself late; that must not
    // disconnect its successor.
    if (listener_ != &listener) return;
    listener_ = nullptr;
    initialized_ = false;
    purchasing_.reset();
    // Dropping undelivered purchases loses nothing that was charged: their entries stay in the
    // ledger, and a later successful Initialize replays them.
    queue_.clear();
    if (PurchaseConfirmation* c = Confirmation()) c->Hide();
}

// The pointer leads into products_, which Initialize rebuilds; copy the product if it must outlive
// that, as the queued deliveries do.
const Product* DesktopPurchaseService::FindProduct(std::string_view id) const {
    for (const Product& p : products_) {
        if (p.definition.id == id) return &p;
    }
    return nullptr;
}

void DesktopPurchaseService::InitiatePurchase(const Product& requested) {
    const Product* product = FindProduct(requested.definition.id);
    // The store's own entry is preferred to the caller's. It is a copy because the answer may come
    // many frames later, from the confirmation's buttons.
    const Product copy = product != nullptr ? *product : requested;
    if (!initialized_ || listener_ == nullptr) return Refuse(copy, PurchaseFailureReason::PurchasingUnavailable);
    if (product == nullptr || !product->availableToPurchase) {
        return Refuse(copy, PurchaseFailureReason::ProductUnavailable);
    }
    if (purchasing_) {
        // One question at a time, as the stores do; a second tap while it shows is not a second sale.
        return Refuse(copy, PurchaseFailureReason::ExistingPurchasePending);
    }
    // Set before any answer is taken; Finish clears it on every path, including the immediate
    // answers below.
    purchasing_ = copy;
    switch (options_.answer) {
        case Answer::Buy: return Finish(copy, true, {});
        case Answer::Cancel: return Finish(copy, false, PurchaseFailureReason::UserCancelled);
        case Answer::Decline: return Finish(copy, false, PurchaseFailureReason::PaymentDeclined);
        case Answer::Ask: break;
    }
    EnsureRelay();
    PurchaseConfirmation* confirmation = Confirmation();
    if (confirmation == nullptr) {
        Warn("no engine to ask the player in; the purchase is cancelled");
        return Finish(copy, false, PurchaseFailureReason::PurchasingUnavailable);
    }
    const std::string title = copy.definition.title.empty() ? copy.definition.id : copy.definition.title;
    confirmation->Show(
        title, copy.definition.price, [this, copy] { Finish(copy, true, {}); },
        [this, copy] { Finish(copy, false, PurchaseFailureReason::UserCancelled); });
}

void DesktopPurchaseService::Refuse(const Product& product, PurchaseFailureReason reason) {
    Queue([product, reason](PurchaseListener& l) { l.OnPurchaseFailed(product, reason); });
}

// The reason matters only when bought is false; callers that sell pass an empty one.
void DesktopPurchaseService::Finish(const Product& product, bool bought, PurchaseFailureReason reason) {
    purchasing_.reset();
    if (!bought) return Refuse(product, reason);
    FaultExit::At(PurchaseSteps::kAsked);
    Product sold = product;
    // On disk before the game grants it: a crash in between restores it, never loses it.
    if (product.definition.type == ProductType::NonConsumable) {
        Record(product.definition.id);
    } else if (!Charge(sold)) {
        // Refuses with the untouched product, not sold, so the failure carries no transaction id
        // that was never recorded.
        return Refuse(product, PurchaseFailureReason::PurchasingUnavailable);
    }
    FaultExit::At(PurchaseSteps::kCharged);
    // Goes through Deliver, not straight to the listener, because the result of ProcessPurchase
    // decides whether the transaction is closed.
    Queue([this, sold](PurchaseListener&) { Deliver(sold); });
}

bool DesktopPurchaseService::Charge(Product& product) {
    if (transactionPrefix_.empty()) {
        // Unique across starts without a counter on disk: a random prefix per run of the store.
        std::random_device device;
        const std::uint64_t bits = (static_cast<std::uint64_t>(device()) << 32) ^ device();
        // Sixteen hex digits for the 64 bits, plus the terminating zero.
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(bits));
        transactionPrefix_ = text;
    }
    // With prefix 00000000000000ab and the counter at 4, the id is desktop-00000000000000ab-5. A
    // failed write does not turn the counter back, so no id is used twice in a run.
    product.transactionID = "desktop-" + transactionPrefix_ + "-" + std::to_string(++transactions_);
    // Added before the write because WriteLedger saves the whole list; on failure the same last
    // entry is taken off again.
    pending_.push_back({product.transactionID, product.definition.id});
    if (WriteLedger(/*wait=*/true)) return true;
    // Not recorded, so not charged: the player keeps the money and is told the purchase failed.
    pending_.pop_back();
    Warn("the purchase of " + product.definition.id + " is refused: the ledger could not be written");
    return false;
}

// Any result but Complete leaves the transaction pending, to be closed later by
// ConfirmPendingPurchase or replayed at the next successful Initialize.
void DesktopPurchaseService::Deliver(const Product& product) {
    if (listener_ == nullptr) return;
    const PurchaseProcessingResult result = listener_->ProcessPurchase(product);
    if (result == PurchaseProcessingResult::Complete) ConfirmPendingPurchase(product);
}

void DesktopPurchaseService::ConfirmPendingPurchase(const Product& product) {
    const auto it = std::find_if(pending_.begin(), pending_.end(), [&product](const PurchaseLedger::Pending& p) {
        return !product.transactionID.empty() && p.transaction == product.transactionID;
    });
    if (it == pending_.end()) return;  // a non-consumable, or completed already
    pending_.erase(it);
    // Not waited for: if the game stops before this write lands, the old ledger still lists the
    // transaction and it is delivered again.
    WriteLedger(/*wait=*/false);
    FaultExit::At(PurchaseSteps::kCompleted);
}

void DesktopPurchaseService::RestoreTransactions(std::function<void(bool ok)> done) {
    if (!initialized_ || listener_ == nullptr) {
        if (done) Queue([done](PurchaseListener&) { done(false); });
        return;
    }
    LoadLedger();
    ReplayOwned();
    // Queued after the replays, so done(true) runs once the owned products have been handed over.
    if (done) Queue([done](PurchaseListener&) { done(true); });
}

void DesktopPurchaseService::ReplayOwned() {
    for (const std::string& id : owned_) {
        const Product* product = FindProduct(id);
        // Only what the game sells as a non-consumable: the ledger never makes up a product.
        if (product == nullptr || product->definition.type != ProductType::NonConsumable) continue;
        // Skips Deliver, since an owned product has no pending transaction to close and the
        // listener's result changes nothing.
        Queue([copy = *product](PurchaseListener& l) { l.ProcessPurchase(copy); });
    }
}

void DesktopPurchaseService::ReplayPending() {
    for (const PurchaseLedger::Pending& pending : pending_) {
        const Product* product = FindProduct(pending.product);
        // Kept, not dropped, while the game does not sell it: a later version may again.
        if (product == nullptr) continue;
        Product copy = *product;
        copy.transactionID = pending.transaction;
        Queue([this, copy](PurchaseListener&) { Deliver(copy); });
    }
}

void DesktopPurchaseService::LoadLedger() {
    FlushLedger();  // a write still under way is the newest ledger
    owned_.clear();
    pending_.clear();
    const std::string path = LedgerPath();
    FileSystem::ReadError error = FileSystem::ReadError::None;
    const std::optional<std::string> text = FileSystem::ReadAllText(path, PurchaseLedger::kMaxFileBytes, &error,
                                                                    FileSystem::Links::Refuse);
    // Saved at once, before building the warning can change errno.
    const int savedErrno = errno;
    if (!text) {
        // No ledger yet is the normal state before the first purchase, so it passes without a
        // warning and both lists stay empty.
        if (error != FileSystem::ReadError::Missing) {
            Warn("the ledger " + path + " " + FileSystem::Describe(error, savedErrno) + "; nothing is restored from it");
        }
        return;
    }
    std::string why;
    if (std::optional<PurchaseLedger::Contents> contents = PurchaseLedger::Read(*text, &why)) {
        owned_ = std::move(contents->products);
        pending_ = std::move(contents->pending);
    } else {
        Warn("the ledger " + path + " is refused (" + why + "); nothing is restored from it");
    }
}

void DesktopPurchaseService::Record(const std::string& id) {
    if (std::find(owned_.begin(), owned_.end(), id) == owned_.end()) owned_.push_back(id);
    WriteLedger(/*wait=*/true);
}

bool DesktopPurchaseService::WriteLedger(bool wait) {
    const std::string path = LedgerPath();
    if (writer_ && writer_->path() != path) writer_.reset();  // the data folder changed: finish the old one
    if (!writer_) writer_ = std::make_unique<AtomicFileWriter>(path);
    std::string bytes = PurchaseLedger::Serialise(owned_, pending_);
    const std::uint64_t number = writer_->Submit(bytes);
    if (!wait) return true;
    FlushLedger();
    // Submissions are numbered: if this one is 7, a written count of 7 or more means it reached
    // the disk, and 6 means it did not.
    return writer_->Written() >= number;
}

void DesktopPurchaseService::FlushLedger() {
    if (!writer_) return;
    writer_->Flush();
    // Writes that were not waited for have their failures reported here too, at the next flush.
    const AtomicFileWriter::Outcome outcome = writer_->TakeOutcome();
    if (outcome.failures > 0) Warn("the ledger could not be written: " + outcome.error);
}

bool DesktopPurchaseService::ConfirmationShowing() const {
    const PurchaseConfirmation* c = Confirmation();
    return c != nullptr && c->Showing();
}

// Null until a relay has been made, so every caller checks it.
PurchaseConfirmation* DesktopPurchaseService::Confirmation() const {
    const PurchaseServiceRelay* relay = relay_.get();
    return relay != nullptr ? relay->confirmation.get() : nullptr;
}

}  // namespace bs
