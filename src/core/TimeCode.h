#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/FieldList.h"
#include "core/PlayLimits.h"

namespace orv {

struct Managers;
class Registry;

// The calendar clock: one in-game day per 1/speed real seconds, rolled into months and
// years, with the calendar events raised after each day.
class TimeCode {
 public:
  explicit TimeCode(Managers& m) : m_(m) {}

  void Start();
  // Once per frame, after the timers.
  void Tick();
  // The calendar was set to a saved date, or to a new life's first day: the event check
  // takes it as already seen, so the next day raises a month or a year only when it enters
  // one, and this month's birthday checks are in place as if the month had begun in play.
  void ResumeAt();
  // While the game-over panel is shown no day passes, whatever sets the speed.
  bool Held() const;

  int NumberOfDays(int MonthNum) const;
  // December of the last year the calendar holds: no month can follow it.
  bool InLastMonth() const { return year >= limits::kMaxYear && month >= limits::kMaxMonth; }
  void UpdateTextOfDate();
  void PausedResume() { isPaused = !isPaused; }
  void ItsBirthdayMonth();
  void ItsBirthdate();

  void Register(Registry& r);
  // The fields: registry name, new-life value, save member.
  template <class V>
  void Fields(V& v) {
    // Written in play only by the time-speed rule (TimeSpeedManager), a new life's too.
    v("TimeCode.speed", speed);
    v("TimeCode.StartingYear", StartingYear);
    v("TimeCode.date", date, Reset(1), Saved("date"));
    v("TimeCode.month", month, Reset(1), Saved("month"));
    v("TimeCode.year", year, Saved("year"));
    v("TimeCode.MonthLenght", MonthLenght);
    v("TimeCode.DateFormatDivider", DateFormatDivider);
    v("TimeCode.CallNow", CallNow);
    v("TimeCode.lastDate", lastDate);
    v("TimeCode.lastMonth", lastMonth);
    v("TimeCode.lastYear", lastYear);
    v("TimeCode.MarchIntake", MarchIntake);
    v("TimeCode.septemberIntake", septemberIntake);
    v("TimeCode.itsFriendsBirthdate", itsFriendsBirthdate, Saved("itsFriendsBirthdate"));
    v("TimeCode.itsBirthdayMonth", itsBirthdayMonth);
    v("TimeCode.isPaused", isPaused, Reset(false));
  }

  float speed = 1.0f;
  int StartingYear = 2030;
  int date = 1;
  int month = 1;
  int year = 2030;
  std::array<int, 12> MonthLenght{};
  std::string DateFormatDivider = "/";
  bool CallNow = true;
  // What the event check has seen. The month and year start at the launch's, so that a
  // launch never raises a month or a year that the calendar did not enter.
  int lastDate = 0;
  int lastMonth = 0;
  int lastYear = 0;
  bool MarchIntake = false;
  bool septemberIntake = false;
  bool itsFriendsBirthdate = false;
  bool itsBirthdayMonth = false;
  bool isPaused = false;

  // Days passed since launch; the console counts with it.
  std::uint64_t DaysPassed() const { return daysPassed_; }
  std::string DateText() const;

 private:
  void PassDay();
  void EventCheck();

  Managers& m_;
  std::uint64_t daysPassed_ = 0;
};

}  // namespace orv
