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
    /// The text is not a record: not JSON (or nested deeper than any record), not an object, a
    /// member of the wrong type or one its field cannot hold (a fraction for a whole number, a
    /// number beyond int32). Values the field holds but the game never writes are clamped, not
    /// refused. Missing members are not an error (they keep the new record's defaults) and
    /// unknown members are ignored, so older and newer files load.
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
    /// The same into `out`, whose memory is reused: a save on the main thread allocates nothing
    /// here once the buffer has grown to a record's size.
    static void SerialiseWithoutDigest(const SaveGameData& record, std::string& out);
    /// The text nlohmann's dump (indent 2) makes of the record's JSON tree, built from the same
    /// member table: the reference the direct writer is tested and benchmarked against, not
    /// used to save. `withDigest` false writes the digest as null.
    static std::string SerialiseThroughJsonTree(const SaveGameData& record, bool withDigest);
    /// The digest of a file text: SHA-256 (lowercase hex) of everything up to the end of the
    /// last "HashOfContents"; of the whole text when the name is missing. A leading byte-order
    /// mark is not part of the text (an editor may add one without changing a value).
    static std::string DigestOf(std::string_view text);
    /// The same into `into`, keeping its room: the save's digest is taken at every save.
    static void DigestOf(std::string_view text, std::string& into);

    struct Loaded {
        SaveGameData record;
        /// The digest matches, nothing but the digest follows it, and no member is named twice.
        /// Otherwise the file was edited: the game plays with it but never writes it again.
        bool genuine = false;
    };
    /// The record of a file text, every member fitted to its range. Throws FormatError.
    static Loaded Read(std::string_view text);
    /// Read(text).record.
    static SaveGameData Parse(std::string_view text);
};

}  // namespace bs
