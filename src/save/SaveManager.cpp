/*
 * Saves the game's fields to one file, loads them back, and decides when a write happens and
 * whether it may replace what is on disk. SaveGame only marks a save as pending; Flush, at once or
 * from EndFrame, hands it to Write, which asks MayWriteOver before the record is built, checked,
 * encoded and stored. Both loading and that check go through SaveSystem::LoadGame, so either can
 * move an unreadable file aside. What they learn is kept in onDisk_, which later writes consult.
 */
#include "save/SaveManager.h"

#include "career/JobHolder.h"
#include "core/TimeCode.h"
#include "data/DesignData.h"
#include "engine/device/Storage.h"
#include "save/SaveChecks.h"
#include "save/nrbf/Nrbf.h"
#include "ui/DialogManager.h"

namespace orv {

Status SaveSystem::SaveGame(const Storage& storage, SavedFields& fields,
                            const std::string& library, const Catalogue& catalogue) {
  SaveData d = SaveData::FromGame(fields);
  FitSaveForWriting(d);
  // The same checks as the next launch's: a file it would move aside is never written.
  SaveData checked = d;
  // The checks run on a copy while d is what gets encoded, so nothing they alter reaches the file.
  Status readable = FitSaveToCatalogue(checked, catalogue);
  if (readable) readable = FitSaveToPlay(checked);
  if (!readable) return Fail("the life cannot be saved as it is (" + readable.error() + ")");
  const std::vector<std::uint8_t> bytes = EncodeSaveData(d, library);
  const std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return storage.WriteAtomic(kFileName, content);
}

SaveSystem::LoadOutcome SaveSystem::LoadGame(const Storage& storage, const Catalogue& catalogue,
                                             SaveData& out) {
  LoadOutcome outcome;
  if (!storage.Occupied(kFileName)) return outcome;
  // The reader's own size limit, applied before anything is read.
  auto text = storage.Read(kFileName, nrbf::Limits{}.maxBytes);
  if (text) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(text->data());
    auto read = ReadSaveForGame({p, text->size()}, catalogue);
    if (read) {
      // out is assigned only here; on NoSave or Unreadable the caller's record keeps its earlier
      // contents.
      out = std::move(read).value();
      outcome.result = LoadResult::Loaded;
      return outcome;
    }
    outcome.error = read.error();
  } else {
    outcome.error = text.error();
  }
  outcome.result = LoadResult::Unreadable;
  auto moved = storage.MoveToFreeName(kFileName, kUnreadableName);
  if (moved) {
    outcome.keptAs = *moved;
    return outcome;
  }
  // After a copy the original still sits under kFileName, but a filled keptAs tells the manager it
  // may be replaced.
  auto copied = storage.CopyToFreeName(kFileName, kUnreadableName);
  if (copied) {
    outcome.keptAs = *copied;
  } else {
    outcome.error += "; no copy could be kept (" + moved.error() + "; " + copied.error() + ")";
  }
  return outcome;
}

void SaveSystem::DestroySaves(const Storage& storage) {
  if (storage.Exists(kFileName)) (void)storage.Remove(kFileName);
}

void SaveManager::Unreadable(const std::string& error, const std::string& keptAs) {
  lastError = error;
  if (!keptAs.empty()) {
    onDisk_ = OnDisk::Safe;
    unreadableNotice = "Your saved life could not be read. A copy was kept as " + keptAs + ".";
  } else {
    onDisk_ = OnDisk::Unpreserved;
    unreadableNotice = std::string(
                           "Your saved life could not be read, and no copy of it could "
                           "be made: it was left in place as ") +
                       SaveSystem::kFileName +
                       ". The game will not save over it until a copy can be kept.";
  }
}

bool SaveManager::MayWriteOver() {
  // Safe is remembered, so later saves skip reading the file. Unchecked and Unpreserved both read
  // it again, which means that each write retries keeping the bad file aside. The load is done for
  // that effect and its verdict; scratch is discarded.
  if (onDisk_ == OnDisk::Safe) return true;
  SaveData scratch;
  const auto outcome = SaveSystem::LoadGame(storage_, data_.catalogue, scratch);
  if (outcome.result == SaveSystem::LoadResult::Unreadable) {
    Unreadable(outcome.error, outcome.keptAs);
  } else {
    onDisk_ = OnDisk::Safe;
  }
  return onDisk_ == OnDisk::Safe;
}

void SaveManager::SaveGame() {
  pending_ = true;
  if (!inFrame_) Flush();
}

void SaveManager::Flush() {
  if (!pending_) return;
  // Cleared before writing: a failed save is not retried until another is asked for, and a
  // RequestSave made during Write stays pending.
  pending_ = false;
  Write();
}

void SaveManager::EndFrame() {
  inFrame_ = false;
  Flush();
}

void SaveManager::Write() {
  if (beforeWrite) beforeWrite();
  Status saved =
      MayWriteOver()
          ? SaveSystem::SaveGame(storage_, fields_, data_.saveLibrary, data_.catalogue)
          : Fail("the unreadable save in place could not be kept aside, so it is not written over");
  if (saved) {
    failing_ = false;
    return;
  }
  lastError = saved.error();
  // Only the first failure in a row opens the dialog, though lastError follows each one: fail,
  // fail, success, fail shows it twice.
  if (!failing_) dialogs_.ShowMiniDialog("Game could not be saved");
  failing_ = true;
}

bool SaveManager::LoadGame() {
  Flush();
  SaveData d;
  const auto outcome = SaveSystem::LoadGame(storage_, data_.catalogue, d);
  switch (outcome.result) {
    case SaveSystem::LoadResult::Loaded:
      onDisk_ = OnDisk::Safe;
      // The fields must be filled before Loaded derives values from them.
      RestoreSaveData(d, fields_);
      fields_.Loaded();
      // A load enters no new month: the calendar goes on from the saved day, and what the
      // month's first day would have set up (the birthday check, the offers) is done here.
      timeCode_.ResumeAt();
      jobs_.RandomCurrentListGenerate();
      return true;
    case SaveSystem::LoadResult::NoSave:
      onDisk_ = OnDisk::Safe;
      return false;
    case SaveSystem::LoadResult::Unreadable:
      Unreadable(outcome.error, outcome.keptAs);
      return false;
  }
  return false;
}

void SaveManager::DestroyOldSave() {
  // Dropped first, or a later flush would bring the deleted save back.
  pending_ = false;
  SaveSystem::DestroySaves(storage_);
}

bool SaveManager::SaveExists() {
  Flush();
  return storage_.Occupied(SaveSystem::kFileName);
}

void SaveManager::RemoveStaleTemporaries() {
  storage_.RemoveStaleTemporaries(SaveSystem::kFileName);
}

}  // namespace orv
