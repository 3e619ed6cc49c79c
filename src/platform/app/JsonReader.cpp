#include "platform/app/JsonReader.h"

#include <set>
#include <vector>

namespace bs {
namespace {
using Json = nlohmann::ordered_json;

// Builds the tree through nlohmann's own builder, counting levels and keys on the way. The parser
// itself keeps its state on the heap, so refusing here, before a level is opened, is enough.
class Builder {
public:
    Builder(Json& root, int maxDepth, bool reportDuplicates)
        : dom_(root, /*allow_exceptions=*/false), maxDepth_(maxDepth), reportDuplicates_(reportDuplicates) {}

    bool null() { return Value() && dom_.null(); }
    bool boolean(bool v) { return Value() && dom_.boolean(v); }
    bool number_integer(Json::number_integer_t v) { return Value() && dom_.number_integer(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return Value() && dom_.number_unsigned(v); }
    bool number_float(Json::number_float_t v, const Json::string_t& s) { return Value() && dom_.number_float(v, s); }
    bool string(Json::string_t& v) { return Value() && dom_.string(v); }
    bool binary(Json::binary_t& v) { return Value() && dom_.binary(v); }

    bool start_object(std::size_t n) { return Open(false) && dom_.start_object(n); }
    bool end_object() { return Close() && dom_.end_object(); }
    bool start_array(std::size_t n) { return Open(true) && dom_.start_array(n); }
    bool end_array() { return Close() && dom_.end_array(); }

    bool key(Json::string_t& k) {
        Level& level = levels_.back();
        level.key.clear();  // a message about this member names the object that holds it
        if (level.keys.size() >= JsonReader::kMaxMembers) {
            return Refuse("more than " + std::to_string(JsonReader::kMaxMembers) + " members in one object");
        }
        if (!level.keys.insert(k).second) {
            if (!reportDuplicates_) return Refuse("member \"" + k + "\" appears twice");
            if (firstDuplicate_.empty()) firstDuplicate_ = Path() + (levels_.size() > 1 ? "/" : "") + k;
        }
        level.key = k;
        return dom_.key(k);
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        // nlohmann's own messages start with "[json.exception.parse_error.101] ": ours name the file.
        std::string what = e.what();
        if (const auto end = what.find("] "); what.rfind("[json.exception.", 0) == 0 && end != std::string::npos) {
            what.erase(0, end + 2);
        }
        // The value that failed never reached us: in an array it is the one after those seen.
        return Refuse(what, /*valueUnseen=*/true);
    }

    const std::string& error() const { return error_; }
    const std::string& firstDuplicate() const { return firstDuplicate_; }

private:
    struct Level {
        bool array = false;
        std::size_t index = 0;  // of the next element of an array
        std::string key;        // the member being read in an object
        std::set<std::string> keys;
    };

    // Called before each value and each opened level: arrays count their elements for the path.
    bool Value() {
        if (!levels_.empty() && levels_.back().array) ++levels_.back().index;
        return true;
    }
    bool Open(bool array) {
        Value();
        if (static_cast<int>(levels_.size()) >= maxDepth_) {
            return Refuse("nested deeper than " + std::to_string(maxDepth_) + " levels");
        }
        levels_.push_back(Level{array, 0, {}, {}});
        return true;
    }
    bool Close() {
        levels_.pop_back();
        return true;
    }
    bool Refuse(const std::string& why, bool valueUnseen = false) {
        const std::string at = Path(valueUnseen);
        error_ = at.empty() ? why : "at \"" + at + "\": " + why;
        return false;
    }
    // Keys and indexes from the top, as "EnemyDictionary/Ghost/ChaseDistance"; a path through a
    // hostile nest is cut short, since its first levels already say where it is.
    std::string Path(bool valueUnseen = false) const {
        constexpr std::size_t kMaxParts = 8;
        std::string path;
        for (std::size_t i = 0; i < levels_.size(); ++i) {
            const Level& level = levels_[i];
            if (!level.array && level.key.empty()) break;
            if (i == kMaxParts) {
                path += "/...";
                break;
            }
            const bool innermost = i + 1 == levels_.size();
            const std::size_t index = innermost && valueUnseen ? level.index : level.index - (level.index > 0);
            if (!path.empty()) path += '/';
            path += level.array ? std::to_string(index) : level.key;
        }
        return path;
    }

    nlohmann::detail::json_sax_dom_parser<Json> dom_;
    std::vector<Level> levels_;
    int maxDepth_;
    bool reportDuplicates_;
    std::string error_;
    std::string firstDuplicate_;
};
}  // namespace

Json JsonReader::Parse(std::string_view text, std::string_view source, std::string* duplicate, int maxDepth) {
    Json root;
    Builder builder(root, maxDepth, duplicate != nullptr);
    const bool ok = Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json,
                                    /*strict=*/true);
    if (!ok) {
        throw JsonError(std::string(source) + ": not valid JSON" +
                        (builder.error().empty() ? std::string() : " (" + builder.error() + ")"));
    }
    if (duplicate != nullptr) *duplicate = builder.firstDuplicate();
    return root;
}

}  // namespace bs
