#pragma once

#include <optional>
#include <string>

#include "save/SaveData.h"

namespace orv {

struct Managers;
class Storage;

// Writes, reads and deletes the one save file. Stateless.
class SaveSystem {
 public:
  static constexpr const char* kFileName = "OrvantaSim.Save";
  static constexpr const char* kUnreadableName = "OrvantaSim.Save.unreadable";

  // Builds the record from the managers and writes it atomically: the file on disk is
  // always the old save or the new one. Returns false with error when the write failed.
  static bool SaveGame(const Managers& m, const std::string& library, std::string* error);
  enum class LoadResult { Loaded, NoSave, Unreadable };
  // Reads the file. A file that cannot be read as a record of this game is moved aside to
  // kUnreadableName (replacing an older one), so nothing is lost.
  static LoadResult LoadGame(const Managers& m, SaveData& out, std::string* error);
  static void DestroySaves(const Storage& storage);
};

// When the game is saved and what is restored; the player hears of a save that failed.
class SaveManager {
 public:
  explicit SaveManager(Managers& m) : m_(m) {}

  // Saves now. A failed write shows "Game could not be saved" once until a save succeeds.
  void SaveGame();
  // Reads the file and restores it into the managers; true when a life was restored.
  bool LoadGame();
  void DestroyOldSave();
  bool SaveExists() const;

  // The info box text owed to the player after an unreadable save was moved aside.
  std::optional<std::string> unreadableNotice;
  std::string lastError;
  // A life is being played in this run: continued from the start panel or newly created.
  // Until then there is nothing of this run to keep when the game quits.
  bool lifeInPlay = false;

 private:
  Managers& m_;
  bool failing_ = false;
};

}  // namespace orv
