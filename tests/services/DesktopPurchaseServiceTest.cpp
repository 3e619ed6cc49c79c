/*
 * Checks a desktop store that sells products, answers on later frames and keeps what was bought in
 * a ledger file. The first two tests take the ledger's text format alone: what it writes must read
 * back, and altered or malformed text must be refused with a reason. The others run the service
 * against a temporary folder, buying, cancelling, restarting and restoring, and compare what a
 * recording listener heard with what is on disk. A restart is played by building a new service
 * over the same folder. Platform, data path and file faults are process-wide settings, so the
 * fixture sets or resets them around each test.
 */
#include "platform/app/Application.h"
#include "platform/app/FileSystem.h"
#include "platform/core/GameObject.h"
#include "platform/services/DesktopPurchaseService.h"
#include "platform/services/PurchaseConfirmation.h"
#include "platform/services/PurchaseLedger.h"
#include "platform/ui/Button.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace bs {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

/// Writes down every answer of the store, in order.
struct RecordingListener : PurchaseListener {
    std::vector<std::string> heard;
    // Null until the store initialises, then aimed at the service that last did so. A service that
    // has been destroyed leaves these dangling, so use them only while that service is alive.
    StoreController* store = nullptr;
    ExtensionProvider* extensions = nullptr;
    void OnInitialized(StoreController& c, ExtensionProvider& e) override {
        store = &c;
        extensions = &e;
        heard.push_back("initialized");
    }
    void OnInitializeFailed(InitializationFailureReason) override { heard.push_back("initialize failed"); }
    PurchaseProcessingResult ProcessPurchase(const Product& p) override {
        heard.push_back("bought " + p.definition.id);
        // Kept as a copy, so the transaction id can still be compared or confirmed after the
        // service that delivered it has gone.
        last = p;
        // Complete closes the purchase at once; Pending leaves it open until
        // ConfirmPendingPurchase is called.
        return answer;
    }
    /// What ProcessPurchase answers, and the purchase it was last handed.
    PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;
    Product last;
    void OnPurchaseFailed(const Product& p, PurchaseFailureReason reason) override {
        // The reason is written as the enum's number, so reordering PurchaseFailureReason would
        // change the strings the tests expect.
        heard.push_back("failed " + p.definition.id + " " + std::to_string(static_cast<int>(reason)));
    }
};

// Answer::Buy settles a purchase without the overlay, which suits tests about the ledger. A
// service built without options shows the overlay and waits for a button.
DesktopPurchaseService::Options Options(DesktopPurchaseService::Answer answer, bool failInitialize = false) {
    DesktopPurchaseService::Options options;
    options.answer = answer;
    options.failInitialize = failInitialize;
    return options;
}

// One product of each type, because the ledger treats them differently: the non-consumable is
// recorded as owned, the consumable only as pending until the game completes it.
ConfigurationBuilder GameProducts() {
    ConfigurationBuilder builder;
    builder.AddProduct("remove_ads_x", ProductType::NonConsumable, "Remove Ads", "$2.99")
        .AddProduct("currencyproduct1_x", ProductType::Consumable, "250 Coins", "$0.99");
    return builder;
}

// Gives each test an empty folder as the persistent data path. Services are locals of the tests,
// so they are destroyed before the listener they report to and before the folder in which they
// flush their ledger.
class DesktopPurchaseServiceTest : public test::EngineTest {
protected:
    DesktopPurchaseServiceTest() { Application::SetPersistentDataPath(dir.path()); }
    // The platform and the fault hook would otherwise outlive the test. Resetting them here also
    // covers a test that stops early at a failed ASSERT.
    ~DesktopPurchaseServiceTest() override {
        Application::SetPlatform(Application::RuntimePlatform::Android);
        FileSystem::SetFaultHook({});
    }
    /// Initialises and lets the answer arrive.
    void Ready(DesktopPurchaseService& service) {
        service.Initialize(listener, GameProducts());
        // Initialize never answers inside the call, so without this frame the listener would have
        // heard nothing yet.
        Frames(1);
    }
    // FindProduct returns null for an unknown id and the result is dereferenced unchecked, so the
    // id must be in the catalogue the service was given.
    void Buy(DesktopPurchaseService& service, const char* id) { service.InitiatePurchase(*service.FindProduct(id)); }
    /// Presses a button of the overlay the way a click does.
    void Press(DesktopPurchaseService& service, const char* name) {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(service.ConfirmationShowing());
        Button* button = nullptr;
        std::vector<Button*> buttons;
        engine.FindComponents(buttons, true);
        for (Button* b : buttons) {
            if (b->gameObject().name() == name) button = b;
        }
        ASSERT_NE(button, nullptr);
        button->OnSubmit();
    }
    std::string Ledger() const {
        // A missing or unreadable ledger comes back as an empty string, which is how a test sees
        // that nothing was written.
        return FileSystem::ReadAllText(dir.file(PurchaseLedger::kFileName), PurchaseLedger::kMaxFileBytes).value_or("");
    }
    // Looks for a part of the message among warnings only, so the full wording may change as long
    // as the part stays.
    bool Warned(const std::string& part) const {
        for (const auto& e : log) {
            if (e.type == PlatformLog::Type::Warning && e.message.find(part) != std::string::npos) return true;
        }
        return false;
    }

