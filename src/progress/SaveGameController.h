#pragma once

#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"
#include "progress/SaveGameData.h"

#include <stdexcept>
#include <string>

namespace bs {

/// Owns the save record and mirrors it in GameData.dat in the data folder. Loads (or creates) the
/// file at creation, before any other component's first frame.
///
/// A file whose digest does not match its text marks the run as hacked: the game plays with its
/// values and never writes the file again in this run.
class SaveGameController : public Component, public SingleInstance<SaveGameController> {
public:
    /// Writing the file failed (full disk, folder gone). Reaches the caller of SaveGame; the
    /// old file is left as it was.
    class WriteError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    static constexpr const char* kFileName = "/GameData.dat";
    /// The data folder followed by "/GameData.dat".
    static std::string SaveFilePath();

    void OnCreate() override;

    /// The record in memory; callers change fields in place, then call SaveGame. The reference
    /// stays valid across loads and erases (the record is replaced by value).
    bs::SaveGameData& SaveGameData() { return saveGameData_; }
    const bs::SaveGameData& SaveGameData() const { return saveGameData_; }
    /// A digest mismatch was found in this run.
    bool Hacked() const { return hacked_; }

    /// Reads and verifies the file; a missing or unusable file is replaced by a new record.
    void LoadGame();
    /// Writes the record with a fresh digest, atomically (a crash leaves the old or the new file,
    /// never a torn one). Does nothing while Hacked. Throws WriteError.
    void SaveGame();
    /// A new record, saved and read back.
    void EraseGame();

private:
    /// `mayErase` bounds the load-erase cycle: the load that follows an erase does not erase again.
    void Load(bool mayErase);
    void Erase(bool reload);

    bool hacked_ = false;
    bs::SaveGameData saveGameData_;
};

}  // namespace bs
