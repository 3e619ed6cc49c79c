#pragma once

#include "platform/app/Application.h"
#include "platform/app/FileSystem.h"
#include "progress/SaveGameController.h"
#include "progress/SaveGameData.h"
#include "progress/SaveGameFile.h"

#include <functional>
#include <stdexcept>
#include <string>

namespace bs::test {

/// A save file in the data folder as the game writes it, with its digest, so the next launch
/// takes it as its own: a fresh record changed by `edit`.
inline void WriteSave(const std::function<void(SaveGameData&)>& edit) {
    SaveGameData record;
    record.Version = std::string(Application::version());
    if (edit) edit(record);
    record.HashOfContents = SaveGameFile::DigestOf(SaveGameFile::SerialiseWithoutDigest(record));
    if (!FileSystem::WriteAllTextAtomic(SaveGameController::SaveFilePath(), SaveGameFile::Serialise(record))) {
        throw std::runtime_error("the save file could not be written");
    }
}

/// The options screen's tutorial switch, where it keeps it: in the save. A suite about play sets
/// it off so Play leads straight into the run; a fresh save has it on.
inline void SwitchTutorial(bool on) {
    SaveGameController& saves = SaveGameController::Get();
    if (saves.SaveGameData().TutorialEnabled == on) return;
    saves.SaveGameData().TutorialEnabled = on;
    saves.SaveGame();
}

}  // namespace bs::test
