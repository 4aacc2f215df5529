#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/Widget.h"
#include "log/LifeLog.h"

namespace orv {

struct Managers;

// One row of the log as the screen lists it: a year's heading, or an entry of that year.
struct LifeLogRow {
  bool heading = false;
  int year = 0;
  LogEntry entry;
};

// The rows for these entries (oldest first, as the log holds them): newest first, each year
// under a heading of its own.
std::vector<LifeLogRow> LifeLogRows(const std::vector<LogEntry>& entries);
// "3 March".
std::string LogDateText(const LogEntry& entry);

// The life log screen (panel 34): the life in play's entries, a virtual list.
class LifeLogPanel : public ui::Behaviour {
 public:
  LifeLogPanel(ui::Screen& s, Managers& m);
  void OnShow() override;
  void Update() override;

  ui::List* Rows = nullptr;
  ui::Label* Empty = nullptr;

 private:
  void Rebind();

  Managers& m_;
  std::vector<LifeLogRow> rows_;
  std::uint64_t seen_ = 0;
  int life_ = -1;
};

// Builds the screen and puts it in its panel slot.
void BuildLifeLogScreen(ui::Root& root, Managers& m);

}  // namespace orv
