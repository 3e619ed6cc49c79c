#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bs {

/// The text of the desktop store's ledger: the ids of the non-consumables bought on this device,
/// in the order they were bought, the consumables paid for but not yet completed by the game,
/// and a digest that shows a hand edit. No file access here, so the reader can be tested on
/// plain text.
///
/// The ledger grants things, so a file that is anything but a ledger we wrote is refused whole:
/// nothing is granted from a part of it. The digest's salt is in this source: anyone can make a
/// digest that matches, so it finds a hand edit, not a determined cheat.
class PurchaseLedger {
public:
    /// A consumable the store has charged for and the game has not yet completed.
    struct Pending {
        std::string transaction;
        std::string product;
        bool operator==(const Pending&) const = default;
    };
    struct Contents {
        std::vector<std::string> products;
        std::vector<Pending> pending;
    };

    static constexpr const char* kFileName = "Purchases.dat";
    /// A real ledger is a few hundred bytes; anything far larger is not ours.
    static constexpr std::size_t kMaxFileBytes = 64 * 1024;
    static constexpr std::size_t kMaxProducts = 256;
    static constexpr std::size_t kMaxIdLength = 128;
    static constexpr int kVersion = 1;

    /// The file text (indented JSON: "Version", "Products", "Pending" only when something is
    /// pending, "Digest"). Without pending purchases it is byte for byte the ledger of before.
    static std::string Serialise(const std::vector<std::string>& products, const std::vector<Pending>& pending = {});
    /// What a file text holds, or nothing with the reason in `why`: not JSON, not an object, another
    /// version, a member of the wrong type, too many or too long ids, a transaction named twice,
    /// or a digest that does not match. Never throws.
    static std::optional<Contents> Read(std::string_view text, std::string* why = nullptr);
    /// The non-consumables of a file text (see Read).
    static std::optional<std::vector<std::string>> Parse(std::string_view text, std::string* why = nullptr);
};

}  // namespace bs
