#include "progress/SaveGameController.h"

#include "debug/Debug.h"
#include "platform/app/Application.h"
#include "platform/app/FileSystem.h"
#include "progress/SaveGameFile.h"

namespace bs {

std::string SaveGameController::SaveFilePath() { return Application::persistentDataPath() + kFileName; }

void SaveGameController::OnCreate() {
    if (!ClaimInstance()) return;
    LoadGame();
}

void SaveGameController::LoadGame() { Load(/*mayErase=*/true); }

void SaveGameController::EraseGame() { Erase(/*reload=*/true); }

void SaveGameController::Load(bool mayErase) {
    const std::string path = SaveFilePath();
    if (!FileSystem::Exists(path)) {
        if (mayErase) {
            Erase(true);
        } else {
            // The file we just wrote is not there (the run is hacked, or the folder is not
            // writable): play on with the new record in memory.
            saveGameData_ = bs::SaveGameData{};
        }
        return;
    }
    try {
        saveGameData_ = bs::SaveGameData{};
        const auto text = FileSystem::ReadAllText(path, SaveGameFile::kMaxFileBytes);
        if (!text) throw SaveGameFile::FormatError("save file: unreadable or larger than 1 MiB");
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
        Erase(true);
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
    if (hacked_) return;
    saveGameData_.Version = Application::version();
    const std::string withoutDigest = SaveGameFile::SerialiseWithoutDigest(saveGameData_);
    saveGameData_.HashOfContents = SaveGameFile::DigestOf(withoutDigest);
    const std::string text = SaveGameFile::Serialise(saveGameData_);
    const std::string path = SaveFilePath();
    if (!FileSystem::WriteAllTextAtomic(path, text)) throw WriteError("cannot write the save file " + path);
}

}  // namespace bs
