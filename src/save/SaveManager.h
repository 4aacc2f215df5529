#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/base/Result.h"
#include "save/SaveData.h"
#include "save/SavedFields.h"

namespace orv {

class DialogManager;
class JobHolder;
class Storage;
class TimeCode;
struct Catalogue;
struct DesignData;

// Writes, reads and deletes the one save file. Stateless.
class SaveSystem {
 public:
  static constexpr const char* kFileName = "OrvantaSim.Save";
  static constexpr const char* kUnreadableName = "OrvantaSim.Save.unreadable";

  // Builds the record from the game's saved fields and writes it atomically: the file on
  // disk is always the old save or the new one.
  // Writes the record of the game, brought into the reader's bounds; a record the reader would
  // still refuse (a state the bounds cannot bring back, such as a contact's job outside the
  // catalogue set by hand) is not written, so the last save stays the life to continue.
  static Status SaveGame(const Storage& storage, SavedFields& fields, const std::string& library,
                         const Catalogue& catalogue);
  enum class LoadResult { Loaded, NoSave, Unreadable };
  struct LoadOutcome {
    LoadResult result = LoadResult::NoSave;
    std::string error;   // what was wrong with an unreadable file
    std::string keptAs;  // where it was kept; empty when no copy could be made
  };
  // Reads the file (anything in its place counts: a directory is unreadable too). What
  // cannot be read as a record of this game is kept aside under the first free name of
  // kUnreadableName, kUnreadableName.1, ...: moved there, or, when it cannot be moved, copied.
  // keptAs is that name, or empty when no copy could be made (the file is then left where it
  // is, and must not be written over).
  static LoadOutcome LoadGame(const Storage& storage, const Catalogue& catalogue, SaveData& out);
  static void DestroySaves(const Storage& storage);
};

// When the game is saved and what is restored; the player hears of a save that failed.
class SaveManager {
 public:
  // The dialogs tell of a failed save; the calendar and the offers are set up after a load.
  SaveManager(const Storage& storage, const DesignData& data, SavedFields& fields,
              DialogManager& dialogs, TimeCode& timeCode, JobHolder& jobs)
      : storage_(storage),
        data_(data),
        fields_(fields),
        dialogs_(dialogs),
        timeCode_(timeCode),
        jobs_(jobs) {}

  // Saves the game: during a frame, once at its end with the state of that moment (however
  // many saves the frame asked for); between frames, now. A failed write shows "Game could
  // not be saved" once until a save succeeds. The first save of a run looks at the file it
  // would replace: one that cannot be read is kept aside first, and while it cannot be kept,
  // nothing is written over it.
  void SaveGame();
  // Asks for a save without writing: the end of the frame (this one, or the next when no
  // frame is running) writes it, or whatever flushes first. Money changes ask this way, so a
  // burst of them between two frames writes once.
  void RequestSave() { pending_ = true; }
  // Writes the save asked for, if any.
  void Flush();
  bool SavePending() const { return pending_; }
  // Game::Frame brackets each frame with these: saves asked for inside wait for EndFrame,
  // which writes them.
  void BeginFrame() { inFrame_ = true; }
  void EndFrame();

  // Reads the file and restores it into the managers; true when a life was restored. A save
  // asked for before is written first, so the file read is the one the game last asked for.
  bool LoadGame();
  // Removes the file; a save asked for before goes with it.
  void DestroyOldSave();
  // Something is in the save file's place (a file, or anything else to be moved aside).
  bool SaveExists();
  // Removes what saves cut short by the end of the program left behind.
  void RemoveStaleTemporaries();

  // The info box text owed to the player after an unreadable save was found.
  std::optional<std::string> unreadableNotice;
  std::string lastError;
  // Runs before each write of the save: what is kept beside it (the life log) writes what it
  // holds first, so that a save that landed never has anything those files lack.
  std::function<void()> beforeWrite;
  // A life is being played in this run: continued from the start panel or newly created.
  // Until then there is nothing of this run to keep when the game quits.
  bool lifeInPlay = false;

 private:
  // What is known of the file a save would replace.
  enum class OnDisk { Unchecked, Safe, Unpreserved };
  // Keeps an unreadable file aside if one is there; true when the file may be written over.
  bool MayWriteOver();
  void Write();
  void Unreadable(const std::string& error, const std::string& keptAs);

  const Storage& storage_;
  const DesignData& data_;
  SavedFields& fields_;
  DialogManager& dialogs_;
  TimeCode& timeCode_;
  JobHolder& jobs_;
  bool failing_ = false;
  bool pending_ = false;
  bool inFrame_ = false;
  OnDisk onDisk_ = OnDisk::Unchecked;
};

}  // namespace orv
