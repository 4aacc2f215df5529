#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/RecordFile.h"
#include "ui/MessageSink.h"

namespace orv {

struct Managers;
class Registry;

// What a line of the life log tells of.
enum class LogKind {
  Message,  // a short message
  Info,     // an info box
  PayDay,
  Job,
  Course,
  Illness,
  Home,
  Vehicle,
  Relationship,
  Child,
  Heist,
  Jail,
};

// The kind's word in the file ("payday") and its caption on screen ("Pay day").
const char* LogKindWord(LogKind kind);
const char* LogKindCaption(LogKind kind);
std::optional<LogKind> LogKindOfWord(const std::string& word);

struct LogEntry {
  int life = 0;  // the player's life number (Player.NumberofLifes) it belongs to
  int year = 0;
  int month = 0;
  int day = 0;
  LogKind kind = LogKind::Message;
  std::string text;
};

// The life log: what the game told the player and what happened in the life, with the game
// date, kept in OrvantaSim.Log beside the save (the save itself does not change).
//
// Messages and info boxes arrive as they are shown (the dialog manager passes each one on),
// pay days from the ledger's monthly booking, and a heist's end from the crime rules. The
// rest is seen at the end of each frame by comparing what the life holds (jobs, courses,
// illnesses, home, vehicles, contacts, years in jail) with the frame before, so that every
// way a change comes about (a screen, the idle replay, a jail term, a script) is logged
// alike. Nothing is logged while no life is in play.
//
// Entries carry their life's number: a new life shows only its own, and drops those of any
// life numbered as high (left by a life whose save went). The file keeps the newest 5,000 of
// all lives and is written whole, at most once a frame, at the end of the frame.
class LifeLog final : public MessageSink {
 public:
  static constexpr const char* kFileName = "OrvantaSim.Log";
  static constexpr std::size_t kMaxEntries = 5000;

  explicit LifeLog(Managers& m);

  // Reads the file; a damaged one is kept aside, and the player is told once.
  void Start();

  // The sink side: each message and info box shown.
  void ShowLowInfoBox(const std::optional<std::string>& info) override;
  void ShowMiniDialog(const std::string& Msg) override;

  // The ledger booked a month: its income, its expense and the balance after.
  void PayDay(float income, float expense, float balance);
  // A heist ended: banked with its loot, or caught.
  void HeistOver(bool caught, float loot);
  // A life was restored from the save: entries it knows nothing of (dated after the saved
  // day, or of a later life) go, and what it holds now is where changes count from.
  void Restored();
  // A new life began: entries of lives numbered from it on go, and changes count from now.
  void NewLife();

  // The end of the frame: compares the life with the frame before, then writes the file if
  // anything was added.
  void EndFrame();
  // Writes the file if anything was added since it was last written.
  void Flush();

  // The entries of the life in play, oldest first.
  std::vector<LogEntry> CurrentLife() const;
  // Every entry held, oldest first.
  std::vector<LogEntry> Entries() const;
  // The balance after each of the newest `count` pay days of the life in play, oldest first,
  // read back from their text (so to the precision the log shows it).
  std::vector<float> PayDayBalances(std::size_t count) const;
  // Grows with every change to the entries, so that a screen knows when to bind again.
  std::uint64_t Revision() const { return revision_; }
  // The last write's error; empty after a write that succeeded.
  const std::string& LastError() const { return lastError_; }

  void Register(Registry& r);

 private:
  // What the frame-end comparison looks at.
  struct Contact {
    std::string name;
    int relation = 0;
    bool out = false;
  };
  struct Snapshot {
    std::vector<int> jobs;
    std::vector<int> courses;
    std::vector<bool> graduated;
    std::vector<bool> illnesses;
    int home = 0;
    int homeLevel = 0;
    bool rented = false;
    std::vector<int> vehicles;
    std::map<int, Contact> contacts;
    int jailed = 0;
  };
  Snapshot Take() const;
  // True when the life still is what the snapshot holds, found without building a new one
  // (most frames change nothing); false sends the frame to Take and Compare.
  bool Unchanged(const Snapshot& s) const;
  void Compare(const Snapshot& before, const Snapshot& now);
  bool Logging() const;
  void Add(LogKind kind, std::string text);

  Managers& m_;
  RecordFile file_;
  std::optional<Snapshot> seen_;
  std::uint64_t revision_ = 0;
  std::string lastError_;
  bool failing_ = false;
};

}  // namespace orv
