#include "progress/SaveGameController.h"

#include "debug/Debug.h"
#include "platform/app/Application.h"
#include "platform/app/FileSystem.h"
#include "platform/core/PlatformLog.h"
#include "progress/SaveGameFile.h"

#include <atomic>
#include <cerrno>

namespace bs {
namespace {
std::atomic<bool> gBackgroundWrites{false};

/// Puts the digest in place of the null that SerialiseWithoutDigest leaves after the last
/// "HashOfContents": the text before it is the hashed text, so the result is the file's bytes
/// without serialising a second time. False if the text does not have that shape.
bool SpliceDigest(std::string& text, const std::string& digest) {
    const std::size_t name = text.rfind(SaveGameFile::kHashMember);
    if (name == std::string::npos) return false;
    const std::size_t value = text.find("null", name + std::char_traits<char>::length(SaveGameFile::kHashMember));
    if (value == std::string::npos) return false;
    text.replace(value, 4, 1, '"');
    text.insert(value + 1, digest);
    text.insert(value + 1 + digest.size(), 1, '"');
    return true;
}
}  // namespace

std::string SaveGameController::SaveFilePath() { return Application::persistentDataPath() + kFileName; }

void SaveGameController::SetBackgroundWrites(bool background) { gBackgroundWrites.store(background); }
bool SaveGameController::backgroundWrites() { return gBackgroundWrites.load(); }

SaveGameController::SaveGameController() = default;
SaveGameController::~SaveGameController() = default;

void SaveGameController::OnCreate() {
    if (!ClaimInstance()) return;
    // The shell has locked the folder, so any temporary beside the file is a crash's leftover.
    FileSystem::RemoveStaleTemporaries(SaveFilePath());
    LoadGame();
}

void SaveGameController::OnUpdate() {
    if (writer_) ReportOutcome();
}

// A phone may end a paused game without another frame: what was asked for must be on disk first.
void SaveGameController::OnApplicationPause(bool paused) {
    if (paused) FlushSaves();
}

void SaveGameController::OnDestroy() {
    FlushSaves();
    savedBefore_ = SavedNumber();  // still known to those who ask after the writer has gone
    writer_.reset();
}

void SaveGameController::AddSaveFailureListener(SaveFailureListener listener) {
    // The info dialog comes to life after the load: it still has to hear why nothing is saved.
    if (listener && !savingOffReason_.empty()) listener(savingOffReason_);
    listeners_.push_back(std::move(listener));
}

void SaveGameController::LoadGame() { Load(/*mayErase=*/true); }

void SaveGameController::EraseGame() { Erase(/*reload=*/true); }

AtomicFileWriter& SaveGameController::Writer() {
    // The data folder is set once by the shell; tests move it between controllers. Compared in
    // pieces: building the path twice was four of a save's allocations on the main thread.
    const auto samePath = [this] {
        const std::string_view path = writer_->path();
        const std::string& folder = Application::persistentDataPath();
        return path.size() == folder.size() + std::char_traits<char>::length(kFileName) &&
               path.substr(0, folder.size()) == folder && path.substr(folder.size()) == kFileName;
    };
    if (writer_ && !samePath()) FlushSaves();
    if (!writer_ || !samePath()) {
        savedBefore_ = SavedNumber();
        writerBase_ = saveNumber_;
        writer_ = std::make_unique<AtomicFileWriter>(SaveFilePath());
    }
    return *writer_;
}

std::uint64_t SaveGameController::SavedNumber() const {
    const std::uint64_t written = writer_ ? writer_->Written() : 0;
    return written > 0 ? writerBase_ + written : savedBefore_;
}

bool SaveGameController::CanSave(std::string* why) const {
    std::string reason;
    if (hacked_) {
        reason = "the save file was edited, so this run writes nothing";
    } else if (!savingOffReason_.empty()) {
        reason = savingOffReason_;
    } else if (failing_) {
        reason = "the save file could not be written (" + lastError_ + ")";
    }
    if (why != nullptr) *why = reason;
    return reason.empty();
}

bool SaveGameController::SaveAndWait(std::string* why) {
    // Writes that failed before are tried again: the disk may have room by now.
    if ((hacked_ || !savingOffReason_.empty()) && !CanSave(why)) return false;
    SaveGame();
    FlushSaves();
    if (SavedNumber() >= saveNumber_ && !failing_) return true;
    CanSave(why);
    return false;
}

void SaveGameController::FlushSaves() {
    if (!writer_) return;
    writer_->Flush();
    ReportOutcome();
}

void SaveGameController::TellPlayer(const std::string& message) {
    Debug::LogWarning(message);
    PlatformLog::Write(PlatformLog::Type::Warning, message);
    // A listener may add listeners or destroy us (destruction waits for the frame's end).
    const std::vector<SaveFailureListener> listeners = listeners_;
    for (const SaveFailureListener& listener : listeners) {
        if (listener) listener(message);
    }
}

void SaveGameController::ReportOutcome() {
    const AtomicFileWriter::Outcome outcome = writer_->TakeOutcome();
    if (outcome.failures == 0 && outcome.written == 0) return;
    saveFailures_ += outcome.failures;
    if (outcome.failures > 0) lastError_ = outcome.error;
    if (outcome.failures > 0 && !failing_) {
        failing_ = true;
        TellPlayer("Progress could not be saved (" + outcome.error + "); the game will try again at the next save");
    }
    if (!outcome.lastFailed && failing_) {
        failing_ = false;
        Debug::Log("Saving works again");
    }
}

void SaveGameController::Load(bool mayErase) {
    // Read what was last asked for, not what happened to be on disk before it.
    FlushSaves();
    const std::string path = SaveFilePath();
    FileSystem::ReadError why = FileSystem::ReadError::None;
    const auto text = FileSystem::ReadAllText(path, SaveGameFile::kMaxFileBytes, &why, FileSystem::Links::Refuse);
    const int readErrno = errno;
    if (why == FileSystem::ReadError::Missing) {
        if (mayErase) {
            // A first start: the new record is saved on the writer thread and not read back, so
            // the first frame does not wait for the disk's syncs to read what memory already holds.
            // A write that fails is told to the player as any failed save is.
            Erase(/*reload=*/false);
        } else {
            // The file we just wrote is not there (the run is hacked, or the folder is not
            // writable): play on with the new record in memory.
            saveGameData_ = bs::SaveGameData{};
        }
        return;
    }
    if (why == FileSystem::ReadError::CannotOpen || why == FileSystem::ReadError::NotRegular ||
        why == FileSystem::ReadError::Io) {
        // Not read, so not known to be unusable: it may hold the player's progress (a wrong
        // owner after a copy) or belong to someone else (a link). Leave it and save nothing.
        saveGameData_ = bs::SaveGameData{};
        const std::string reason = "the save file " + path + " " + FileSystem::Describe(why, readErrno) +
                                   "; the game runs without saving and leaves it as it is";
        if (reason != savingOffReason_) {
            savingOffReason_ = reason;
            TellPlayer(reason);
        }
        return;
    }
    savingOffReason_.clear();
    try {
        saveGameData_ = bs::SaveGameData{};
        if (!text) throw SaveGameFile::FormatError("save file: larger than 1 MiB");
        // One read serves both the digest and the record, so they describe the same bytes.
        SaveGameFile::Loaded loaded = SaveGameFile::Read(*text);
        saveGameData_ = std::move(loaded.record);
        if (!loaded.genuine) hacked_ = true;
        if (saveGameData_.Version != std::optional<std::string>(Application::version())) {
            // First start after an update: the new version may deserve a new rating.
            saveGameData_.UIRateGameEnabled = true;
        }
        return;
    } catch (const std::exception& e) {
        Debug::LogWarning(std::string(e.what()) + "; starting from a new record");
    }
    if (mayErase) {
        EraseGame();
    } else {
        saveGameData_ = bs::SaveGameData{};
    }
}

void SaveGameController::Erase(bool reload) {
    saveGameData_ = bs::SaveGameData{};
    SaveGame();
    if (reload) Load(/*mayErase=*/false);
}

void SaveGameController::SaveGame() {
    if (hacked_ || !savingOffReason_.empty()) return;
    saveGameData_.Version = Application::version();
    SaveGameFile::SerialiseWithoutDigest(saveGameData_, bytes_);
    SaveGameFile::DigestOf(bytes_, digest_);
    saveGameData_.HashOfContents = digest_;
    if (!SpliceDigest(bytes_, digest_)) bytes_ = SaveGameFile::Serialise(saveGameData_);
    AtomicFileWriter& writer = Writer();
    saveNumber_ = writerBase_ + writer.Submit(bytes_);
    if (!backgroundWrites()) FlushSaves();
}

}  // namespace bs
