#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bs {

/// The text of the desktop store's ledger: the ids of the non-consumables bought on this device,
/// in the order they were bought, with a digest that shows a hand edit. No file access here, so
/// the reader can be tested on plain text.
///
/// The ledger grants things, so a file that is anything but a ledger we wrote is refused whole:
/// nothing is granted from a part of it.
class PurchaseLedger {
public:
    static constexpr const char* kFileName = "Purchases.dat";
    /// A real ledger is a few hundred bytes; anything far larger is not ours.
    static constexpr std::size_t kMaxFileBytes = 64 * 1024;
    static constexpr std::size_t kMaxProducts = 256;
    static constexpr std::size_t kMaxIdLength = 128;
    static constexpr int kVersion = 1;

    /// The file text of these ids (indented JSON: "Version", "Products", "Digest").
    static std::string Serialise(const std::vector<std::string>& products);
    /// The ids of a file text, or nothing with the reason in `why`: not JSON, not an object, another
    /// version, a member of the wrong type, too many or too long ids, or a digest that does not
    /// match. Never throws.
    static std::optional<std::vector<std::string>> Parse(std::string_view text, std::string* why = nullptr);
};

}  // namespace bs
