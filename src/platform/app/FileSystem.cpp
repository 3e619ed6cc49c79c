#include "platform/app/FileSystem.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/core/Threads.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace bs {
namespace {
std::mutex& HookMutex() {
    static std::mutex mutex;
    return mutex;
}
FileSystem::FaultHook& Hook() {
    static FileSystem::FaultHook hook;
    return hook;
}
std::atomic<bool> gHookSet{false};

/// 0, or the errno value the test hook wants this operation to fail with.
int Fault(std::string_view path, std::string_view operation) {
    // Without a hook the cost is one atomic load and no lock.
    if (!gHookSet.load(std::memory_order_acquire)) return 0;
    FileSystem::FaultHook hook;
    {
        const std::lock_guard lock(HookMutex());
        // The hook is copied so that it runs outside the mutex; a hook that calls SetFaultHook
        // itself would otherwise deadlock.
        hook = Hook();
    }
    return hook ? hook(path, operation) : 0;
}

bool Sync(int fd, std::string_view path) {
    if (const int e = Fault(path, "sync"); e != 0) {
        errno = e;
        return false;
    }
    return ::fsync(fd) == 0;
}

bool IsRegular(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return false;
    if (!S_ISREG(st.st_mode)) {
        errno = EINVAL;
        return false;
    }
    return true;
}

/// A regular file opened with `flags`, or -1 (errno set) for anything else. O_NONBLOCK so that
/// opening a FIFO returns at once instead of waiting for its other end; fstat then refuses it.
int OpenRegular(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return -1;
    if (!IsRegular(fd)) {
        // close may overwrite errno, and callers report the reason the file was refused.
        const int e = errno;
        ::close(fd);
        errno = e;
        return -1;
    }
    return fd;
}

std::string FolderOf(const std::string& path) {
    const std::string dir = std::filesystem::path(path).parent_path().string();
    // A bare name such as "save.dat" has no parent part, and an empty path cannot be opened as a
    // folder.
    return dir.empty() ? "." : dir;
}

/// A new file of a unique name beside `path` (mkostemp: O_CREAT|O_EXCL, so nothing planted under
/// the name is ever opened). Returns the descriptor and fills `temp`.
int CreateTemporary(const std::string& path, std::string& temp) {
    // The temporary must share the target's folder because rename cannot cross file systems.
    // mkostemp overwrites the six X characters in place, so temp then holds the real name.
    temp = path + ".tmp-XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    // mkostemp makes the file 0600; the file it replaces was readable like any other of ours.
    if (fd >= 0) ::fchmod(fd, 0644);
    return fd;
}

void SetError(std::string* error, const std::string& what) {
    // Reads errno, so it has to be called before anything that could change it.
    if (error) *error = what + ": " + std::strerror(errno);
}
}  // namespace

