// The real program killed at every step of buying coin packs, then started again: every pack the
// store charged for is paid exactly once, none lost and none twice. The purchases are taps on the
// coin shop and on the store's question, played back from a recording; the kills are the
// program's own exit at a named step (debug builds) and plain kill -9 at moments spread over
// the session.
#include "GameProcess.h"
#include "Replay.h"
#include "platform/app/Application.h"
#include "platform/app/FaultExit.h"
#include "platform/render/Screen.h"
#include "platform/services/PurchaseSteps.h"
#include "services/CoinShopFixture.h"

#include <nlohmann/json.hpp>

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace bs {
namespace {

namespace fs = std::filesystem;
using T = UIType;

constexpr int kPackCoins = 2000;
constexpr int kPurchases = 3;
constexpr double kFrameStep = 1.0 / 60.0;

/// What a data folder holds after a session, read the way the game reads it.
struct Kept {
    bool found = false;
    SaveGameData save;
    PurchaseLedger::Contents ledger;
};

Kept Read(const std::string& folder) {
    Kept kept;
    const auto save = FileSystem::ReadAllText(folder + SaveGameController::kFileName, 1 << 20);
    if (!save) return kept;
    kept.found = true;
    kept.save = SaveGameFile::Parse(*save);
    const auto ledger = FileSystem::ReadAllText(folder + "/" + PurchaseLedger::kFileName, PurchaseLedger::kMaxFileBytes);
    if (ledger) kept.ledger = PurchaseLedger::Read(*ledger).value_or(PurchaseLedger::Contents{});
    return kept;
}

/// The transactions the store charged for: those the save has paid, and those it still holds.
std::set<std::string> Charged(const Kept& kept) {
    std::set<std::string> charged(kept.save.CreditedPurchaseList.begin(), kept.save.CreditedPurchaseList.end());
    for (const auto& p : kept.ledger.pending) charged.insert(p.transaction);
    return charged;
}

class PurchaseKillTest : public test::CoinShopTest {
protected:
    PurchaseKillTest() {
        // The places of the taps, as the coin shop and the store's question lay them out.
        WaitFor(T::IAPShop);
        buy_ = BuyAt(kLargePack);
        TapAt(buy_);
        confirm_ = QuestionAt("Buy");
        TapQuestion("Cancel");
        WriteReplay();
    }

    /// Three purchases of 2,000 coins, each a tap on BUY and one on the question's Buy.
    void WriteReplay() {
        app::ReplayData data;
        data.gameVersion = Application::version();
        data.seed = 5;
        data.screenWidth = Screen::width();  // the headless program's screen, as here
        data.screenHeight = Screen::height();
        data.steps = {{1, static_cast<float>(kFrameStep)}};
        const auto tap = [&data](std::uint64_t frame, Vector2 at) {
            for (const auto type : {InputEvent::Type::TouchDown, InputEvent::Type::TouchUp}) {
                InputEvent event;
                event.type = type;
                event.id = 7;
                event.position = at;
                data.events.push_back({frame, event});
                ++frame;
            }
        };
        std::uint64_t frame = 120;  // the shop has opened and settled
        for (int i = 0; i < kPurchases; ++i, frame += 40) {
            tap(frame, buy_);
            tap(frame + 12, confirm_);
        }
        data.frames = frame + 30;
        std::string error;
        ASSERT_TRUE(app::ReplayFile::Write(work.file("buy.replay"), data, error)) << error;
    }

    /// Plays the purchases with `prefix` before the program (an environment, or a kill around
    /// it) in a temporary folder of its own; returns the data folder the session left, moved to
    /// `name`, or empty when it left none.
    std::string Session(const std::string& name, const std::string& prefix, const std::string& wrap = {},
                        const std::string& more = {}) {
        const std::string folder = work.file(name);
        fs::create_directories(folder + "/tmp");
        std::string command = "env " + prefix + " TMPDIR=" + folder + "/tmp " + std::string(BLADESPIRE_BINARY_DIR) +
                              "/bladespire --headless --screen IAPShop --replay " + work.file("buy.replay") + more;
        // `wrap` runs beside the program, which it knows as $!; the status is the program's. The
        // runner puts its deadline in front of one program, so the pair goes through a shell.
        if (!wrap.empty()) command = "sh -c '" + command + " & " + wrap + "; wait $!; exit $?'";
        last = test::RunProgram(command, "");
        // A replay plays in a fresh temporary folder; a kill leaves it behind.
        for (const auto& entry : fs::directory_iterator(folder + "/tmp")) {
            if (entry.path().filename().string().rfind("bladespire-replay-", 0) != 0) continue;
            fs::rename(entry.path(), folder + "/data");
            return folder + "/data";
        }
        return {};
    }

    /// Starts the game again on `data` as a player would, past the logo to the main menu, and
    /// lets it settle; the coins it shows.
    int Restart(const std::string& data) {
        const test::ProcessOutcome r = test::RunBuiltGame("--headless --frames 400 --data-dir " + data + " --summary " +
                                                          work.file("summary.json"));
        EXPECT_EQ(r.status, 0) << r.output;
        return SummaryCoins();
    }
    /// The coins of the last summary written.
    int SummaryCoins() const {
        std::ifstream in(work.file("summary.json"));
        const auto summary = nlohmann::json::parse(in, nullptr, false);
        return summary.is_object() && summary.contains("save") ? summary["save"]["coins"].get<int>() : -1;
    }

    /// After the restart: the coins are those of the transactions charged, each once, and the
    /// store has nothing left to hand over; a pack paid only now says so in the log.
    void ExpectPaidOnce(const std::string& data, const Kept& killed, const std::string& what) {
        const std::set<std::string> charged = Charged(killed);
        const auto& paid = killed.save.CreditedPurchaseList;
        std::vector<std::string> unpaid;
        for (const auto& p : killed.ledger.pending) {
            if (std::find(paid.begin(), paid.end(), p.transaction) == paid.end()) unpaid.push_back(p.transaction);
        }
        const int coins = Restart(data);
        const Kept after = Read(data);
        const std::string debugLog = FileSystem::ReadAllText(data + "/Debug.dat", 1 << 20).value_or("");
        for (const std::string& transaction : unpaid) {
            EXPECT_THAT(debugLog, ::testing::HasSubstr("(transaction " + transaction +
                                                       "), bought in an earlier session and not paid until now"))
                << what;
        }
        EXPECT_EQ(coins, kPackCoins * static_cast<int>(charged.size())) << what;
        EXPECT_EQ(std::set<std::string>(after.save.CreditedPurchaseList.begin(), after.save.CreditedPurchaseList.end()), charged)
            << what;
        EXPECT_EQ(after.save.CreditedPurchaseList.size(), charged.size()) << what;
        EXPECT_TRUE(after.ledger.pending.empty()) << what;
    }

    test::TempDir work;
    test::ProcessOutcome last;
    Vector2 buy_;
    Vector2 confirm_;
};

TEST_F(PurchaseKillTest, AKillAtAnyStepOfAPurchaseNeitherLosesNorDoublesAPack) {
    // Uninterrupted, the session buys three packs (its folder goes with it at the end).
    Session("whole", "", "wait", " --summary " + work.file("summary.json"));
    EXPECT_EQ(last.status, 0) << last.output;
    EXPECT_EQ(SummaryCoins(), kPurchases * kPackCoins) << last.output;

    // The first step comes before the store takes the money.
    for (const std::string_view name : PurchaseSteps::kAll) {
        const std::string step(name);
        for (const int nth : {1, kPurchases}) {
            const std::string what = step + ":" + std::to_string(nth);
            const std::string data = Session(step + "-" + std::to_string(nth), "BLADESPIRE_EXIT_AT=" + what);
            EXPECT_EQ(last.status, FaultExit::kStatus) << what << "\n" << last.output;
            ASSERT_FALSE(data.empty()) << what;
            // Every earlier purchase was charged, and this one too once the store took the money.
            const Kept killed = Read(data);
            const std::size_t expected = static_cast<std::size_t>(nth - 1) + (name == PurchaseSteps::kAsked ? 0 : 1);
            EXPECT_EQ(Charged(killed).size(), expected) << what;
            ExpectPaidOnce(data, killed, what);
        }
    }
}

// Kills from outside at moments spread over the session, wherever they fall: the moments are
// fractions of how long an uninterrupted session takes on this machine.
TEST_F(PurchaseKillTest, AKillNineAnywhereInTheSessionNeitherLosesNorDoublesAPack) {
    const auto start = std::chrono::steady_clock::now();
    Session("timed", "");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    constexpr int kKills = 16;
    int killedWithSomethingCharged = 0;
    for (int i = 1; i <= kKills; ++i) {
        const std::string delay = std::to_string(seconds * i / kKills);
        const std::string data = Session("kill-" + std::to_string(i), "", "sleep " + delay + "; kill -9 $! 2>/dev/null");
        if (data.empty()) continue;  // killed before the session had a folder, or it ended first
        const Kept killed = Read(data);
        if (!killed.ledger.pending.empty()) ++killedWithSomethingCharged;
        ExpectPaidOnce(data, killed, "kill -9 after " + delay + " s");
    }
    // How many kills fell while a pack was charged and not yet completed (it varies by machine).
    RecordProperty("killed_with_a_pack_pending", killedWithSomethingCharged);
}

}  // namespace
}  // namespace bs
