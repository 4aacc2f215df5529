#include "core/TimeCode.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string_view>

#include "core/FieldVisitors.h"
#include "core/PlayLimits.h"
#include "engine/registry/Registry.h"
#include "game/Managers.h"

namespace orv {

void TimeCode::Start() {
  std::copy(std::begin(limits::kMonthLength), std::end(limits::kMonthLength), MonthLenght.begin());
  StartingYear = m_.data.StartingYear;
  speed = m_.data.StartSpeed;
  date = 1;
  month = 1;
  year = StartingYear;
  lastMonth = month;
  lastYear = year;
}

// The day counts as seen too: a new life's first day follows whatever day the old life's
// birthday checks saw last, and the 2nd of a new life must not pass for that day.
void TimeCode::ResumeAt() {
  lastDate = date;
  lastMonth = month;
  lastYear = year;
  ItsBirthdayMonth();
  m_.characters.ResumeBirthdayCheck();
  UpdateTextOfDate();
}

bool TimeCode::Held() const { return m_.dialogs.LifeEnded(); }

int TimeCode::NumberOfDays(int MonthNum) const {
  if (MonthNum < 1 || MonthNum > 12) return MonthLenght[0];
  return MonthLenght[static_cast<std::size_t>(MonthNum - 1)];
}

namespace {
// Appends v with at least `width` characters, zero-padded after any sign, as "%0*d" does.
void AppendPadded(std::string& out, int v, int width) {
  if (v >= 0 && v < 10000 && width <= 4) {
    // Days, months and years of the calendar: at most four digits, written directly.
    char digits[4];
    int n = 0;
    for (int rest = v; n == 0 || rest > 0; rest /= 10)
      digits[3 - n++] = static_cast<char>('0' + rest % 10);
    for (int pad = n; pad < width; ++pad) out += '0';
    out.append(digits + 4 - n, static_cast<std::size_t>(n));
    return;
  }
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
  std::string_view text(digits, static_cast<std::size_t>(end - digits));
  if (v < 0) {
    out += '-';
    text.remove_prefix(1);
    --width;
  }
  if (static_cast<int>(text.size()) < width) {
    out.append(static_cast<std::size_t>(width) - text.size(), '0');
  }
  out += text;
}
}  // namespace

// Built by hand: it is rebuilt every game day, and printf was the larger part of a headless
// day's work.
std::string TimeCode::DateText() const {
  // The divider as a C string (up to a NUL), and the whole text held to 47 bytes, as always.
  const std::string_view divider(DateFormatDivider.c_str());
  if (divider.size() <= 4 && date >= 0 && date < 100 && month >= 0 && month < 100 && year >= 0 &&
      year < 10000) {
    // The calendar's own range, two digits, two and four: laid out in place.
    char buf[16];
    char* p = buf;
    auto two = [&p](int v) {
      *p++ = static_cast<char>('0' + v / 10);
      *p++ = static_cast<char>('0' + v % 10);
    };
    two(date);
    p = std::copy(divider.begin(), divider.end(), p);
    two(month);
    p = std::copy(divider.begin(), divider.end(), p);
    two(year / 100);
    two(year % 100);
    return std::string(buf, static_cast<std::size_t>(p - buf));
  }
  std::string text;
  text.reserve(12 + 2 * divider.size());
  AppendPadded(text, date, 2);
  text += divider;
  AppendPadded(text, month, 2);
  text += divider;
  AppendPadded(text, year, 4);
  if (text.size() > 47) text.resize(47);
  return text;
}

void TimeCode::UpdateTextOfDate() {
  if (m_.topPanel.Date) m_.topPanel.Date->text = DateText();
}

void TimeCode::Tick() {
  // While held no day begins, whatever the speed reads (its writer brings it to 0).
  if (Held()) m_.timeSpeed.Hold();
  if (!CallNow || !(speed > 0.0f) || isPaused || Held()) return;
  CallNow = false;
  // The wait reads the speed once, as it begins.
  const float s = speed;
  if (!(s > 0.0f)) {
    CallNow = true;
    return;
  }
  m_.clock.After(1.0 / static_cast<double>(s), [this] { PassDay(); });
}

void TimeCode::PassDay() {
  if (Held()) {
    // A wait begun before the panel opened ends without its day.
    m_.timeSpeed.Hold();
    CallNow = true;
    return;
  }
  if (InLastMonth() && date >= NumberOfDays(month)) {
    // The calendar's last day: no later one can be kept, so the life ends on it, as a life
    // whose health runs out does.
    if (speed > 0.0f) PausedResume();
    m_.dialogs.ShowGameOverPanel();
    CallNow = true;
    return;
  }
  const int before = month;
  date += 1;
  if (date > NumberOfDays(before)) {
    date = 1;
    if (month >= 12 || month < 1) {
      month = 1;
      if (before > 11) year += 1;
    } else {
      month += 1;
    }
  }
  ++daysPassed_;
  EventCheck();
  UpdateTextOfDate();
  CallNow = true;
}

void TimeCode::EventCheck() {
  GameEvents& ev = m_.events;
  if (month != lastMonth) {
    ev.NewMonth();
    if (month == 9) {
      septemberIntake = true;
    } else if (month == 3) {
      MarchIntake = true;
    }
    lastMonth = month;
  }
  if (year != lastYear) {
    ev.NewYear();
    lastYear = year;
  }
  if (MarchIntake) {
    ev.januaryIntake();
    MarchIntake = false;
  }
  if (septemberIntake) {
    ev.septemberIntake();
    septemberIntake = false;
  }
  if (date != lastDate && (itsBirthdayMonth || itsFriendsBirthdate)) {
    ev.NewDay();
    lastDate = date;
  }
}

void TimeCode::ItsBirthdayMonth() {
  if (month == m_.player.BirthMonth) {
    // Once: a new life born in the month the old one was born in finds the check in place.
    if (!itsBirthdayMonth)
      m_.events.OnNewDay.Subscribe("TimeCode.ItsBirthdate", [this] { ItsBirthdate(); });
    itsBirthdayMonth = true;
  } else if (itsBirthdayMonth) {
    m_.events.OnNewDay.Unsubscribe("TimeCode.ItsBirthdate");
    itsBirthdayMonth = false;
  }
}

// The month is asked too: the check runs from the start of the month it was subscribed in,
// and a birthday moved to another month since then is no longer this month's.
void TimeCode::ItsBirthdate() {
  if (month == m_.player.BirthMonth && date == m_.player.Birthdate) m_.player.age += 1;
}

void TimeCode::Register(Registry& r) {
  BindFields(r, *this);
  // Outside these the next day's arithmetic overflows.
  r.Range("TimeCode.date", limits::kMinDate, limits::kMaxDate);
  r.Range("TimeCode.month", limits::kMinMonth, limits::kMaxMonth);
  r.Range("TimeCode.year", limits::kMinYear, limits::kMaxYear);
  r.Range("TimeCode.StartingYear", limits::kMinYear, limits::kMaxYear);
  // A slower calendar would keep a day-wait going for ages.
  r.Range("TimeCode.speed", limits::kStoppedSpeed, limits::kMinSpeed, limits::kMaxSpeed);
  r.Op("TimeCode.NumberOfDays", [this](int MonthNum) { return NumberOfDays(MonthNum); });
  r.Op("TimeCode.UpdateTextOfDate", [this] { UpdateTextOfDate(); });
  r.Op("TimeCode.PausedResume", [this] { PausedResume(); });
  r.Op("TimeCode.ItsBirthdayMonth", [this] { ItsBirthdayMonth(); });
  r.Op("TimeCode.ItsBirthdate", [this] { ItsBirthdate(); });
}

}  // namespace orv
