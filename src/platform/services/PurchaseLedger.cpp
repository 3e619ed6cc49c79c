/*
 * Turns a list of product ids into the ledger's text and back. Serialise stores the ids with a
 * digest of them; Parse checks size, syntax, version, types and limits in that order, then
 * computes the same digest from the ids it read. Both sides share DigestOf, so a change there
 * makes ledgers already written unreadable.
 */
#include "platform/services/PurchaseLedger.h"

#include "platform/app/JsonReader.h"
#include "platform/crypto/Sha256.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace bs {
namespace {

/// Mixed into the digest so that a ledger cannot be made by hashing a list alone; like the save's
/// digest it shows an edit, it does not stop a determined one.
constexpr std::string_view kDigestSalt = "bladespire-ledger-1:";

// Hashes the salt followed by the compact array, such as ["a","b"]. The order of the ids counts,
// but the file's own indentation does not, since the parsed array is written out afresh.
std::string DigestOf(const nlohmann::ordered_json& products) {
    return Sha256::HexDigest(std::string(kDigestSalt) + products.dump());
}

bool Refuse(std::string* why, std::string message) {
    if (why != nullptr) *why = std::move(message);
    return false;
}

}  // namespace

// Ids must keep to Parse's limits, which are not checked here. An empty list gives a valid ledger
// that Parse reads back as an empty vector, not as a refusal.
std::string PurchaseLedger::Serialise(const std::vector<std::string>& products) {
    nlohmann::ordered_json ids = nlohmann::ordered_json::array();
    for (const std::string& id : products) ids.push_back(id);
    nlohmann::ordered_json file;
    file["Version"] = kVersion;
    file["Products"] = ids;
    file["Digest"] = DigestOf(ids);
    return file.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::optional<std::vector<std::string>> PurchaseLedger::Parse(std::string_view text, std::string* why) {
    // Checked before parsing, so an oversized text costs no parse; exactly 65536 bytes still pass.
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
    const auto member = [&file](const char* name) -> const nlohmann::ordered_json* {
        const auto it = file.find(name);
        return it == file.end() ? nullptr : &*it;
    };
    if (!file.is_object()) {
        Refuse(why, "not an object");
        return std::nullopt;
    }
    const auto* version = member("Version");
    // Read as long long because a narrower read could wrap: 4294967297 cut to 32 bits would pass
    // for 1.
    if (version == nullptr || !version->is_number_integer() || version->get<long long>() != kVersion) {
        Refuse(why, "not a version " + std::to_string(kVersion) + " ledger");
        return std::nullopt;
    }
    const auto* products = member("Products");
    const auto* digest = member("Digest");
    if (products == nullptr || !products->is_array() || digest == nullptr || !digest->is_string()) {
        Refuse(why, "\"Products\" or \"Digest\" missing or of the wrong type");
        return std::nullopt;
    }
    if (products->size() > kMaxProducts) {
        Refuse(why, "more products than any ledger holds");
        return std::nullopt;
    }
    std::vector<std::string> ids;
    for (const auto& id : *products) {
        // The type test must come first: get_ref throws on a value that is not a string. The
        // length is in bytes.
        if (!id.is_string() || id.get_ref<const std::string&>().empty() ||
            id.get_ref<const std::string&>().size() > kMaxIdLength) {
            Refuse(why, "a product id that is not a short text");
            return std::nullopt;
        }
        ids.push_back(id.get<std::string>());
    }
    // Compared before repeats are dropped, because the digest covers the array just as the file
    // holds it.
    if (digest->get_ref<const std::string&>() != DigestOf(*products)) {
        Refuse(why, "the digest does not match: the file was edited");
        return std::nullopt;
    }
    // A repeated id is harmless but says nothing more; keep the first.
    std::vector<std::string> unique;
    for (std::string& id : ids) {
        if (std::find(unique.begin(), unique.end(), id) == unique.end()) unique.push_back(std::move(id));
    }
    return unique;
}

}  // namespace bs
