#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace bs {

/// Whole-file operations on the data folder. All return false or nullopt on failure and never throw.
///
/// The data folder is a place other programs (and other people) can write to, so nothing here
/// follows a symbolic link, opens anything but a regular file, or reads without a size cap: a link
/// planted under one of our names must not make the game write elsewhere, and a FIFO or a device
/// must not hang it.
class FileSystem {
public:
    /// Why a read gave nothing.
    enum class ReadError {
        None,
        Missing,     ///< no file of that name
        CannotOpen,  ///< there, but not ours to open (permissions, a link)
        NotRegular,  ///< a FIFO, a device, a folder
        TooLarge,    ///< above the caller's cap
        Io,          ///< the read itself failed
    };
    /// Whether a read goes through a symbolic link. Files of the data folder are read with Refuse
    /// (a link there is foreign); paths a person names (--settings, system files) may be links.
    enum class Links { Follow, Refuse };
    /// Cap on the lines read by ReadAllLines.
    static constexpr std::size_t kMaxLinesBytes = 1024 * 1024;

    /// A regular file (not a link, not a special file) of that name.
    static bool Exists(const std::string& path);
    /// Creates an empty file if none exists; false when the name holds anything but a regular file.
    static bool CreateEmpty(const std::string& path);
    /// The file's lines without their line feeds (a final line feed does not add an empty line).
    static std::optional<std::vector<std::string>> ReadAllLines(const std::string& path, std::size_t maxBytes = kMaxLinesBytes,
                                                                Links links = Links::Follow);
    /// The whole file, refused when larger than `maxBytes` or not a regular file; `why` says what
    /// went wrong.
    static std::optional<std::string> ReadAllText(const std::string& path, std::size_t maxBytes, ReadError* why = nullptr,
                                                  Links links = Links::Follow);
    /// A sentence for a ReadError ("cannot be opened: Permission denied").
    static std::string Describe(ReadError error, int savedErrno);
    /// Replaces the file atomically: a temporary file of a unique name in the same folder, flushed
    /// to disk, then renamed over the old one, so a crash leaves either the old or the new
    /// contents. A link under `path` is replaced, never written through.
    /// `Durability::Unsynced` skips the syncs: still never torn (the rename is atomic), but a power
    /// loss may keep the old contents; for files that may lose their newest part (the log).
    enum class Durability { Synced, Unsynced };
    static bool WriteAllTextAtomic(const std::string& path, std::string_view text, std::string* error = nullptr,
                                   Durability durability = Durability::Synced);
    static bool AppendText(const std::string& path, std::string_view text);
    static bool Remove(const std::string& path);
    /// Removes the temporaries a crash left beside `path` (WriteAllTextAtomic's unique names, and
    /// the fixed "PATH.tmp" of older versions); links among them are removed, not followed. Only
    /// for a folder this process has locked: another writer's temporary would go too.
    static void RemoveStaleTemporaries(const std::string& path);
    /// Creates the folder (and parents) and checks that a file can be written in it.
    static bool EnsureWritableDirectory(const std::string& path, std::string* error);
    /// Opens a regular file for appending (created if missing), refusing links and special files;
    /// -1 on failure with errno set. The caller closes it.
    static int OpenForAppend(const std::string& path);
    /// Writes all of `text` to `fd`; false on the first error (errno set).
    static bool WriteFully(int fd, std::string_view text);

    /// Files a person names for the program's output (a summary, a screenshot, a recording) follow
    /// one rule. A name that is the program's own standard output or error (`/dev/stdout`,
    /// `/proc/self/fd/2`, a link to either) is written there, after what was printed. Anything else
    /// must be a regular file or nothing yet and is replaced whole (WriteAllTextAtomic): a link
    /// under the name is replaced, never written through. A FIFO, a device or a folder is refused,
    /// since opening a FIFO nobody reads waits forever.
    /// Why `path` cannot take output ("'x' is a folder, not a file"), or empty when it can.
    static std::string OutputFileProblem(const std::string& path);
    /// Writes `bytes` to `path` by that rule; false with `error` set when it cannot.
    static bool WriteOutputFile(const std::string& path, std::string_view bytes, std::string* error);

    /// Test seam for a hostile disk: called before every write to a file and before every sync
    /// with the path and "write" or "sync". It may sleep (a slow disk) or return an errno value
    /// (ENOSPC: a full disk) that makes the operation fail; 0 lets it go on. Set it only while no
    /// write is in flight; an empty function removes it.
    using FaultHook = std::function<int(std::string_view path, std::string_view operation)>;
    static void SetFaultHook(FaultHook hook);
};

/// An exclusive lock on a folder, held for the life of the object: two instances of the game on one
/// data folder would otherwise overwrite each other's progress.
class FolderLock {
public:
    /// Locks `folder` through the file ".lock" in it. Returns an empty lock and a message when
    /// another process holds it or the lock file cannot be opened. A link, FIFO or folder under
    /// ".lock" is never opened: the folder itself is locked instead and `notice` says so.
    static FolderLock Acquire(const std::string& folder, std::string* error, std::string* notice = nullptr);

    FolderLock() = default;
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

/// Writes one file from a thread of its own, so the frame never waits for the disk. The caller
/// hands over finished bytes; bytes handed over while a write is under way replace those still
/// waiting (only the newest matter: every submission is the whole file). Each write is atomic
/// (WriteAllTextAtomic). Outcomes are collected on the caller's thread with TakeOutcome.
class AtomicFileWriter {
public:
    struct Outcome {
        int failures = 0;  ///< writes that failed since the last TakeOutcome
        int written = 0;   ///< writes that succeeded since the last TakeOutcome
        bool lastFailed = false;
        std::string error;  ///< what the last failure said
    };

    explicit AtomicFileWriter(std::string path);
    ~AtomicFileWriter();  ///< flushes what is waiting, then stops the thread
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    /// Takes `bytes` (swapped out, no copy) and gives back a buffer with spare capacity to reuse.
    /// Returns the submission's number (1, 2, ...), which `Written` compares with.
    std::uint64_t Submit(std::string& bytes);
    /// Returns once everything submitted so far is written or has failed.
    void Flush();
    /// What happened since the last call.
    Outcome TakeOutcome();
    /// Submissions that replaced one still waiting, since the start.
    int collapsed() const;
    /// The number of the newest submission that is on disk (0: none yet). Every submission is the
    /// whole file, so one that is on disk holds everything submitted before it too.
    std::uint64_t Written() const;
    const std::string& path() const { return path_; }

private:
    void Run();
    /// Writes what is waiting; called with `lock` held, which it lets go during the write.
    void WritePending(std::unique_lock<std::mutex>& lock);

    const std::string path_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::string pending_;
    std::string writing_;
    bool hasPending_ = false;
    std::uint64_t submitted_ = 0;
    std::uint64_t pendingNumber_ = 0;
    std::uint64_t written_ = 0;
    bool busy_ = false;
    bool stop_ = false;
    int collapsed_ = 0;
    Outcome outcome_;
    std::thread thread_;
};

}  // namespace bs