bool FileSystem::WriteFully(int fd, std::string_view text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        // write may take only part of the text, so the loop goes on from where it stopped; an
        // interrupted call is simply repeated.
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

void FileSystem::SetFaultHook(FaultHook hook) {
    const std::lock_guard lock(HookMutex());
    gHookSet.store(static_cast<bool>(hook), std::memory_order_release);
    Hook() = std::move(hook);
}

bool FileSystem::Exists(const std::string& path) {
    struct stat st {};
    // lstat does not follow links, so a link to a regular file counts as absent, in line with
    // OpenRegular refusing it.
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FileSystem::CreateEmpty(const std::string& path) {
    // There is no O_TRUNC, so a file that already exists keeps its contents and the call still
    // succeeds.
    const int fd = OpenRegular(path, O_WRONLY | O_CREAT);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

std::optional<std::vector<std::string>> FileSystem::ReadAllLines(const std::string& path, std::size_t maxBytes, Links links) {
    const auto text = ReadAllText(path, maxBytes, nullptr, links);
    if (!text) return std::nullopt;
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A final newline adds no empty line: "a\n\nb\r\n" gives "a", "" and "b". An empty file gives
    // an empty list, while nullopt means the read failed.
    while (start < text->size()) {
        std::size_t end = text->find('\n', start);
        if (end == std::string::npos) end = text->size();
        std::string line = text->substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

std::optional<std::string> FileSystem::ReadAllText(const std::string& path, std::size_t maxBytes, ReadError* why, Links links) {
    const auto fail = [&](ReadError error) -> std::optional<std::string> {
        if (why) *why = error;
        return std::nullopt;
    };
    if (why) *why = ReadError::None;
    // O_NONBLOCK keeps a FIFO from stalling the open before fstat can turn it away.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (links == Links::Refuse ? O_NOFOLLOW : 0));
    if (fd < 0) return fail(errno == ENOENT ? ReadError::Missing : ReadError::CannotOpen);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return fail(ReadError::NotRegular);
    }
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        ::close(fd);
        errno = EFBIG;
        return fail(ReadError::TooLarge);
    }
    // The size is only a hint (the file may grow while we read): the cap is enforced on the bytes.
    std::string text;
    // The spare byte lets the read that finds the end of the file run without growing the buffer
    // first.
    text.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t got = 0;
    while (true) {
        if (got == text.size()) {
            if (text.size() > maxBytes) break;
            // Growth stops at maxBytes + 1: that one extra byte proves the file is over the cap.
            // With a cap of 100, a buffer filled to 101 ends the loop and the result is TooLarge.
            text.resize(std::min(maxBytes + 1, text.size() * 2 + 64));
        }
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int e = errno;
            ::close(fd);
            errno = e;
            return fail(ReadError::Io);
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (got > maxBytes) {
        errno = EFBIG;
        return fail(ReadError::TooLarge);
    }
    text.resize(got);
    return text;
}

std::string FileSystem::Describe(ReadError error, int savedErrno) {
    switch (error) {
        case ReadError::None: return "was read";
        case ReadError::Missing: return "does not exist";
        case ReadError::CannotOpen:
            // ELOOP is what open reports when O_NOFOLLOW meets a link. The caller must save errno
            // right after the failed read and pass it in.
            return savedErrno == ELOOP ? "is a symbolic link" : std::string("cannot be opened: ") + std::strerror(savedErrno);
        case ReadError::NotRegular: return "is not a regular file";
        case ReadError::TooLarge: return "is too large";
        case ReadError::Io: return std::string("cannot be read: ") + std::strerror(savedErrno);
    }
    return "cannot be read";
}

bool FileSystem::WriteAllTextAtomic(const std::string& path, std::string_view text, std::string* error, Durability durability) {
    const bool synced = durability == Durability::Synced;
    std::string temp;
    const int fd = CreateTemporary(path, temp);
    if (fd < 0) {
        SetError(error, "cannot create a temporary file beside '" + path + "'");
        return false;
    }
    bool ok = true;
    if (const int e = Fault(path, "write"); e != 0) {
        errno = e;
        ok = false;
    }
    ok = ok && WriteFully(fd, text) && (!synced || Sync(fd, path));
    const int writeErrno = errno;
    ::close(fd);
    // rename replaces whatever entry holds the name (a link included) and never writes through it.
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        if (ok) SetError(error, "cannot rename the temporary file over '" + path + "'");
        else {
            errno = writeErrno;
            SetError(error, "cannot write '" + path + "'");
        }
        ::unlink(temp.c_str());
        return false;
    }
#if defined(__EMSCRIPTEN__)
    // The page keeps the data folder in the browser's storage and copies it there when told.
    EM_ASM({
        if (Module.bladespireFileWritten) Module.bladespireFileWritten();
    });
#endif
    if (!synced) return true;
    // Make the rename itself durable.
    const int dfd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

int FileSystem::OpenForAppend(const std::string& path) {
    const int fd = OpenRegular(path, O_WRONLY | O_CREAT | O_APPEND);
    if (fd < 0) return -1;
    // Writes may block on a slow disk; nothing else about a regular file needs non-blocking.
    ::fcntl(fd, F_SETFL, O_APPEND);
    return fd;
}

bool FileSystem::AppendText(const std::string& path, std::string_view text) {
    const int fd = OpenForAppend(path);
    if (fd < 0) return false;
    bool ok = true;
    if (const int e = Fault(path, "write"); e != 0) {
        errno = e;
        ok = false;
    }
    // A failure midway can leave the first part of the text in the file; unlike the atomic write,
    // nothing is rolled back.
    ok = ok && WriteFully(fd, text);
    ::close(fd);
    return ok;
}

bool FileSystem::Remove(const std::string& path) {
    std::error_code ec;
    // False covers both a failed removal and a path where nothing existed.
    return std::filesystem::remove(path, ec);
}

// Must not run while a write to the same path is in progress, as it would delete the temporary
// that write is about to rename.
void FileSystem::RemoveStaleTemporaries(const std::string& path) {
    const std::filesystem::path file(path);
    const std::string stem = file.filename().string() + ".tmp";
    std::error_code ec;
    // If the folder cannot be read, the error code form yields an end iterator and the loop does
    // nothing.
    for (const auto& entry : std::filesystem::directory_iterator(FolderOf(path), ec)) {
        const std::string name = entry.path().filename().string();
        // Seven is the dash plus mkostemp's six characters: for "save.dat" both "save.dat.tmp" and
        // "save.dat.tmp-a1B2c3" match, but "save.dat.tmp-old" does not.
        const bool ours = name == stem || (name.size() == stem.size() + 7 && name.compare(0, stem.size() + 1, stem + "-") == 0);
        if (ours && !entry.is_directory(ec)) ::unlink(entry.path().c_str());
    }
}

bool FileSystem::EnsureWritableDirectory(const std::string& path, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec || !std::filesystem::is_directory(path, ec)) {
        if (error) *error = "cannot create the data folder '" + path + "': " + (ec ? ec.message() : "not a folder");
        return false;
    }
    // A probe of a unique name, created exclusively: a planted ".write-test" link is never followed.
    std::string probe;
    // Creating a real file tests what permission bits alone cannot show, such as a read-only
    // mount.
    const int fd = CreateTemporary(path + "/.write-test", probe);
    if (fd < 0) {
        if (error) *error = "cannot write in the data folder '" + path + "': " + std::strerror(errno);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

// --- Output files --------------------------------------------------------------------------------

namespace {
std::string Quoted(const std::string& path) { return "'" + path + "'"; }

/// STDOUT_FILENO or STDERR_FILENO when `path` leads to the very file one of them is open on
/// (stat only looks: a FIFO is not opened), else -1.
int OwnStream(const std::string& path) {
    struct stat target {};
    if (::stat(path.c_str(), &target) != 0) return -1;
    for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
        struct stat own {};
        if (::fstat(fd, &own) == 0 && own.st_dev == target.st_dev && own.st_ino == target.st_ino) return fd;
    }
    return -1;
}

/// What kind of name refuses output, or null for a file, a link or nothing.
const char* Unwritable(mode_t mode) {
    if (S_ISREG(mode) || S_ISLNK(mode)) return nullptr;
    if (S_ISDIR(mode)) return "a folder, not a file";
    if (S_ISFIFO(mode)) return "a pipe, not a file (/dev/stdout takes the output to standard output)";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a file (/dev/stdout takes the output to standard output)";
    return "not a file";
}
}  // namespace

std::string FileSystem::OutputFileProblem(const std::string& path) {
    if (OwnStream(path) >= 0) return {};
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) {
        if (const char* kind = Unwritable(st.st_mode)) return Quoted(path) + " is " + kind;
        if (S_ISREG(st.st_mode) && ::access(path.c_str(), W_OK) != 0) {
            return "cannot write " + Quoted(path) + ": " + std::strerror(errno);
        }
    } else if (errno != ENOENT) {
        return "cannot use " + Quoted(path) + ": " + std::strerror(errno);
    }
    // The new file is made in the folder, whatever the name holds now.
    const std::string folder = FolderOf(path);
    struct stat dir {};
    if (::stat(folder.c_str(), &dir) != 0)
        return "cannot write " + Quoted(path) + ": the folder " + Quoted(folder) + " does not exist";
    if (!S_ISDIR(dir.st_mode)) return "cannot write " + Quoted(path) + ": " + Quoted(folder) + " is not a folder";
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return "cannot write in the folder " + Quoted(folder) + ": " + std::strerror(errno);
    return {};
}

bool FileSystem::WriteOutputFile(const std::string& path, std::string_view bytes, std::string* error) {
    if (const int fd = OwnStream(path); fd >= 0) {
        // After what we printed, at the stream's own position: reopening it would start over.
        std::fflush(fd == STDOUT_FILENO ? stdout : stderr);
        if (WriteFully(fd, bytes)) return true;
        SetError(error, "cannot write " + Quoted(path));
        return false;
    }
    // Looked at again: the name may have changed hands since the start.
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) {
        if (const char* kind = Unwritable(st.st_mode)) {
            if (error) *error = Quoted(path) + " is " + kind;
            return false;
        }
    }
    return WriteAllTextAtomic(path, bytes, error);
}

// --- FolderLock ----------------------------------------------------------------------------------

namespace {

#if defined(__EMSCRIPTEN__)
// flock is a stub in a page, and every tab of the site shares the one data folder the page keeps
// in IndexedDB: the browser's own lock (Web Locks) keeps a second tab out. It is held until the
// tab goes. A browser without Web Locks is let in.
// clang-format off
EM_ASYNC_JS(int, TakeTabLock, (const char* nameText), {
    if (!navigator.locks) return 1;
    const name = UTF8ToString(nameText);
    return await new Promise((answer) => {
        navigator.locks.request(name, {ifAvailable: true}, (lock) => {
            answer(lock ? 1 : 0);
            return lock ? new Promise(() => {}) : undefined;
        });
    });
});
// clang-format on
#endif

/// Takes the folder's lock without waiting; false (errno EWOULDBLOCK) while another instance has it.
bool LockAtOnce([[maybe_unused]] int fd, [[maybe_unused]] const std::string& folder) {
#if defined(__EMSCRIPTEN__)
    if (TakeTabLock(("bladespire " + folder).c_str()) != 0) return true;
    errno = EWOULDBLOCK;
    return false;
#else
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
#endif
}

}  // namespace

FolderLock FolderLock::Acquire(const std::string& folder, std::string* error, std::string* notice) {
    FolderLock lock;
    const std::string path = folder + "/.lock";
    int fd = OpenRegular(path, O_RDWR | O_CREAT);
    struct stat st {};
    if (fd < 0 && ::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        // Planted, like a link under any of our names: left alone, never opened. The folder
        // itself takes the lock, which every instance that finds the same thing there takes too.
        if (notice) {
            *notice = "the lock file '" + path + "' is " + (S_ISLNK(st.st_mode) ? "a symbolic link" : "not a regular file") +
                      "; it is left as it is and the data folder itself is locked";
        }
        fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    if (fd < 0) {
        SetError(error, "cannot open the lock file '" + path + "'");
        return lock;
    }
    if (!LockAtOnce(fd, folder)) {
        const int e = errno;
        ::close(fd);
        if (error) {
            *error = e == EWOULDBLOCK ? "the data folder '" + folder + "' is in use by another instance of the game"
                                      : "cannot lock the data folder '" + folder + "': " + std::strerror(e);
        }
        return lock;
    }
    lock.fd_ = fd;
    return lock;
}

// The source gives up its descriptor, so just one object closes it and thereby releases the lock.
FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        // The lock held so far is released before the new one is taken over.
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

// --- AtomicFileWriter ----------------------------------------------------------------------------

AtomicFileWriter::AtomicFileWriter(std::string path) : path_(std::move(path)) {
    if constexpr (kBackgroundThreads) thread_ = std::thread([this] { Run(); });
}

AtomicFileWriter::~AtomicFileWriter() {
    if (!thread_.joinable()) return;
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

std::uint64_t AtomicFileWriter::Submit(std::string& bytes) {
    std::uint64_t number = 0;
    {
        const std::lock_guard lock(mutex_);
        if (hasPending_) ++collapsed_;
        pending_.swap(bytes);
        hasPending_ = true;
        number = pendingNumber_ = ++submitted_;
    }
    if (!thread_.joinable()) {
        // No thread to hand it to: written now, and the frame waits for the disk.
        std::unique_lock lock(mutex_);
        WritePending(lock);
        return number;
    }
    wake_.notify_one();
    return number;
}

void AtomicFileWriter::Flush() {
    std::unique_lock lock(mutex_);
    // Both flags are needed: hasPending_ drops when the worker takes the text, while busy_ stays
    // up until the write has ended.
    done_.wait(lock, [this] { return !hasPending_ && !busy_; });
}

AtomicFileWriter::Outcome AtomicFileWriter::TakeOutcome() {
    const std::lock_guard lock(mutex_);
    Outcome out = std::move(outcome_);
    outcome_ = Outcome{};
    // Counts and error start afresh after each take, but lastFailed carries over, so a failure
    // stays visible until a later write succeeds.
    outcome_.lastFailed = out.lastFailed;
    return out;
}

int AtomicFileWriter::collapsed() const {
    const std::lock_guard lock(mutex_);
    return collapsed_;
}

std::uint64_t AtomicFileWriter::Written() const {
    const std::lock_guard lock(mutex_);
    return written_;
}

void AtomicFileWriter::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        // Stopping still writes what is waiting: the destructor is the flush before exit.
        wake_.wait(lock, [this] { return hasPending_ || stop_; });
        if (!hasPending_) break;
        WritePending(lock);
    }
    done_.notify_all();
}

void AtomicFileWriter::WritePending(std::unique_lock<std::mutex>& lock) {
    writing_.swap(pending_);
    hasPending_ = false;
    const std::uint64_t number = pendingNumber_;
    busy_ = true;
    lock.unlock();
    std::string error;
    const bool ok = FileSystem::WriteAllTextAtomic(path_, writing_, &error);
    lock.lock();
    busy_ = false;
    if (ok) {
        ++outcome_.written;
        written_ = number;
    } else {
        ++outcome_.failures;
        outcome_.error = std::move(error);
    }
    outcome_.lastFailed = !ok;
    done_.notify_all();
}

}  // namespace bs
