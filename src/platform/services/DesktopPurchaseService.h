#pragma once

#include "platform/core/Object.h"
#include "platform/services/PurchaseLedger.h"
#include "platform/services/PurchaseService.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bs {

class AtomicFileWriter;
class PurchaseConfirmation;
class PurchaseServiceRelay;

/// The purchase service of the desktop build: a store that sells what the game registers, asks
/// the player with an overlay of its own, and keeps the non-consumables bought on this device in
/// a ledger in the data folder ("Purchases.dat"), written atomically like the save. Restore reads
/// the ledger back.
///
/// Like a phone's store it never answers inside the call: answers are queued and delivered on the
/// main thread at the next frame, by a small component it keeps in the engine's persistent scene.
/// As on Android, initialising hands every owned non-consumable to ProcessPurchase again; on iPhone
/// only a restore does.
///
/// A consumable is charged by writing it to the ledger as pending (and waiting for the disk)
/// before the game hears of it; it leaves the ledger when the game completes it. One the game has
/// not completed is handed over again, with the same transaction id, at every initialisation.
class DesktopPurchaseService final : public PurchaseService,
                                     public StoreController,
                                     public ExtensionProvider,
                                     public AppleExtensions {
public:
    /// What a purchase's question does: wait for the player (Ask), or answer on its own so that
    /// headless runs and tests can take every path.
    enum class Answer { Ask, Buy, Cancel, Decline };
    struct Options {
        /// Empty: "Purchases.dat" in the data folder as it is at each use.
        std::string ledgerPath;
        Answer answer = Answer::Ask;
        /// Initialising reports the store unavailable.
        bool failInitialize = false;
    };
    /// The options of the settings' "purchases" block ("confirm": "ask", "buy", "cancel" or
    /// "decline"; "initialize": "fail"); unknown values keep the defaults.
    static Options OptionsFromSettings();

    DesktopPurchaseService();
    explicit DesktopPurchaseService(Options options);
    ~DesktopPurchaseService() override;
    DesktopPurchaseService(const DesktopPurchaseService&) = delete;
    DesktopPurchaseService& operator=(const DesktopPurchaseService&) = delete;

    void SetOptions(Options options) { options_ = std::move(options); }
    const Options& options() const { return options_; }

    // PurchaseService
    void Initialize(PurchaseListener& listener, const ConfigurationBuilder& builder) override;
    void RemoveListener(PurchaseListener& listener) override;
    // StoreController
    const Product* FindProduct(std::string_view id) const override;
    void InitiatePurchase(const Product& product) override;
    void ConfirmPendingPurchase(const Product& product) override;
    // ExtensionProvider
    AppleExtensions* GetAppleExtensions() override { return this; }
    // AppleExtensions
    void RestoreTransactions(std::function<void(bool ok)> done) override;

    /// Delivers the queued answers. The relay calls it every frame; answers queued meanwhile wait
    /// for the next call.
    void Pump();
    /// Answers waiting for delivery.
    std::size_t PendingAnswers() const { return queue_.size(); }
    /// A purchase waiting for the player's answer on the overlay.
    bool ConfirmationShowing() const;
    /// The overlay's buttons (null while none is made).
    PurchaseConfirmation* Confirmation() const;

    /// The ledger's file.
    std::string LedgerPath() const;
    /// The non-consumables the ledger holds (as last read or written).
    const std::vector<std::string>& Owned() const { return owned_; }
    /// The consumables charged and not yet completed (as last read or written).
    const std::vector<PurchaseLedger::Pending>& PendingPurchases() const { return pending_; }
    /// Waits until the ledger is on disk (or its write has failed).
    void FlushLedger();

private:
    using Delivery = std::function<void(PurchaseListener&)>;
    void Queue(Delivery delivery);
    void EnsureRelay();
    /// Reads the ledger; a missing file is an empty one, any other failure is logged and refused.
    void LoadLedger();
    void Record(const std::string& id);
    /// Hands the ledger to its writer; `wait`: returns once it is on disk, false if that failed.
    bool WriteLedger(bool wait);
    /// Charges a consumable: a pending entry on disk. False (nothing charged) when it cannot be.
    bool Charge(Product& product);
    /// Hands a purchase to the game; a Complete answer takes a pending one off the ledger.
    void Deliver(const Product& product);
    /// A purchase that never started.
    void Refuse(const Product& product, PurchaseFailureReason reason);
    /// The answer to the purchase under way.
    void Finish(const Product& product, bool bought, PurchaseFailureReason reason);
    /// Queues ProcessPurchase for every owned non-consumable the game registered.
    void ReplayOwned();
    /// Queues ProcessPurchase for every pending consumable the game still registers.
    void ReplayPending();

    Options options_;
    PurchaseListener* listener_ = nullptr;
    std::vector<Product> products_;
    bool initialized_ = false;
    std::optional<Product> purchasing_;
    std::vector<std::string> owned_;
    std::vector<PurchaseLedger::Pending> pending_;
    std::uint64_t transactions_ = 0;
    std::string transactionPrefix_;
    std::vector<Delivery> queue_;
    std::unique_ptr<AtomicFileWriter> writer_;
    Handle<PurchaseServiceRelay> relay_;
};

}  // namespace bs
