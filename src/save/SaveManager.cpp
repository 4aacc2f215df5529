#include "save/SaveManager.h"

#include <filesystem>

#include "game/Managers.h"

namespace orv {

bool SaveSystem::SaveGame(const Managers& m, const std::string& library, std::string* error) {
  const std::vector<std::uint8_t> bytes = EncodeSaveData(SaveData::FromGame(m), library);
  const std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return m.storage.WriteAtomic(kFileName, content, error);
}

SaveSystem::LoadResult SaveSystem::LoadGame(const Managers& m, SaveData& out, std::string* error) {
  if (!m.storage.Exists(kFileName)) return LoadResult::NoSave;
  std::string readError;
  auto text = m.storage.Read(kFileName, &readError);
  std::string problem;
  if (!text) {
    problem = readError;
  } else {
    const auto* p = reinterpret_cast<const std::uint8_t*>(text->data());
    auto decoded = DecodeSaveData({p, text->size()});
    if (auto* d = std::get_if<SaveData>(&decoded)) {
      problem = CheckSaveAgainstCatalogue(*d, m.data.catalogue);
      if (problem.empty()) {
        out = std::move(*d);
        return LoadResult::Loaded;
      }
    } else {
      problem = std::get<std::string>(decoded);
    }
  }
  if (error) *error = problem;
  std::error_code ec;
  std::filesystem::rename(m.storage.PathOf(kFileName), m.storage.PathOf(kUnreadableName), ec);
  return LoadResult::Unreadable;
}

void SaveSystem::DestroySaves(const Storage& storage) {
  if (storage.Exists(kFileName)) storage.Remove(kFileName, nullptr);
}

void SaveManager::SaveGame() {
  std::string error;
  if (SaveSystem::SaveGame(m_, m_.data.saveLibrary, &error)) {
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
  switch (SaveSystem::LoadGame(m_, d, &error)) {
    case SaveSystem::LoadResult::Loaded:
      RestoreSaveData(d, m_);
      // A load enters no new month: the calendar goes on from the saved day, and what the
      // month's first day would have set up (the birthday check, the offers) is done here.
      m_.timeCode.ResumeAt();
      m_.jobs.RandomCurrentListGenerate();
      return true;
    case SaveSystem::LoadResult::NoSave:
      return false;
    case SaveSystem::LoadResult::Unreadable:
      lastError = error;
      unreadableNotice = std::string("Your saved life could not be read. A copy was kept as ") +
                         SaveSystem::kUnreadableName + ".";
      return false;
  }
  return false;
}

void SaveManager::DestroyOldSave() { SaveSystem::DestroySaves(m_.storage); }

bool SaveManager::SaveExists() const { return m_.storage.Exists(SaveSystem::kFileName); }

}  // namespace orv
