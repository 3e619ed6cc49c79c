#include "debug/DebugFile.h"

#include "platform/app/Application.h"
#include "platform/app/FileSystem.h"
#include "platform/core/PlatformLog.h"
#include "platform/core/Threads.h"

#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <ctime>
#include <deque>
#include <iomanip>
#include <locale>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

namespace bs {
namespace {
/// The device's locale, looked up once: building it reads the environment and locale files.
const std::locale& DeviceLocale() {
    static const std::locale locale = [] {
        try {
            return std::locale("");
        } catch (const std::runtime_error&) {
            // An unknown LANG: the classic format is still a readable date.
            return std::locale::classic();
        }
    }();
    return locale;
}

std::string LocalDateTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::ostringstream out;
    out.imbue(DeviceLocale());
    out << std::put_time(&local, "%x %X");
    return out.str();
}

std::string OneLine(std::string_view message) {
    // A line per message: a message with line breaks would otherwise count as several.
    std::string text(message);
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return text;
}
}  // namespace

/// Owns the open file and the newest lines; everything past Start runs on its thread.
class DebugFile::Writer {
public:
    /// Opens the file (refusing links and special files) and reads what an earlier run left;
    /// nullptr when the file cannot be opened.
    static std::unique_ptr<Writer> Start(const std::string& path) {
        const int fd = FileSystem::OpenForAppend(path);
        if (fd < 0) return nullptr;
        auto lines = FileSystem::ReadAllLines(path, kMaxFileBytes, FileSystem::Links::Refuse);
        return std::unique_ptr<Writer>(new Writer(path, fd, lines ? std::move(*lines) : std::vector<std::string>{}, !lines));
    }

    ~Writer() {
        if (thread_.joinable()) {
            {
                const std::lock_guard lock(mutex_);
                stop_ = true;
            }
            wake_.notify_all();
            thread_.join();
        } else {
            std::unique_lock lock(mutex_);
            stop_ = true;
            Step(lock);
        }
        if (fd_ >= 0) ::close(fd_);
    }

    void Queue(std::string line, std::size_t limit) {
        {
            const std::lock_guard lock(mutex_);
            queued_.push_back(std::move(line));
            limit_ = limit;
        }
        if (!thread_.joinable()) {  // no thread to hand it to (the browser): written now
            std::unique_lock lock(mutex_);
            Step(lock);
            return;
        }
        wake_.notify_one();
    }

    void Flush() {
        std::unique_lock lock(mutex_);
        const unsigned long wanted = ++flushRequests_;
        if (!thread_.joinable()) {
            Step(lock);
            return;
        }
        wake_.notify_one();
        done_.wait(lock, [&] { return flushesDone_ >= wanted; });
    }

    /// A write failed since the last call.
    bool TakeFailure() { return failed_.exchange(false); }

private:
    Writer(std::string path, int fd, std::vector<std::string> old, bool oldTooLong)
        : path_(std::move(path)), fd_(fd), linesInFile_(oldTooLong ? SIZE_MAX / 2 : old.size()) {
        for (std::string& line : old) newest_.push_back(std::move(line));
        if constexpr (kBackgroundThreads) thread_ = std::thread([this] { Run(); });
    }

    void Run() {
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [this] { return stop_ || !queued_.empty() || flushRequests_ > flushesDone_; });
            if (Step(lock)) return;
        }
    }

    /// One round: appends what is queued, trims at a flush and at the end. Called with `lock`
    /// held, which it lets go while it writes; true once it has stopped.
    bool Step(std::unique_lock<std::mutex>& lock) {
        batch_.swap(queued_);
        const std::size_t limit = limit_;
        const unsigned long flushes = flushRequests_;
        const bool flushing = flushes > flushesDone_;
        const bool stopping = stop_;
        lock.unlock();
        Append(batch_, limit);
        batch_.clear();
        // Trimming at a flush and at the end keeps the file at the limit whenever it is read.
        if (linesInFile_ >= 2 * limit || ((flushing || stopping) && linesInFile_ > limit)) Compact(limit);
        lock.lock();
        flushesDone_ = flushes;
        done_.notify_all();
        return stopping && queued_.empty();
    }

    void Append(const std::vector<std::string>& batch, std::size_t limit) {
        if (batch.empty()) return;
        text_.clear();
        for (const std::string& line : batch) {
            text_ += line;
            text_ += '\n';
            newest_.push_back(line);
        }
        while (newest_.size() > limit) newest_.pop_front();
        if (fd_ < 0 || !FileSystem::WriteFully(fd_, text_)) failed_ = true;
        linesInFile_ += batch.size();
    }

    void Compact(std::size_t limit) {
        while (newest_.size() > limit) newest_.pop_front();
        text_.clear();
        for (const std::string& line : newest_) {
            text_ += line;
            text_ += '\n';
        }
        // Unsynced: the log may lose its newest lines to a power cut, never the game's time.
        if (!FileSystem::WriteAllTextAtomic(path_, text_, nullptr, FileSystem::Durability::Unsynced)) {
            failed_ = true;
            return;
        }
        // The old descriptor names the file that was replaced.
        if (fd_ >= 0) ::close(fd_);
        fd_ = FileSystem::OpenForAppend(path_);
        linesInFile_ = newest_.size();
    }

    const std::string path_;
    int fd_;
    std::size_t linesInFile_;
    std::deque<std::string> newest_;
    std::string text_;
    std::atomic<bool> failed_{false};

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::vector<std::string> queued_;
    std::vector<std::string> batch_;  // the writer's, outside the lock
    std::size_t limit_ = 15;
    unsigned long flushRequests_ = 0;
    unsigned long flushesDone_ = 0;
    bool stop_ = false;
    std::thread thread_;
};

DebugFile::DebugFile() = default;
DebugFile::~DebugFile() = default;

const char* DebugFile::Marker(LogType log) {
    switch (log) {
        case LogType::Log: return " - Log: ";
        case LogType::LogWarning: return " - LogWarning: ";
        case LogType::LogError: return " - LogError: ";
        case LogType::LogException: return " - LogException: ";
    }
    return " - Log: ";
}

std::string DebugFile::FilePath() { return Application::persistentDataPath() + kFileName; }

void DebugFile::Log(std::string_view message, LogType log) {
    if (!enabled()) return;
    if (!writer_) writer_ = Writer::Start(FilePath());
    // Said once a run: a line on standard error for every line that cannot be kept buries the
    // rest of the log.
    const auto tellMissing = [this] {
        if (!toldMissing_) PlatformLog::Write(PlatformLog::Type::Log, kMissingFileMessage);
        toldMissing_ = true;
    };
    if (!writer_) {
        tellMissing();
        return;
    }
    if (writer_->TakeFailure()) tellMissing();
    const std::size_t limit = maxMessages > 0 ? static_cast<std::size_t>(maxMessages) : 1;
    writer_->Queue(LocalDateTime() + Marker(log) + OneLine(message), limit);
}

void DebugFile::Flush() {
    if (writer_) writer_->Flush();
}

void DebugFile::OnApplicationPause(bool paused) {
    if (paused) Flush();
}

void DebugFile::OnDestroy() { writer_.reset(); }

}  // namespace bs
