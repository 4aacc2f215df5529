#include "core/WeekManager.h"

#include "engine/registry/Registry.h"
#include "game/Managers.h"

namespace orv {

WeekOnlyProcessPad::WeekOnlyProcessPad(ui::Widget& row, Managers& m) : row_(row), m_(m) {
  ProcessName = &row.Add<ui::Label>("ProcessName");
  ProcessHour = &row.Add<ui::Label>("ProcessHour", "", ui::TextStyle::Caption);
  ExitButton = &row.Add<ui::Button>("ExitProcess", "Stop", [this] { ExitProcess(); });
}

int WeekOnlyProcessPad::Hours() const {
  const ActionManager& plans = m_.actions;
  switch (kind) {
    case Kind::Gym:
      return plans.gymHour;
    case Kind::Library:
      return plans.LibraryHour;
    case Kind::Salon:
      return plans.SalonHour;
    default:
      return 0;
  }
}

void WeekOnlyProcessPad::Update() {
  if (kind == Kind::None) {
    row_.Destroy();
    return;
  }
  const int hours = Hours();
  if (hours == lastHours_) return;
  lastHours_ = hours;
  switch (kind) {
    case Kind::Gym:
      ProcessName->text = "Gym";
      break;
    case Kind::Library:
      ProcessName->text = "Library";
      break;
    case Kind::Salon:
      ProcessName->text = "Salon";
      break;
    case Kind::Business:
      ProcessName->text = "Business";
      ExitButton->enabled = false;
      ExitButton->Hide();
      break;
    default:
      break;
  }
  ProcessHour->text = std::to_string(hours) + " Hour/Week";
}

void WeekOnlyProcessPad::ExitProcess() {
  ActionManager& plans = m_.actions;
  switch (kind) {
    case Kind::Gym:
      plans.StopGym();
      break;
    case Kind::Library:
      plans.StopLibrary();
      break;
    case Kind::Salon:
      plans.StopSalon();
      break;
    default:
      break;
  }
}

void WeekManager::Build(ui::Root& root) {
  screen = &root.Add<ui::Screen>("WeekManager");
  screen->title = "Week Schedule";
  screen->Add<ui::Label>("Title", "Week Schedule", ui::TextStyle::Title);
  ProcessHolder = &screen->Add<ui::List>("ProcessHolder", [this] {
    auto row = std::make_unique<ui::Group>("WeekOnlyProcessPad", ui::Layout::Card);
    row->Attach<WeekOnlyProcessPad>(*row, m_);
    return row;
  });
}

void WeekManager::WeekTimeCalculate() {
  const ActionManager& plans = m_.actions;
  if (ActiveJobCount() == lastActiveJobCount && ActiveCourseCount() == lastActiveCourseCount &&
      plans.gymHour == LastActivegymHour && plans.LibraryHour == lastActiveLibraryHour &&
      plans.SalonHour == lastActiveSalonHour && TotalCharacterHour() == lastTotalCharacterHour &&
      TotalBusinessWeekTime() == lastTotalBusinessWeekTime) {
    return;
  }
  int& wt = m_.player.WeekTime;
  wt = 80;
  wt -= CourseHours();
  wt -= JobHours();
  wt -= TotalCharacterHour();
  wt -= plans.gymHour;
  wt -= plans.LibraryHour;
  wt -= plans.SalonHour;
  wt -= TotalBusinessWeekTime();
  // The ledger's income lists follow the held jobs.
  m_.finance.listOfJobIncome.clear();
  m_.finance.listOfExpense.clear();
}

void WeekManager::KeepRow(ui::Widget*& row, int hours, WeekOnlyProcessPad::Kind kind) {
  if (hours != 0 && !row) {
    row = &ProcessHolder->AddRow();
    static_cast<WeekOnlyProcessPad*>(row->GetBehaviour())->kind = kind;
  } else if (hours == 0 && row) {
    row->Destroy();
    row = nullptr;
  }
}

void WeekManager::Update() {
  using Kind = WeekOnlyProcessPad::Kind;
  const ActionManager& plans = m_.actions;
  if (plans.gymHour != LastActivegymHour) {
    KeepRow(GymProcesspad, plans.gymHour, Kind::Gym);
    WeekTimeCalculate();
    LastActivegymHour = plans.gymHour;
  }
  if (plans.LibraryHour != lastActiveLibraryHour) {
    KeepRow(libraryProcessPad, plans.LibraryHour, Kind::Library);
    WeekTimeCalculate();
    lastActiveLibraryHour = plans.LibraryHour;
  }
  if (plans.SalonHour != lastActiveSalonHour) {
    KeepRow(salonProcessPad, plans.SalonHour, Kind::Salon);
    WeekTimeCalculate();
    lastActiveSalonHour = plans.SalonHour;
  }
}

void WeekManager::Register(Registry& r) {
  r.Op("WeekManager.WeekTimeCalculate", [this] { WeekTimeCalculate(); });
  r.Bind("WeekManager.lastActiveJobCount", lastActiveJobCount);
  r.Bind("WeekManager.lastActiveCourseCount", lastActiveCourseCount);
  r.Bind("WeekManager.LastActivegymHour", LastActivegymHour);
  r.Bind("WeekManager.lastActiveLibraryHour", lastActiveLibraryHour);
  r.Bind("WeekManager.lastActiveSalonHour", lastActiveSalonHour);
  r.Bind("WeekManager.lastTotalCharacterHour", lastTotalCharacterHour);
  r.Bind("WeekManager.lastTotalBusinessWeekTime", lastTotalBusinessWeekTime);
}

}  // namespace orv