    test::TempDir dir;
    RecordingListener listener;
};

TEST(PurchaseLedgerTest, ReadsBackWhatItWroteAndRefusesEverythingElse) {
    const std::string good = PurchaseLedger::Serialise({"remove_ads_x", "other_x"});
    EXPECT_THAT(PurchaseLedger::Parse(good).value(), ElementsAre("remove_ads_x", "other_x"));
    EXPECT_THAT(PurchaseLedger::Parse(PurchaseLedger::Serialise({})).value(), IsEmpty());

    std::string edited = good;
    // The new id has the same seven characters' length and the JSON stays well formed, so only the
    // digest can give the change away.
    edited.replace(edited.find("other_x"), 7, "extra_x");
    std::string tooMany = "[";
    // The loop runs up to and including kMaxProducts, which makes one id more than a ledger may
    // hold.
    for (std::size_t i = 0; i <= PurchaseLedger::kMaxProducts; ++i) tooMany += (i ? ",\"a" : "\"a") + std::to_string(i) + "\"";
    tooMany += "]";
    struct Case {
        const char* what;
        std::string text;
    };
    // Each row is one way to be wrong. The deep row opens 100,000 brackets, enough to exhaust the
    // stack of a parser that recursed without a limit, and the last row is a single byte over the
    // size limit.
    const std::vector<Case> broken = {
        {"empty", ""},
        {"not JSON", "{\"Version\": 1, \"Products\": ["},
        {"an array", "[\"remove_ads_x\"]"},
        {"another version", "{\"Version\": 2, \"Products\": [], \"Digest\": \"\"}"},
        {"a fraction for the version", "{\"Version\": 1.5, \"Products\": [], \"Digest\": \"\"}"},
        {"products not a list", "{\"Version\": 1, \"Products\": \"remove_ads_x\", \"Digest\": \"\"}"},
        {"no digest", "{\"Version\": 1, \"Products\": []}"},
        {"an id not a text", "{\"Version\": 1, \"Products\": [7], \"Digest\": \"\"}"},
        {"an id too long", "{\"Version\": 1, \"Products\": [\"" + std::string(200, 'a') + "\"], \"Digest\": \"\"}"},
        {"too many ids", "{\"Version\": 1, \"Products\": " + tooMany + ", \"Digest\": \"\"}"},
        {"an edited id", edited},
        {"a member twice", "{\"Version\": 1, \"Version\": 1, \"Products\": [], \"Digest\": \"\"}"},
        {"nested past any ledger", std::string(100000, '[')},
        {"too large", std::string(PurchaseLedger::kMaxFileBytes + 1, ' ')},
    };
    for (const Case& k : broken) {
        std::string why;
        EXPECT_FALSE(PurchaseLedger::Parse(k.text, &why).has_value()) << k.what;
        // A refusal must also say why, since the reason is the only thing that tells one broken
        // file from another.
        EXPECT_FALSE(why.empty()) << k.what;
    }
}

