/*
 * Keeps the player's free hours and the schedule rows in step with what is booked, and moves jobs,
 * courses, vehicles and the home on by a month. WeekManager::Update compares live counts and hours
 * with the values it last saw; a difference changes the rows, recomputes the budget and is then
 * stored. An activity row is a pad that reads its own hours, rewrites its texts when they change
 * and can end its activity. Build must run before Update, because the rows go into the list it
 * creates.
 */
#include "core/WeekManager.h"

#include "assets/PropertyRules.h"
#include "career/CareerRules.h"
#include "career/ProcessButton.h"
#include "core/FieldVisitors.h"
#include "engine/registry/Registry.h"
#include "family/ContactRules.h"
#include "game/Managers.h"

namespace orv {

// A new pad has Kind::None, and Update destroys a pad of that kind, so the code that adds the row
// must set kind before the pad's first Update.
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
    case Kind::Business:
      return m_.business.TotalBusinessWeekTime;
    case Kind::Contact: {
      const auto& hours = m_.characters.CharacterHour;
      // characterID starts at -1, so the sign is checked before the cast. A negative or too large
      // ID counts as 0 hours.
      const bool known = characterID >= 0 && static_cast<std::size_t>(characterID) < hours.size();
      return known ? hours[static_cast<std::size_t>(characterID)] : 0;
    }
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
  // lastHours_ starts at -1, so even a pad with 0 hours fills in its texts on the first pass.
  // Later passes rewrite them only when the hours change.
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
      // ExitProcess has no case for business hours, so the button is taken away.
      ExitButton->enabled = false;
      ExitButton->Hide();
      break;
    case Kind::Contact: {
      const auto& names = m_.characters.CharacterNames;
      if (characterID >= 0 && static_cast<std::size_t>(characterID) < names.size())
        ProcessName->text = names[static_cast<std::size_t>(characterID)];
      break;
    }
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
    case Kind::Contact:
      EndTimeWith(m_.characters, characterID);
      return;
    default:
      return;
  }
  // The same as the plan's own stop button: the targets follow.
  plans.UpdateNowTrigger();
}

void WeekManager::Build(ui::Root& root) {
  screen = &root.Add<ui::Screen>("WeekManager");
  screen->title = "Week Schedule";
  // Job and course rows need a ProcessButton, while the list's own factory below makes
  // WeekOnlyProcessPad rows. The unchecked casts after AddRow rely on each call using the matching
  // factory.
  processRow_ = [this] {
    auto row = std::make_unique<ui::Group>("ProcessButton", ui::Layout::Card);
    row->Attach<ProcessButton>(*row, m_);
    return row;
  };
  ProcessHolder = &screen->Add<ui::List>("ProcessHolder", [this] {
    auto row = std::make_unique<ui::Group>("WeekOnlyProcessPad", ui::Layout::Card);
    row->Attach<WeekOnlyProcessPad>(*row, m_);
    return row;
  });
}

void WeekManager::WeekTimeCalculate() {
  const ActionManager& plans = m_.actions;
  // Returns early while the stored values match the live ones, and stores none itself. A caller
  // must therefore run this before it updates the last values, or the budget and the income list
  // stay old.
  if (ActiveJobCount() == lastActiveJobCount && ActiveCourseCount() == lastActiveCourseCount &&
      plans.gymHour == LastActivegymHour && plans.LibraryHour == lastActiveLibraryHour &&
      plans.SalonHour == lastActiveSalonHour && TotalCharacterHour() == lastTotalCharacterHour &&
      TotalBusinessWeekTime() == lastTotalBusinessWeekTime) {
    return;
  }
  m_.player.WeekTime = FreeHours();
  // The ledger's income lists follow the held jobs.
  m_.finance.listOfJobIncome.clear();
  m_.finance.listOfExpense.clear();
  for (int id : m_.jobs.ActiveJobs) m_.finance.listOfJobIncome.push_back(m_.jobs.JobAt(id).Salary);
}

int WeekManager::FreeHours() const {
  const ActionManager& plans = m_.actions;
  // One 40-hour job and 5 gym hours give 80 - 40 - 5 = 35. The result is not clamped, so booking
  // more than 80 hours gives a negative number.
  return 80 - CourseHours() - JobHours() - TotalCharacterHour() - plans.gymHour -
         plans.LibraryHour - plans.SalonHour - TotalBusinessWeekTime();
}

int WeekManager::TotalCharacterHour() const { return m_.characters.totalCharacterHour; }
int WeekManager::TotalBusinessWeekTime() const { return m_.business.TotalBusinessWeekTime; }

int WeekManager::ActiveJobCount() const { return static_cast<int>(m_.jobs.ActiveJobs.size()); }
int WeekManager::ActiveCourseCount() const {
  return static_cast<int>(m_.education.ActiveCourse.size());
}
int WeekManager::JobHours() const {
  int h = 0;
  for (int id : m_.jobs.ActiveJobs) h += m_.jobs.JobAt(id).GetWeekCost();
  return h;
}
int WeekManager::CourseHours() const {
  int h = 0;
  for (int id : m_.education.ActiveCourse) h += m_.education.CourseAt(id).GetWeekCost();
  return h;
}

void WeekManager::DestroyProcessRows(bool jobs) {
  for (ui::Widget* row : ProcessHolder->Children()) {
    // The list mixes both row types; the cast gives null for an activity pad, which is left alone.
    auto* p = dynamic_cast<ProcessButton*>(row->GetBehaviour());
    if (p && p->ItsJob == jobs) row->Destroy();
  }
}

