#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/RecordFile.h"
#include "flow/LifeSummary.h"

namespace orv {

// The past lives and the life so far, kept in their own file beside the save: one record per
// life that ended (the last kMaxLives, oldest first) and one for the life in play. The save
// itself knows nothing of it. The file is written whole, at most once a frame, and only when
// something in it changed; a file that cannot be read is set aside and a new one begun.
class LifeHistory {
 public:
  static constexpr const char* kFileName = "OrvantaSim.Lives";
  static constexpr std::size_t kMaxLives = 200;

  explicit LifeHistory(const Storage& storage) : file_(storage, Format()) {}
  static RecordFileFormat Format();

  // Reads the file. A damaged one is moved aside and the history starts empty; notice then
  // says so (and lastError why), once.
  void Load();
  // A new life: what is followed starts from it.
  void NewLife(int life, const std::string& name, const LifeNow& now);
  // Each frame of a life in play. A life the record does not name (begun before the record
  // was kept, or after it was lost) is followed from what it holds now.
  void Follow(int life, const std::string& name, const LifeNow& now);
  // The life has ended: its summary becomes the newest row, once however often it is told.
  // Returns the row the life has.
  const LifeSummary& EndLife(int life, const std::string& name, const LifeSummary& summary);

  // Writes what changed; Game calls it at the end of every frame, and with closing when it
  // closes (a write that failed before is tried once more then).
  void Flush(bool closing = false);

  // Oldest first.
  const std::vector<LifeSummary>& Lives() const { return lives_; }
  // Changes whenever the rows do, so that a list shows them again.
  std::size_t Revision() const { return revision_; }
  // The record of the life in play, when there is one.
  const std::optional<LifeSoFar>& Current() const { return current_; }

  // What the player is told about a file that had to be set aside.
  std::optional<std::string> notice;
  std::string lastError;

 private:
  bool Names(int life, const std::string& name) const {
    return current_ && current_->life == life && current_->name == name;
  }

  RecordFile file_;
  std::vector<LifeSummary> lives_;
  std::optional<LifeSoFar> current_;
  bool dirty_ = false;
  // A write failed: the next change, or the close, tries again.
  bool unwritten_ = false;
  std::size_t revision_ = 0;
};

}  // namespace orv
