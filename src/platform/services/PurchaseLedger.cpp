/*
 * Turns the desktop store's purchases into the text of its ledger and back. Serialise writes the
 * product ids and the pending entries with a SHA-256 digest over them; Read accepts a text only
 * when its size, shape and digest all hold. Read fills a local result that leaves only at the end,
 * so a refusal halfway gives the caller a reason and no products. Both sides build the digest's
 * text through DigestOf and must keep doing so, or a ledger just written would be refused.
 */
#include "platform/services/PurchaseLedger.h"

#include "platform/app/JsonReader.h"
#include "platform/crypto/Sha256.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace bs {
namespace {

/// Mixed into the digest so that a ledger cannot be made by hashing a list alone. It is in this
/// source for anyone to read, so like the save's digest it shows an edit, it does not stop a
/// determined one.
constexpr std::string_view kDigestSalt = "bladespire-ledger-1:";

/// A ledger without pending purchases hashes its products alone, as every ledger did before
/// pending purchases were kept, so those files stay genuine.
std::string DigestOf(const nlohmann::ordered_json& products, const nlohmann::ordered_json* pending) {
    // The dumps are compact, so the file's spacing plays no part in the digest. The order of the
    // entries, and of the members inside one, does count: ordered_json keeps it.
    std::string text = std::string(kDigestSalt) + products.dump();
    if (pending != nullptr) text += pending->dump();
    return Sha256::HexDigest(text);
}

bool Refuse(std::string* why, std::string message) {
    if (why != nullptr) *why = std::move(message);
    return false;
}

// The length is in bytes, not characters: 1 to 128 pass, 0 and 129 do not. The type is tested
// first because get_ref throws on a value that is not a string.
bool ShortText(const nlohmann::ordered_json& value) {
    return value.is_string() && !value.get_ref<const std::string&>().empty() &&
           value.get_ref<const std::string&>().size() <= PurchaseLedger::kMaxIdLength;
}

}  // namespace

std::string PurchaseLedger::Serialise(const std::vector<std::string>& products, const std::vector<Pending>& pending) {
    nlohmann::ordered_json ids = nlohmann::ordered_json::array();
    for (const std::string& id : products) ids.push_back(id);
    nlohmann::ordered_json file;
    file["Version"] = kVersion;
    file["Products"] = ids;
    // With nothing pending the member is left out rather than written as an empty array: Read
    // would hash that array's "[]" after the products, which gives another digest.
    if (pending.empty()) {
        file["Digest"] = DigestOf(ids, nullptr);
    } else {
        nlohmann::ordered_json waiting = nlohmann::ordered_json::array();
        for (const Pending& p : pending) waiting.push_back({{"Transaction", p.transaction}, {"Product", p.product}});
        file["Pending"] = waiting;
        file["Digest"] = DigestOf(ids, &waiting);
    }
    return file.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// Goes through the full Read, so a bad pending entry refuses the products too.
std::optional<std::vector<std::string>> PurchaseLedger::Parse(std::string_view text, std::string* why) {
    std::optional<Contents> contents = Read(text, why);
    if (!contents) return std::nullopt;
    return std::move(contents->products);
}

std::optional<PurchaseLedger::Contents> PurchaseLedger::Read(std::string_view text, std::string* why) {
    if (text.size() > kMaxFileBytes) {
        Refuse(why, "larger than any ledger");
        return std::nullopt;
    }
    nlohmann::ordered_json file;
    try {
        file = JsonReader::Parse(text, PurchaseLedger::kFileName);
    } catch (const JsonError& e) {
        Refuse(why, e.what());
        return std::nullopt;
    }
    // Null stands for an absent member. The pointers lead into `file`, which must stay unchanged
    // while they are in use.
    const auto member = [&file](const char* name) -> const nlohmann::ordered_json* {
        const auto it = file.find(name);
        return it == file.end() ? nullptr : &*it;
    };
    if (!file.is_object()) {
        Refuse(why, "not an object");
        return std::nullopt;
    }
    const auto* version = member("Version");
    // A floating-point version is refused even when its value equals kVersion.
    if (version == nullptr || !version->is_number_integer() || version->get<long long>() != kVersion) {
        Refuse(why, "not a version " + std::to_string(kVersion) + " ledger");
        return std::nullopt;
    }
    const auto* products = member("Products");
    const auto* digest = member("Digest");
    const auto* pending = member("Pending");
    if (products == nullptr || !products->is_array() || digest == nullptr || !digest->is_string() ||
        (pending != nullptr && !pending->is_array())) {
        Refuse(why, "\"Products\", \"Pending\" or \"Digest\" missing or of the wrong type");
        return std::nullopt;
    }
    // The limit holds for each list on its own: 256 products beside 256 pending purchases pass,
    // 257 of either do not.
    if (products->size() > kMaxProducts || (pending != nullptr && pending->size() > kMaxProducts)) {
        Refuse(why, "more products than any ledger holds");
        return std::nullopt;
    }
    Contents contents;
    for (const auto& id : *products) {
        if (!ShortText(id)) {
            Refuse(why, "a product id that is not a short text");
            return std::nullopt;
        }
        contents.products.push_back(id.get<std::string>());
    }
    if (pending != nullptr) {
        for (const auto& entry : *pending) {
            // The order of the tests matters: operator[] on a const object needs the key to exist,
            // so contains comes first. Size 2 leaves no room for an extra member.
            const bool shaped = entry.is_object() && entry.size() == 2 && entry.contains("Transaction") &&
                                entry.contains("Product") && ShortText(entry["Transaction"]) && ShortText(entry["Product"]);
            if (!shaped) {
                Refuse(why, "a pending purchase that is not a transaction and a product id");
                return std::nullopt;
            }
            Pending p{entry["Transaction"].get<std::string>(), entry["Product"].get<std::string>()};
            // Only the transaction must be unique; the same product may be pending under several
            // transactions.
            const bool named = std::any_of(contents.pending.begin(), contents.pending.end(),
                                           [&p](const Pending& q) { return q.transaction == p.transaction; });
            if (named) {
                // One sale is paid once: a second entry for it is not ours.
                Refuse(why, "a transaction named twice");
                return std::nullopt;
            }
            contents.pending.push_back(std::move(p));
        }
    }
    // Hashes the lists as parsed, repeated ids included, because Serialise hashes the ids just as
    // it was given them.
    if (digest->get_ref<const std::string&>() != DigestOf(*products, pending)) {
        Refuse(why, "the digest does not match: the file was edited");
        return std::nullopt;
    }
    // A repeated id is harmless but says nothing more; keep the first.
    std::vector<std::string> unique;
    // For example "a", "b", "a" becomes "a", "b", with the order of first purchase kept.
    for (std::string& id : contents.products) {
        if (std::find(unique.begin(), unique.end(), id) == unique.end()) unique.push_back(std::move(id));
    }
    contents.products = std::move(unique);
    return contents;
}

}  // namespace bs