void WeekManager::AddJobtoWeek(int JobLength) {
  DestroyProcessRows(true);
  // The second bound keeps the index inside ActiveJobs when JobLength is larger than the list.
  for (int i = 0; i < JobLength && i < ActiveJobCount(); ++i) {
    ui::Widget& row = ProcessHolder->AddRow(processRow_);
    auto* p = static_cast<ProcessButton*>(row.GetBehaviour());
    p->TaskID = m_.jobs.ActiveJobs[static_cast<std::size_t>(i)];
    p->ItsJob = true;
  }
}

void WeekManager::AddCourseToWeek(int CourseLength) {
  DestroyProcessRows(false);
  for (int i = 0; i < CourseLength && i < ActiveCourseCount(); ++i) {
    ui::Widget& row = ProcessHolder->AddRow(processRow_);
    auto* p = static_cast<ProcessButton*>(row.GetBehaviour());
    p->TaskID = m_.education.ActiveCourse[static_cast<std::size_t>(i)];
    p->ItsJob = false;
  }
}

void WeekManager::AnUpdate() {
  JobHolder& jobs = m_.jobs;
  for (int id : jobs.ActiveJobs) jobs.Experiance[static_cast<std::size_t>(id)] += 1;
  EducationHolder& eh = m_.education;
  for (std::size_t i = 0; i < eh.ActiveCourse.size(); ++i) {
    const int id = eh.ActiveCourse[i];
    int& left = eh.TimeLeft[static_cast<std::size_t>(id)];
    // A course already at 0 is skipped, so it neither goes below 0 nor graduates here. One with 1
    // month left drops to 0 and graduates in the same call.
    if (left == 0) continue;
    left -= 1;
    if (left > 0 || eh.itsGraduated[static_cast<std::size_t>(id)]) continue;
    const Education& course = eh.CourseAt(id);
    m_.player.Smart += DegreeIQBonus(course.Category);
    if (id == m_.data.catalogue.DrivingCourse) m_.player.drivingLicense = true;
    // Erasing shifts the later entries, which is harmless to the loop only because the method
    // returns before i is used again. id is a copy and stays valid.
    eh.ActiveCourse.erase(eh.ActiveCourse.begin() + static_cast<std::ptrdiff_t>(i));
    eh.itsGraduated[static_cast<std::size_t>(id)] = true;
    // One graduation a month: the rest of the month's step waits for next month.
    return;
  }
  // Reached only in a month when no course graduated.
  m_.vehicles.AgeOwned(1);
  AgeHome(m_.property);
}

// A change from one nonzero value to another touches no row, since the pad shows its new hours
// itself. The pointer is taken by reference so that it goes back to null with the row, and a later
// booking can create a new one.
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
  // Each block stores the new value last, because WeekTimeCalculate compares against the stored
  // one. When gymHour goes from 0 to 5, the gym row appears, WeekTime is recomputed, and only then
  // does LastActivegymHour become 5.
  if (ActiveJobCount() != lastActiveJobCount) {
    WeekTimeCalculate();
    lastActiveJobCount = ActiveJobCount();
    AddJobtoWeek(lastActiveJobCount);
  }
  if (ActiveCourseCount() != lastActiveCourseCount) {
    WeekTimeCalculate();
    lastActiveCourseCount = ActiveCourseCount();
    AddCourseToWeek(lastActiveCourseCount);
  }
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
  if (TotalCharacterHour() != lastTotalCharacterHour) {
    KeepContactRows();
    WeekTimeCalculate();
    lastTotalCharacterHour = TotalCharacterHour();
  }
  if (TotalBusinessWeekTime() != lastTotalBusinessWeekTime) {
    KeepRow(BusinessWeekHourPad, TotalBusinessWeekTime(), Kind::Business);
    WeekTimeCalculate();
    lastTotalBusinessWeekTime = TotalBusinessWeekTime();
  }
}

void WeekManager::KeepContactRows() {
  // Looked up, not remembered: a row may be gone by now.
  for (ui::Widget* row : ProcessHolder->Children()) {
    auto* pad = dynamic_cast<WeekOnlyProcessPad*>(row->GetBehaviour());
    if (pad && pad->kind == WeekOnlyProcessPad::Kind::Contact) row->Destroy();
  }
  const CharacterHolder& r = m_.characters;
  characterProcessPad.assign(r.CharacterHour.size(), false);
  for (std::size_t i = 0; i < r.CharacterHour.size(); ++i) {
    // OutOfContacts may be shorter than CharacterHour; a contact without an entry counts as still
    // in contact.
    const bool out = i < r.OutOfContacts.size() && r.OutOfContacts[i];
    if (out || r.CharacterHour[i] <= 0) continue;
    ui::Widget& row = ProcessHolder->AddRow();
    auto* pad = static_cast<WeekOnlyProcessPad*>(row.GetBehaviour());
    pad->kind = WeekOnlyProcessPad::Kind::Contact;
    pad->characterID = static_cast<int>(i);
    characterProcessPad[i] = true;
  }
}

void WeekManager::Register(Registry& r) {
  r.Op("WeekManager.WeekTimeCalculate", [this] { WeekTimeCalculate(); });
  r.Op("WeekManager.AnUpdate", [this] { AnUpdate(); });
  BindFields(r, *this);
}

}  // namespace orv
