#pragma once

#include <vector>

#include "core/FieldList.h"
#include "engine/ui/Widget.h"

namespace orv {

struct Managers;
class Registry;

// One row of the week schedule for an activity other than a job or a course.
class WeekOnlyProcessPad : public ui::Behaviour {
 public:
  enum class Kind { None, Gym, Library, Salon, Business, Contact };

  WeekOnlyProcessPad(ui::Widget& row, Managers& m);
  void Update() override;
  // The row's exit button: ends the activity.
  void ExitProcess();

  Kind kind = Kind::None;
  int characterID = -1;
  ui::Label* ProcessName;
  ui::Label* ProcessHour;
  ui::Button* ExitButton;

 private:
  int Hours() const;
  ui::Widget& row_;
  Managers& m_;
  int lastHours_ = -1;
};

// The 80-hour week: keeps the player's WeekTime and the schedule rows in step with what is
// booked, and once a month advances what runs in time.
class WeekManager {
 public:
  explicit WeekManager(Managers& m) : m_(m) {}

  void Build(ui::Root& root);
  // Every frame: each changed input recomputes the budget and updates its rows.
  void Update();
  void WeekTimeCalculate();
  // 80 minus every hour booked now.
  int FreeHours() const;
  // The monthly step: experience, course countdowns and at most one graduation.
  void AnUpdate();
  // Rebuild the job rows or the course rows, one per entry in list order.
  void AddJobtoWeek(int JobLength);
  void AddCourseToWeek(int CourseLength);

  void Register(Registry& r);
  // The fields: registry name, new-life value, save member.
  template <class V>
  void Fields(V& v) {
    v("WeekManager.lastActiveJobCount", lastActiveJobCount);
    v("WeekManager.lastActiveCourseCount", lastActiveCourseCount);
    v("WeekManager.LastActivegymHour", LastActivegymHour);
    v("WeekManager.lastActiveLibraryHour", lastActiveLibraryHour);
    v("WeekManager.lastActiveSalonHour", lastActiveSalonHour);
    v("WeekManager.lastTotalCharacterHour", lastTotalCharacterHour);
    v("WeekManager.lastTotalBusinessWeekTime", lastTotalBusinessWeekTime);
  }

  ui::Screen* screen = nullptr;
  ui::List* ProcessHolder = nullptr;
  ui::Widget* GymProcesspad = nullptr;
  ui::Widget* libraryProcessPad = nullptr;
  ui::Widget* salonProcessPad = nullptr;
  ui::Widget* BusinessWeekHourPad = nullptr;
  // One entry per contact: whether it has a row (hours booked, still in contact).
  std::vector<bool> characterProcessPad;

  int lastActiveJobCount = 0;
  int lastActiveCourseCount = 0;
  int LastActivegymHour = 0;
  int lastActiveLibraryHour = 0;
  int lastActiveSalonHour = 0;
  int lastTotalCharacterHour = 0;
  int lastTotalBusinessWeekTime = 0;

 private:
  int ActiveJobCount() const;
  int ActiveCourseCount() const;
  int JobHours() const;
  int CourseHours() const;
  int TotalCharacterHour() const;
  int TotalBusinessWeekTime() const;

  // The job or course rows now in the schedule. Rows may remove themselves, so they are
  // looked up rather than remembered.
  void DestroyProcessRows(bool jobs);
  // Creates or destroys the single row of an activity as its hours say.
  void KeepRow(ui::Widget*& row, int hours, WeekOnlyProcessPad::Kind kind);
  // Rebuilds the contact rows: one for each contact in contact with hours booked.
  void KeepContactRows();

  ui::List::Factory processRow_;
  Managers& m_;
};

}  // namespace orv