// The ledger of a version that kept no pending purchases, byte for byte: it reads as it was, and
// a ledger with nothing pending is still written that way.
TEST(PurchaseLedgerTest, ALedgerFromBeforePendingPurchasesReadsAndIsWrittenAlike) {
    const std::string earlier =
        "{\n  \"Version\": 1,\n  \"Products\": [\n    \"remove_ads_bladespire\"\n  ],\n"
        "  \"Digest\": \"860d024c077ce754e1000b70525663a8559f889ef411853b200040242d8c4991\"\n}\n";
    // Read returns owned products and pending purchases together, where Parse gives the products
    // alone.
    const auto read = PurchaseLedger::Read(earlier);
    ASSERT_TRUE(read.has_value());
    EXPECT_THAT(read->products, ElementsAre("remove_ads_bladespire"));
    EXPECT_THAT(read->pending, IsEmpty());
    EXPECT_EQ(PurchaseLedger::Serialise({"remove_ads_bladespire"}), earlier);

    // Each entry pairs a transaction with the product bought in it. The transaction is the key:
    // one product may be pending twice, but a transaction may be named only once.
    const std::vector<PurchaseLedger::Pending> pending = {{"t-1", "currencyproduct3_x"}, {"t-2", "currencyproduct1_x"}};
    const std::string withPending = PurchaseLedger::Serialise({"remove_ads_x"}, pending);
    const auto back = PurchaseLedger::Read(withPending);
    ASSERT_TRUE(back.has_value());
    EXPECT_THAT(back->products, ElementsAre("remove_ads_x"));
    EXPECT_EQ(back->pending, pending);

    // The digest covers what is pending: a pack cannot be added, repeated or dropped by hand.
    const auto edit = [&withPending](const std::string& from, const std::string& to) {
        // Works on a copy, so each row starts from the good ledger. The text searched for must be
        // present, because replace throws when find comes back empty-handed.
        std::string text = withPending;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Built by Serialise instead of by a hand edit, so its digest fits its content and the
    // repeated t-1 is what has to be refused.
    const std::string twice = PurchaseLedger::Serialise({}, {{"t-1", "a"}, {"t-1", "b"}});
    const std::vector<std::pair<const char*, std::string>> broken = {
        {"a pending pack changed", edit("currencyproduct3_x", "currencyproduct9_x")},
        {"a pending pack dropped", edit("\"Pending\"", "\"Pendings\"")},
        {"pending not a list", edit("\"Pending\": [", "\"Pending\": 3, \"Was\": [")},
        {"an entry of another shape", edit("\"Transaction\": \"t-1\",", "\"Transaction\": 1,")},
        {"an entry with more members", edit("\"Transaction\": \"t-1\",", "\"Transaction\": \"t-1\", \"Coins\": 9,")},
        {"a transaction named twice", twice},
    };
    for (const auto& [what, text] : broken) {
        std::string why;
        EXPECT_FALSE(PurchaseLedger::Read(text, &why).has_value()) << what;
        EXPECT_FALSE(why.empty()) << what;
    }
}

// A consumable is charged by a pending entry on disk before the game hears of it, handed over
// again at every start (with its transaction) until the game completes it, and refused when the
// ledger cannot be written.
TEST_F(DesktopPurchaseServiceTest, AConsumableIsPendingOnDiskUntilTheGameCompletesIt) {
    // Reads the file itself, not the service's memory, since only the file survives the end of the
    // game. A ledger that cannot be read also counts as 0.
    const auto pendingOnDisk = [this] {
        const auto contents = PurchaseLedger::Read(Ledger());
        return contents ? contents->pending.size() : 0u;
    };
    // The game takes delivery but does not complete the purchase. This answer stays in force for
    // the whole test.
    listener.answer = PurchaseProcessingResult::Pending;
    std::string transaction;
    {
        DesktopPurchaseService service(Options(DesktopPurchaseService::Answer::Buy));
        Ready(service);
        Buy(service, "currencyproduct1_x");
        // No FlushLedger is called before this check: for a consumable, the entry must be on disk
        // when InitiatePurchase returns.
        EXPECT_EQ(pendingOnDisk(), 1u);  // charged, and the game has heard nothing yet
        EXPECT_THAT(listener.heard, ElementsAre("initialized"));
        Frames(1);
        EXPECT_THAT(listener.heard, ElementsAre("initialized", "bought currencyproduct1_x"));
        transaction = listener.last.transactionID;
        EXPECT_FALSE(transaction.empty());
    }  // the game ends before it completes the purchase

    // Both platforms are tried because they differ for owned products: iPhone waits for a restore
    // call there, but an unfinished consumable is handed over at start on either.
    for (const auto platform : {Application::RuntimePlatform::Android, Application::RuntimePlatform::IPhonePlayer}) {
        Application::SetPlatform(platform);
        listener.heard.clear();
        DesktopPurchaseService again;
        Ready(again);
        Frames(1);
        EXPECT_THAT(listener.heard, ElementsAre("initialized", "bought currencyproduct1_x"));
        // The id must be the one from the first sale, so that a game can recognise a purchase it
        // has already seen.
        EXPECT_EQ(listener.last.transactionID, transaction);
    }
    Application::SetPlatform(Application::RuntimePlatform::Android);

    // A game that no longer sells the pack is not handed it, and the ledger keeps it.
    {
        listener.heard.clear();
        DesktopPurchaseService other;
        ConfigurationBuilder without;
        without.AddProduct("remove_ads_x", ProductType::NonConsumable);
        // The catalogue lacks currencyproduct1_x, so there is no product to hand over, yet the
        // entry must stay for a later start that sells it again.
        other.Initialize(listener, without);
        Frames(2);
        EXPECT_THAT(listener.heard, ElementsAre("initialized"));
        EXPECT_EQ(other.PendingPurchases().size(), 1u);
    }

    // Completed: gone from the ledger and never handed over again.
    {
        DesktopPurchaseService service;
        Ready(service);
        Frames(1);
        // Goes through the store pointer the listener was given, now this service, and names the
        // purchase by the product last delivered, transaction included.
        listener.store->ConfirmPendingPurchase(listener.last);
        // Completing a purchase may leave the write for later, so the ledger is flushed before the
        // file is read.
        service.FlushLedger();
        EXPECT_EQ(pendingOnDisk(), 0u);
    }
    listener.heard.clear();
    DesktopPurchaseService later(Options(DesktopPurchaseService::Answer::Buy));
    Ready(later);
    Frames(1);
    EXPECT_THAT(listener.heard, ElementsAre("initialized"));

    // A ledger that cannot be written takes no money: the purchase fails and nothing is paid.
    const std::string before = Ledger();
    // The hook returns an error number for each file operation: a full disk for writes, 0 to let
    // the others through.
    FileSystem::SetFaultHook([](std::string_view, std::string_view op) { return op == "write" ? ENOSPC : 0; });
    // The charge is written inside this call, so the fault needs to be in place only around it.
    Buy(later, "currencyproduct1_x");
    FileSystem::SetFaultHook({});
    Frames(1);
    // The refusal arrives a frame later like any other answer, and no delivery comes with it.
    EXPECT_THAT(listener.heard, ElementsAre("initialized", "failed currencyproduct1_x 0"));
    EXPECT_TRUE(Warned("is refused"));
    EXPECT_EQ(Ledger(), before);
}

TEST_F(DesktopPurchaseServiceTest, AnswersOnALaterFrameNeverInsideTheCall) {
    DesktopPurchaseService service;
    service.Initialize(listener, GameProducts());
    // No frame has run since Initialize, so any entry here would mean the listener was called from
    // inside it.
    EXPECT_THAT(listener.heard, IsEmpty());
    Frames(1);
    EXPECT_THAT(listener.heard, ElementsAre("initialized"));
    EXPECT_EQ(listener.store, &service);
    EXPECT_EQ(service.FindProduct("remove_ads"), nullptr);  // ids match whole, never by prefix

    DesktopPurchaseService failing(Options(DesktopPurchaseService::Answer::Ask, /*failInitialize=*/true));
    // A listener of its own keeps this service's answer apart from that of the first one, which is
    // still running.
    RecordingListener other;
    failing.Initialize(other, GameProducts());
    Frames(1);
    EXPECT_THAT(other.heard, ElementsAre("initialize failed"));
}

TEST_F(DesktopPurchaseServiceTest, TheOverlayAsksAndOnlyBuyGrantsAndRecords) {
    DesktopPurchaseService service;
    Ready(service);
    Buy(service, "remove_ads_x");
    Buy(service, "currencyproduct1_x");  // a second tap while the question shows is no second sale
    Press(service, "Cancel");
    Frames(1);
    // The second purchase is refused while the question is still open, so its failure is queued
    // first and heard before the cancelled one, though it was asked for later.
    EXPECT_THAT(listener.heard, ElementsAre("initialized", "failed currencyproduct1_x 5", "failed remove_ads_x 2"));
    EXPECT_FALSE(service.ConfirmationShowing());
    // Neither a refusal nor a cancel may create a ledger file.
    EXPECT_EQ(Ledger(), "");

    listener.heard.clear();
    Buy(service, "remove_ads_x");
    Press(service, "Buy");
    // Pressing Buy decides the sale, but the listener still hears of it only on the next frame.
    EXPECT_THAT(listener.heard, IsEmpty());
    Frames(1);
    EXPECT_THAT(listener.heard, ElementsAre("bought remove_ads_x"));
    service.FlushLedger();
    EXPECT_THAT(PurchaseLedger::Parse(Ledger()).value(), ElementsAre("remove_ads_x"));

    // Consumables are the game's to keep: the ledger holds only what a restore may bring back.
    Buy(service, "currencyproduct1_x");
    Press(service, "Buy");
    Frames(1);
    service.FlushLedger();
    EXPECT_THAT(PurchaseLedger::Parse(Ledger()).value(), ElementsAre("remove_ads_x"));
    // Written by rename: nothing but the ledger is left in the folder.
    int files = 0;
    // A temporary file left behind by a write would bring the count to 2.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(DesktopPurchaseServiceTest, RestoreReadsTheLedgerBackAsEachPlatformDoes) {
    {
        DesktopPurchaseService first(Options(DesktopPurchaseService::Answer::Buy));
        Ready(first);
        Buy(first, "remove_ads_x");
        Frames(1);
    }  // the ledger is flushed as the store goes

    // On iPhone a fresh start restores nothing by itself; the restore call does.
    Application::SetPlatform(Application::RuntimePlatform::IPhonePlayer);
    listener.heard.clear();
    DesktopPurchaseService phone;
    Ready(phone);
    EXPECT_THAT(listener.heard, ElementsAre("initialized"));
    // Starts false, so the check below fails both when the callback reports failure and when it is
    // never called.
    bool restored = false;
    phone.RestoreTransactions([&restored](bool ok) { restored = ok; });
    Frames(1);
    EXPECT_TRUE(restored);
    EXPECT_THAT(listener.heard, ElementsAre("initialized", "bought remove_ads_x"));

    // Elsewhere the store hands owned products over as it starts; a product the game no longer
    // sells, or sells as a consumable, is never made up from the ledger.
    Application::SetPlatform(Application::RuntimePlatform::Android);
    listener.heard.clear();
    DesktopPurchaseService android;
    ConfigurationBuilder renamed;
    // The ledger holds remove_ads_x as owned, but here the game sells it as a consumable, so it
    // must not be handed over.
    renamed.AddProduct("currencyproduct1_x", ProductType::Consumable).AddProduct("remove_ads_x", ProductType::Consumable);
    android.Initialize(listener, renamed);
    Frames(1);
    EXPECT_THAT(listener.heard, ElementsAre("initialized"));
    // Initialising the same service again with the real catalogue brings the product back, which
    // shows that the mismatch above did not remove it from the ledger.
    android.Initialize(listener, GameProducts());
    Frames(1);
    EXPECT_THAT(listener.heard, ElementsAre("initialized", "initialized", "bought remove_ads_x"));
}

TEST_F(DesktopPurchaseServiceTest, AHostileLedgerGrantsNothingAndIsLogged) {
    const std::string path = dir.file(PurchaseLedger::kFileName);
    const std::string target = dir.file("elsewhere");
    // The digest is made for currencyproduct1_x and the 18 characters of that id are then swapped
    // for remove_ads_x, leaving valid JSON with a digest for other content.
    std::string edited = PurchaseLedger::Serialise({"currencyproduct1_x"});
    edited.replace(edited.find("currencyproduct1_x"), 18, "remove_ads_x");
    // Plant puts the bad file in place, and warning is the part of the log message that shows it
    // was refused for the right reason.
    struct Case {
        const char* what;
        std::function<void()> plant;
        const char* warning;
    };
    // An ASSERT inside these lambdas ends only the lambda, so a plant that failed shows up again
    // in the checks that follow. The FIFO matters because opening one for reading normally blocks
    // until a writer comes, which would hang the store's start.
    const std::vector<Case> cases = {
        {"garbage", [&] { FileSystem::WriteAllTextAtomic(path, "\x01\xff not a ledger"); }, "refused"},
        {"a hand edit", [&] { FileSystem::WriteAllTextAtomic(path, edited); }, "refused"},
        {"a link to a good ledger",
         [&] {
             // The target is a sound ledger, so its content gives no reason to refuse it; the link
             // itself must be the reason.
             FileSystem::WriteAllTextAtomic(target, PurchaseLedger::Serialise({"remove_ads_x"}));
             ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0);
         },
         "symbolic link"},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, "not a regular file"},
        {"huge", [&] { FileSystem::WriteAllTextAtomic(path, std::string(PurchaseLedger::kMaxFileBytes * 4, '[')); }, "too large"},
    };
    // On iPhone owned products come back only through RestoreTransactions, so the loop calls it to
    // give each planted file its chance to grant something.
    Application::SetPlatform(Application::RuntimePlatform::IPhonePlayer);
    for (const Case& k : cases) {
        // Clears the way for the next plant. Removing a symbolic link takes away the link and not
        // its target, and removing a path that does not exist is no error.
        std::filesystem::remove(path);
        k.plant();
        // Cleared after planting, so a warning found below comes from this round's service and not
        // from the row before.
        log.clear();
        listener.heard.clear();
        DesktopPurchaseService service;
        Ready(service);
        service.RestoreTransactions({});
        Frames(1);
        EXPECT_THAT(listener.heard, ElementsAre("initialized")) << k.what;
        EXPECT_THAT(service.Owned(), IsEmpty()) << k.what;
        EXPECT_TRUE(Warned(k.warning)) << k.what;
    }
    // A real purchase replaces the refused file with a true ledger.
    std::filesystem::remove(path);
    // The service starts over an unreadable ledger, so it owns nothing until the purchase below,
    // and that purchase must be able to overwrite the bad file.
    FileSystem::WriteAllTextAtomic(path, "garbage");
    DesktopPurchaseService service(Options(DesktopPurchaseService::Answer::Buy));
    Ready(service);
    Buy(service, "remove_ads_x");
    service.FlushLedger();
    EXPECT_THAT(PurchaseLedger::Parse(Ledger()).value(), ElementsAre("remove_ads_x"));
}

