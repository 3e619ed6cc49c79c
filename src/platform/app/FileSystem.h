#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bs {

/// Whole-file operations on the data folder. All return false or nullopt on failure and never throw.
class FileSystem {
public:
    static bool Exists(const std::string& path);
    /// Creates an empty file if none exists.
    static bool CreateEmpty(const std::string& path);
    /// The file's lines without their line feeds (a final line feed does not add an empty line).
    static std::optional<std::vector<std::string>> ReadAllLines(const std::string& path);
    /// The whole file, refused when larger than `maxBytes`.
    static std::optional<std::string> ReadAllText(const std::string& path, std::size_t maxBytes);
    /// Replaces the file atomically: a temporary file in the same folder, flushed to disk, then
    /// renamed over the old one, so a crash leaves either the old or the new contents.
    static bool WriteAllTextAtomic(const std::string& path, std::string_view text);
    static bool AppendText(const std::string& path, std::string_view text);
    static bool Remove(const std::string& path);
    /// Creates the folder (and parents) and checks that a file can be written in it.
    static bool EnsureWritableDirectory(const std::string& path, std::string* error);
};

}  // namespace bs
