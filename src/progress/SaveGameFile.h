#pragma once

#include "progress/SaveGameData.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace bs {

/// The text form of the save record: indented JSON, members in field order, HashOfContents last,
/// and the digest that guards it. No file access here, so the loader can be tested and fuzzed on
/// plain text.
class SaveGameFile {
public:
    /// The text is not a record: not JSON, not an object, a member of the wrong type or out of
    /// range. Missing members are not an error (they keep the new record's defaults) and unknown
    /// members are ignored, so older and newer files load.
    class FormatError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    static constexpr const char* kHashMember = "HashOfContents";
    /// Larger files are refused unread: a real record is a few kilobytes.
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

    /// The record as it is written to the file, with its digest in HashOfContents.
    static std::string Serialise(const SaveGameData& record);
    /// The record's text with the digest left out (null), before the digest is known.
    static std::string SerialiseWithoutDigest(const SaveGameData& record);
    /// The digest of a file text: SHA-256 (lowercase hex) of everything up to the end of the
    /// last "HashOfContents"; of the whole text when the name is missing.
    static std::string DigestOf(std::string_view text);
    /// Throws FormatError.
    static SaveGameData Parse(std::string_view text);
};

}  // namespace bs
