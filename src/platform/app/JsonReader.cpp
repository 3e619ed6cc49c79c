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
        level.key = k;
        if (!level.keys.insert(k).second) {
            if (!reportDuplicates_) return Refuse("member \"" + k + "\" appears twice");
            if (firstDuplicate_.empty()) firstDuplicate_ = Path();
        }
        return dom_.key(k);
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        // nlohmann's own messages start with "[json.exception.parse_error.101] ": ours name the file.
        std::string what = e.what();
        if (const auto end = what.find("] "); what.rfind("[json.exception.", 0) == 0 && end != std::string::npos) {
            what.erase(0, end + 2);
        }
        return Refuse(what);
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
    bool Refuse(const std::string& why) {
        const std::string at = Path();
        error_ = at.empty() ? why : "at \"" + at + "\": " + why;
        return false;
    }
    std::string Path() const {
        std::string path;
        for (const Level& level : levels_) {
            const std::string part = level.array ? std::to_string(level.index == 0 ? 0 : level.index - 1) : level.key;
            if (part.empty() && !level.array) break;
            if (!path.empty()) path += '/';
            path += part;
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
