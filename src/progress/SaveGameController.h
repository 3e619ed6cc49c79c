#pragma once

#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"
#include "progress/SaveGameData.h"
#include "util/Hook.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace bs {

class AtomicFileWriter;

/// Owns the save record and mirrors it in GameData.dat in the data folder. Loads (or creates) the
/// file at creation, before any other component's first frame.
///
/// A file whose digest does not match its text marks the run as hacked: the game plays with its
/// values and never writes the file again in this run.
///
/// Saving never stops play: the frame turns the record into the file's bytes and hands them to a
/// writer thread (with background writes on); a failed write is reported on the main thread (the
/// next frame, or at once when writes wait), to the log and to the save-failure listeners, once
/// per run of failures, and the next save tries again.
class SaveGameController : public Component, public SingleInstance<SaveGameController> {
public:
    /// Kept for callers that name it; saves no longer throw (see SaveFailures).
    class WriteError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    /// Told, on the main thread, when saving stops working (the first failure after a success, or
    /// a file the game may not touch): the message says why, in words for the player.
    using SaveFailureListener = std::function<void(const std::string& message)>;

    static constexpr const char* kFileName = "/GameData.dat";
    /// The data folder followed by "/GameData.dat".
    static std::string SaveFilePath();
    /// With background writes on (the shell's choice), SaveGame returns before the disk is
    /// touched; off (tests, tools), it waits for the writer, so the file is written on return.
    static void SetBackgroundWrites(bool background);
    static bool backgroundWrites();

    SaveGameController();
    ~SaveGameController() override;

    void OnCreate() override;
    void OnUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    /// The record in memory; callers change fields in place, then call SaveGame. The reference
    /// stays valid across loads and erases (the record is replaced by value).
    bs::SaveGameData& SaveGameData() { return saveGameData_; }
    const bs::SaveGameData& SaveGameData() const { return saveGameData_; }
    /// A digest mismatch was found in this run.
    bool Hacked() const { return hacked_; }

    /// Reads and verifies the file. A missing file, or one that was read and is not a usable
    /// record, is replaced by a new record; a file that cannot be opened (permissions, a link, not a
    /// regular file) is left alone and the run goes on without saving.
    void LoadGame();
    /// Writes the record with a fresh digest, atomically (a crash leaves the old or the new file,
    /// never a torn one). Does nothing while Hacked or while saving is off. Never throws.
    void SaveGame();
    /// A new record, saved and read back.
    void EraseGame();
    /// Waits until every save asked for is on disk (or has failed) and reports the outcome.
    void FlushSaves();
    /// The number of the last save asked for in this run (0: none). With SavedNumber it tells
    /// whether what the record held at a save has reached the disk, without waiting for it.
    std::uint64_t SaveNumber() const { return saveNumber_; }
    /// The number of the newest save that is on disk, renamed into place and synced. Each save is
    /// the whole record, so every save up to this number is on disk too. Any thread may ask.
    std::uint64_t SavedNumber() const;
    /// Whether a save can reach the disk in this run: not while the file is edited (Hacked) or
    /// cannot be opened, nor while writes fail. `why` gets the reason in words.
    bool CanSave(std::string* why = nullptr) const;
    /// Saves and waits for the disk: true once the record is on it. For the few moments that
    /// must not go on without it (money is about to be taken); `why` gets the reason of a false.
    bool SaveAndWait(std::string* why = nullptr);

    /// Why this run does not save (the file could not be opened at load); empty when it does.
    const std::string& savingOffReason() const { return savingOffReason_; }
    /// Writes that failed in this run (reported ones: flush first for an up-to-date count).
    int SaveFailures() const { return saveFailures_; }
    /// Something in this run was not saved: a write failed, or saving was off.
    bool CouldNotSave() const { return saveFailures_ > 0 || !savingOffReason_.empty(); }
    /// A listener added while saving is off is told the reason at once.
    void AddSaveFailureListener(SaveFailureListener listener);
    /// What a game reset asks of the shop, a layer above the record: the hero wears the record's
    /// item (the first, after a reset) again. Required: a reset throws while it is unset.
    void SetReEquipShopItem(std::function<void()> reEquip) { reEquipShopItem_ = std::move(reEquip); }
    void ReEquipShopItem() const { CallHook("SaveGameController::SetReEquipShopItem", reEquipShopItem_); }

private:
    /// `mayErase` bounds the load-erase cycle: the load that follows an erase does not erase again.
    void Load(bool mayErase);
    void Erase(bool reload);
    /// Collects what the writer did and tells the player about a new failure.
    void ReportOutcome();
    void TellPlayer(const std::string& message);
    AtomicFileWriter& Writer();

    bool hacked_ = false;
    bool failing_ = false;
    std::string lastError_;
    std::uint64_t saveNumber_ = 0;
    /// Saves handed to earlier writers: a writer numbers its own from 1.
    std::uint64_t writerBase_ = 0;
    /// SavedNumber as it was when the last writer went.
    std::uint64_t savedBefore_ = 0;
    int saveFailures_ = 0;
    std::string savingOffReason_;
    bs::SaveGameData saveGameData_;
    /// The file's bytes, built in place save after save: its capacity is reused.
    std::string bytes_;
    std::string digest_;
    std::unique_ptr<AtomicFileWriter> writer_;
    std::vector<SaveFailureListener> listeners_;
    std::function<void()> reEquipShopItem_;
};

}  // namespace bs
