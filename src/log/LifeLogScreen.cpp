/*
 * Turns the log's entries into display rows, newest first with a heading wherever the year
 * changes, and shows them in a list. Update watches the log's revision and the player's life
 * number, and Rebind refills rows_ when either has moved. The list's row callback then reads rows_
 * by index, so rows_ must be refilled before the count is set.
 */
#include "log/LifeLogScreen.h"

#include "core/MonthNames.h"
#include "game/Managers.h"

namespace orv {

std::vector<LifeLogRow> LifeLogRows(const std::vector<LogEntry>& entries) {
  std::vector<LifeLogRow> rows;
  // The room is a guess of one heading to eight entries: 80 entries reserve 91 rows. More headings
  // than that just make the vector grow.
  rows.reserve(entries.size() + entries.size() / 8 + 1);
  bool any = false;
  int year = 0;
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    // The flag opens a heading for the first entry even when its year is 0, the starting value.
    // Entries of 2030, 2031 and 2031 give five rows: heading 2031, two entries, heading 2030, one
    // entry.
    if (!any || it->year != year) {
      any = true;
      year = it->year;
      rows.push_back({true, year, {}});
    }
    rows.push_back({false, year, *it});
  }
  return rows;
}

std::string LogDateText(const LogEntry& entry) {
  return std::to_string(entry.day) + " " + MonthName(entry.month);
}

LifeLogPanel::LifeLogPanel(ui::Screen& s, Managers& m) : m_(m) {
  // Above the list: a long log is not scrolled through to leave it.
  BackButton(s, m.buttonMap, Panel::MainScreen);
  Empty =
      &s.Add<ui::Label>("Empty", "Nothing has happened in this life yet", ui::TextStyle::Caption);
  auto row = [] {
    auto r = std::make_unique<ui::Group>("LogRow", ui::Layout::Card);
    r->Add<ui::Label>("Year", "", ui::TextStyle::Title);
    auto& line = r->Add<ui::Group>("Line", ui::Layout::Row);
    line.Add<ui::Label>("Date", "", ui::TextStyle::Caption);
    line.Add<ui::Label>("Kind", "", ui::TextStyle::Caption);
    r->Add<ui::Label>("Text");
    return r;
  };
  Rows = &s.Add<ui::List>("Rows", row, 0, [this](ui::Widget& r, std::size_t i) {
    if (i >= rows_.size()) return;
    const LifeLogRow& row = rows_[i];
    // A heading is drawn as a plain row (no card) holding its year alone.
    r.layout = row.heading ? ui::Layout::Stack : ui::Layout::Card;
    // Headings and entries share one template, so each branch also blanks and hides what the other
    // kind shows.
    auto* year = r.FindAs<ui::Label>("Year");
    year->text = std::to_string(row.year);
    year->SetVisible(row.heading);
    r.Find("Line")->SetVisible(!row.heading);
    r.FindAs<ui::Label>("Date")->text = row.heading ? "" : LogDateText(row.entry);
    r.FindAs<ui::Label>("Kind")->text = row.heading ? "" : LogKindCaption(row.entry.kind);
    auto* text = r.FindAs<ui::Label>("Text");
    text->text = row.heading ? "" : row.entry.text;
    text->SetVisible(!row.heading);
  });
  Rows->estimatedRowHeight = 56.0f;
}

void LifeLogPanel::OnShow() { Rebind(); }

void LifeLogPanel::Update() {
  // CurrentLife depends on the life in play, so a new life number calls for a rebind even at an
  // unchanged revision.
  if (seen_ != m_.lifeLog.Revision() || life_ != m_.player.NumberofLifes) Rebind();
}

void LifeLogPanel::Rebind() {
  seen_ = m_.lifeLog.Revision();
  life_ = m_.player.NumberofLifes;
  rows_ = LifeLogRows(m_.lifeLog.CurrentLife());
  Rows->SetCount(rows_.size());
  Empty->SetVisible(rows_.empty());
}

void BuildLifeLogScreen(ui::Root& root, Managers& m) {
  auto& s = AddPanel(root, m.buttonMap, "LifeLog", "Life log", Panel::LifeLog);
  s.Attach<LifeLogPanel>(s, m);
}

}  // namespace orv
