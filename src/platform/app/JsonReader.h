#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace bs {

/// A text that is not JSON, or not JSON we agree to build: the message names the source and the
/// key where reading stopped.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The one way every file the game reads becomes a JSON tree: the save, the settings and the data
/// assets. A hostile file must not be able to crash the reader, so nesting is limited before any
/// of the tree is built (the order-keeping object type recurses once per level when it grows, and
/// 100,000 levels overflow the stack), and a member named twice in one object is never silently
/// resolved in favour of one of its values. Objects are kept to a size that reads in moments.
struct JsonReader {
    /// Our deepest file nests four levels; sixty-four leaves room for any hand-written settings.
    static constexpr int kMaxDepth = 64;
    /// The order-keeping object finds a key by walking its members, so an object of 90,000
    /// members took 20 s to read; ours hold at most fifty.
    static constexpr std::size_t kMaxMembers = 1000;

    /// Parses `text` (a leading UTF-8 byte-order mark is skipped). `source` names the file in
    /// messages. A member repeated within one object is refused, unless `duplicate` is given: then
    /// the first repeated member's path is stored there (empty when none) and the later value wins.
    /// Throws JsonError.
    static nlohmann::ordered_json Parse(std::string_view text, std::string_view source, std::string* duplicate = nullptr,
                                        int maxDepth = kMaxDepth);
};

}  // namespace bs
