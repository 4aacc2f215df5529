#include "save/SaveManager.h"

#include "career/JobHolder.h"
#include "core/TimeCode.h"
#include "data/DesignData.h"
#include "engine/device/Storage.h"
#include "save/SaveChecks.h"
#include "save/nrbf/Nrbf.h"
#include "ui/DialogManager.h"

namespace orv {

bool SaveSystem::SaveGame(const Storage& storage, SavedFields& fields, const std::string& library,
                          std::string* error) {
  const std::vector<std::uint8_t> bytes = EncodeSaveData(SaveData::FromGame(fields), library);
  const std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return storage.WriteAtomic(kFileName, content, error);
}

SaveSystem::LoadResult SaveSystem::LoadGame(const Storage& storage, const Catalogue& catalogue,
                                            SaveData& out, std::string* error,
                                            std::string* keptAs) {
  if (keptAs) keptAs->clear();
  if (!storage.Occupied(kFileName)) return LoadResult::NoSave;
  std::string problem;
  // The reader's own size limit, applied before anything is read.
  auto text = storage.Read(kFileName, nrbf::Limits{}.maxBytes, &problem);
  if (text) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(text->data());
    auto read = ReadSaveForGame({p, text->size()}, catalogue);
    if (auto* d = std::get_if<SaveData>(&read)) {
      out = std::move(*d);
      return LoadResult::Loaded;
    }
    problem = std::get<std::string>(read);
  }
  std::string moveError;
  auto kept = storage.MoveToFreeName(kFileName, kUnreadableName, &moveError);
  std::string copyError;
  if (!kept) kept = storage.CopyToFreeName(kFileName, kUnreadableName, &copyError);
  if (kept) {
    if (keptAs) *keptAs = *kept;
  } else {
    problem += "; no copy could be kept (" + moveError + "; " + copyError + ")";
  }
  if (error) *error = problem;
  return LoadResult::Unreadable;
}

void SaveSystem::DestroySaves(const Storage& storage) {
  if (storage.Exists(kFileName)) storage.Remove(kFileName, nullptr);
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
  if (onDisk_ == OnDisk::Safe) return true;
  SaveData scratch;
  std::string error;
  std::string keptAs;
  if (SaveSystem::LoadGame(storage_, data_.catalogue, scratch, &error, &keptAs) ==
      SaveSystem::LoadResult::Unreadable) {
    Unreadable(error, keptAs);
  } else {
    onDisk_ = OnDisk::Safe;
  }
  return onDisk_ == OnDisk::Safe;
}

void SaveManager::SaveGame() {
  std::string error;
  if (!MayWriteOver()) {
    error = "the unreadable save in place could not be kept aside, so it is not written over";
  } else if (SaveSystem::SaveGame(storage_, fields_, data_.saveLibrary, &error)) {
    failing_ = false;
    return;
  }
  lastError = error;
  if (!failing_) dialogs_.ShowMiniDialog("Game could not be saved");
  failing_ = true;
}

bool SaveManager::LoadGame() {
  SaveData d;
  std::string error;
  std::string keptAs;
  switch (SaveSystem::LoadGame(storage_, data_.catalogue, d, &error, &keptAs)) {
    case SaveSystem::LoadResult::Loaded:
      onDisk_ = OnDisk::Safe;
      RestoreSaveData(d, fields_);
      // A load enters no new month: the calendar goes on from the saved day, and what the
      // month's first day would have set up (the birthday check, the offers) is done here.
      timeCode_.ResumeAt();
      jobs_.RandomCurrentListGenerate();
      return true;
    case SaveSystem::LoadResult::NoSave:
      onDisk_ = OnDisk::Safe;
      return false;
    case SaveSystem::LoadResult::Unreadable:
      Unreadable(error, keptAs);
      return false;
  }
  return false;
}

void SaveManager::DestroyOldSave() { SaveSystem::DestroySaves(storage_); }

bool SaveManager::SaveExists() const { return storage_.Occupied(SaveSystem::kFileName); }

void SaveManager::RemoveStaleTemporaries() {
  storage_.RemoveStaleTemporaries(SaveSystem::kFileName);
}

}  // namespace orv