TEST_F(DesktopPurchaseServiceTest, AFailedLedgerWriteKeepsTheOldLedgerWhole) {
    DesktopPurchaseService service(Options(DesktopPurchaseService::Answer::Buy));
    ConfigurationBuilder builder = GameProducts();
    // A second non-consumable gives the ledger something new to write after the first good save.
    builder.AddProduct("second_x", ProductType::NonConsumable);
    service.Initialize(listener, builder);
    Frames(1);
    Buy(service, "remove_ads_x");
    service.FlushLedger();
    const std::string before = Ledger();

    // The fault covers both the purchase and the flush, so the write fails whichever of the two
    // attempts it.
    FileSystem::SetFaultHook([](std::string_view, std::string_view op) { return op == "write" ? ENOSPC : 0; });
    Buy(service, "second_x");
    service.FlushLedger();
    FileSystem::SetFaultHook({});
    // The old text must survive in full: a failed write may not leave a shortened or empty file in
    // its place.
    EXPECT_EQ(Ledger(), before);
    EXPECT_TRUE(Warned("could not be written"));
    Frames(1);
    // The game was still paid: the store took the money.
    EXPECT_THAT(listener.heard, ElementsAre("initialized", "bought remove_ads_x", "bought second_x"));
}

TEST_F(DesktopPurchaseServiceTest, AListenerThatGoesHearsNothingMore) {
    DesktopPurchaseService service(Options(DesktopPurchaseService::Answer::Buy));
    Ready(service);
    // Leaves an answer waiting for the next frame, which is what removing the listener has to deal
    // with.
    Buy(service, "remove_ads_x");
    service.RemoveListener(listener);
    Frames(2);
    EXPECT_THAT(listener.heard, ElementsAre("initialized"));
    // The waiting answer is dropped along with the listener, not held back for whoever initialises
    // next.
    EXPECT_EQ(service.PendingAnswers(), 0u);
    // Not initialised for anyone now: a purchase is refused, not asked.
    service.InitiatePurchase(*service.FindProduct("remove_ads_x"));
    EXPECT_FALSE(service.ConfirmationShowing());
}

}  // namespace
}  // namespace bs
