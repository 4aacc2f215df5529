#include "save/SaveManager.h"

#include "game/Managers.h"
#include "save/SaveChecks.h"
#include "save/nrbf/Nrbf.h"

namespace orv {

bool SaveSystem::SaveGame(const Managers& m, const std::string& library, std::string* error) {
  const std::vector<std::uint8_t> bytes = EncodeSaveData(SaveData::FromGame(m), library);
  const std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return m.storage.WriteAtomic(kFileName, content, error);
}

SaveSystem::LoadResult SaveSystem::LoadGame(const Managers& m, SaveData& out, std::string* error,
                                            std::string* keptAs) {
  if (keptAs) keptAs->clear();
  if (!m.storage.Occupied(kFileName)) return LoadResult::NoSave;
  std::string problem;
  // The reader's own size limit, applied before anything is read.
  auto text = m.storage.Read(kFileName, nrbf::Limits{}.maxBytes, &problem);
  if (text) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(text->data());
    auto read = ReadSaveForGame({p, text->size()}, m.data.catalogue);
    if (auto* d = std::get_if<SaveData>(&read)) {
      out = std::move(*d);
      return LoadResult::Loaded;
    }
    problem = std::get<std::string>(read);
  }
  std::string moveError;
  auto kept = m.storage.MoveToFreeName(kFileName, kUnreadableName, &moveError);
  std::string copyError;
  if (!kept) kept = m.storage.CopyToFreeName(kFileName, kUnreadableName, &copyError);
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
  if (SaveSystem::LoadGame(m_, scratch, &error, &keptAs) == SaveSystem::LoadResult::Unreadable) {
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
  } else if (SaveSystem::SaveGame(m_, m_.data.saveLibrary, &error)) {
    failing_ = false;
    return;
  }
  lastError = error;
  if (!failing_) m_.dialogs.ShowMiniDialog("Game could not be saved");
  failing_ = true;
}

bool SaveManager::LoadGame() {
  SaveData d;
  std::string error;
  std::string keptAs;
  switch (SaveSystem::LoadGame(m_, d, &error, &keptAs)) {
    case SaveSystem::LoadResult::Loaded:
      onDisk_ = OnDisk::Safe;
      RestoreSaveData(d, m_);
      // A load enters no new month: the calendar goes on from the saved day, and what the
      // month's first day would have set up (the birthday check, the offers) is done here.
      m_.timeCode.ResumeAt();
      m_.jobs.RandomCurrentListGenerate();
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

void SaveManager::DestroyOldSave() { SaveSystem::DestroySaves(m_.storage); }

bool SaveManager::SaveExists() const { return m_.storage.Occupied(SaveSystem::kFileName); }

void SaveManager::RemoveStaleTemporaries() {
  m_.storage.RemoveStaleTemporaries(SaveSystem::kFileName);
}

}  // namespace orv
