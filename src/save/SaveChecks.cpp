#include "save/SaveChecks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <variant>

#include "core/PlayLimits.h"

namespace orv {

namespace {

namespace lim = limits;

bool Within(const std::vector<int>& ids, std::size_t n) {
  return std::all_of(ids.begin(), ids.end(),
                     [n](int id) { return id >= 0 && static_cast<std::size_t>(id) < n; });
}

// Brings an id-indexed array to n entries: missing ones are `empty`, entries beyond n must be
// `empty` (false when one is not).
template <typename T>
bool FitToCount(std::vector<T>& v, std::size_t n, T empty) {
  if (v.size() > n) {
    if (!std::all_of(v.begin() + static_cast<std::ptrdiff_t>(n), v.end(),
                     [&](const T& x) { return x == empty; })) {
      return false;
    }
    v.resize(n);
  }
  v.resize(n, empty);
  return true;
}

struct Range {
  const char* member;
  int lo, hi;
};

// Members with a range in play. Not listed: catalogue and slot ids (checked against the
// catalogues and the roster), myPropertyID (any negative is no home), MaxRealMinutes (its
// own load rule), the calendar (refused when outside), the wall-clock stamps of the last play
// and the last claim (kept as they are: a stamp that is no real time is replaced by the idle
// rules, and one brought into range would pass for a time that never was) and the records
// whose rules are still to come beyond a sanity range.
const Range kIntRanges[] = {
    {"NumberofLifes", 0, lim::kMaxCount},
    {"age", lim::kMinAge, lim::kMaxAge},
    {"lastCoinedYear", 0, lim::kMaxYear},
    {"LifeCoins", 0, lim::kMaxCount},
    {"Birthdate", 0, lim::kMaxDate},
    {"BirthMonth", 0, lim::kMaxMonth},
    {"BirthYear", 0, lim::kMaxYear},
    {"Health", lim::kMinHealth, lim::kMaxHealth},
    {"Fitness", lim::kMinStat, lim::kMaxStat},
    {"Happy", lim::kMinStat, lim::kMaxStat},
    {"Smart", lim::kMinStat, lim::kMaxStat},
    {"Looks", lim::kMinStat, lim::kMaxStat},
    {"MainSxPrefer", 1, 3},
    {"ChildCount", 0, lim::kMaxCount},
    {"totalCharacterHour", 0, lim::kWeekHours},
    {"PlayerIsPregnent", 0, lim::kMaxMonths},
    {"MaxAdoptChildPerMonth", 0, lim::kMaxCount},
    {"MaxFriendSearchPerMonth", 0, lim::kMaxCount},
    {"gymHour", 0, lim::kWeekHours},
    {"gymFit", 0, lim::kMaxPlanBoost},
    {"FoodFit", 0, lim::kMaxPlanBoost},
    {"FoodHappy", 0, lim::kMaxPlanBoost},
    {"LibraryHour", 0, lim::kWeekHours},
    {"LibraryIntelligence", 0, lim::kMaxPlanBoost},
    {"SalonHour", 0, lim::kWeekHours},
    {"SalonLooks", 0, lim::kMaxPlanBoost},
    {"Level", 0, lim::kMaxCount},
    {"propertyAge", 0, lim::kMaxMonths},
    {"TotalGarageSpace", 0, lim::kMaxCount},
    {"totalTimeBoost", 0, lim::kMaxCount},
    {"InterestRate", 0, lim::kMaxCount},
    {"MonthLeft", 0, lim::kMaxMonths},
    {"TotalBusinessWeekTime", 0, lim::kWeekHours},
    {"NumberOfDaysBonused", 0, lim::kMaxCount},
    {"LockPicks", 0, lim::kMaxCount},
    {"LastJailedYear", 0, lim::kMaxYear},
    {"JailedTime", 0, lim::kMaxCount},
};

const Range kArrayRanges[] = {
    {"partnerPrefrence", 1, 3},
    {"BirthMonths", 0, lim::kMaxMonth},
    {"BirthDates", 0, lim::kMaxDate},
    {"PregnentCountDown", 0, lim::kMaxMonths},
    {"Age", lim::kMinAge, lim::kMaxAge},
    {"Strength", -lim::kMaxCount, lim::kMaxCount},
    {"CharacterHour", 0, lim::kWeekHours},
    {"relationType", 1, 7},
    {"MonthInRelation", 0, lim::kMaxMonths},
    {"NatureDescription", 1, 3},
    {"MakeLovePerMonth", 0, lim::kMaxCount},
    {"vehicleAge", 0, lim::kMaxMonths},
    {"TimeLeft", 0, lim::kMaxMonths},
    {"Experiance", 0, lim::kMaxMonths},
    {"BranchesCount", 0, lim::kMaxCount},
    {"MonthlyCustomersAllowed", 0, lim::kMaxCount},
    {"MonthlyCustomersCurrent", 0, lim::kMaxCount},
    {"CustomerGrwothRate", -lim::kMaxCount, lim::kMaxCount},
    {"NegativeGrowthRate", -lim::kMaxCount, lim::kMaxCount},
    {"BusinessPopularity", -lim::kMaxCount, lim::kMaxCount},
    {"BusinessPopularityBooster", -lim::kMaxCount, lim::kMaxCount},
    {"BusinessDiscounts", -lim::kMaxCount, lim::kMaxCount},
};

float Finite(float x) {
  if (std::isnan(x)) return 0.0f;
  return std::clamp(x, -std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
}

void ClampToRanges(SaveData& d) {
  for (const Range& r : kIntRanges) {
    int& x = d.Get<int>(r.member);
    x = std::clamp(x, r.lo, r.hi);
  }
  for (const Range& r : kArrayRanges) {
    for (int& x : d.Get<SaveData::Ints>(r.member)) x = std::clamp(x, r.lo, r.hi);
  }
}

}  // namespace

Status FitSaveToCatalogue(SaveData& d, const Catalogue& c) {
  const std::size_t jobs = c.jobs.size();
  const std::size_t courses = c.courses.size();
  if (!Within(d.Get<SaveData::Ints>("ActiveJobIds"), jobs))
    return Fail("a held job is not in the job catalogue");
  if (!FitToCount(d.Get<SaveData::Ints>("Experiance"), jobs, 0)) {
    return Fail("the experience counts hold a job the job catalogue does not have");
  }
  if (!Within(d.Get<SaveData::Ints>("ActiveCourseIds"), courses))
    return Fail("an active course is not in the course catalogue");
  if (!FitToCount(d.Get<SaveData::Bools>("itsGraduated"), courses, false)) {
    return Fail("the course records hold a course the course catalogue does not have");
  }
  // Months left count only for a course in progress (enrolling sets them afresh), and a
  // course in progress is in the catalogue: what is beyond it is dropped whatever it holds.
  d.Get<SaveData::Ints>("TimeLeft").resize(courses, 0);
  if (!Within(d.Get<SaveData::Ints>("OccupationID"), jobs))
    return Fail("a contact's job is not in the job catalogue");
  const std::size_t n = d.Get<SaveData::Ints>("ContactID").size();
  const std::size_t lengths[] = {d.Get<SaveData::Ints>("AvtarIDOfCharacters").size(),
                                 d.Get<SaveData::Strings>("CharacterNames").size(),
                                 d.Get<SaveData::Ints>("partnerPrefrence").size(),
                                 d.Get<SaveData::Ints>("BirthMonths").size(),
                                 d.Get<SaveData::Ints>("BirthDates").size(),
                                 d.Get<SaveData::Ints>("PregnentCountDown").size(),
                                 d.Get<SaveData::Ints>("Age").size(),
                                 d.Get<SaveData::Ints>("Strength").size(),
                                 d.Get<SaveData::Ints>("CharacterHour").size(),
                                 d.Get<SaveData::Ints>("OccupationID").size(),
                                 d.Get<SaveData::Floats>("MonthlyExpCost").size(),
                                 d.Get<SaveData::Ints>("relationType").size(),
                                 d.Get<SaveData::Ints>("MonthInRelation").size(),
                                 d.Get<SaveData::Ints>("NatureDescription").size(),
                                 d.Get<SaveData::Ints>("MakeLovePerMonth").size()};
  for (std::size_t len : lengths) {
    if (len != n) return Fail("the contact arrays have different lengths");
  }
  // Out-of-contact flags of another length (an older file) start again as everyone in
  // contact, as the roster's next list refresh would make them. The four flag arrays that
  // no rule reads keep whatever length the file gives them.
  auto& out = d.Get<SaveData::Bools>("OutOfContacts");
  if (out.size() != n) out.assign(n, false);
  const int partner = d.Get<int>("partnerID");
  if (partner < -1 || partner >= static_cast<int>(n)) return Fail("the partner is not a contact");
  return {};
}

Status CheckSaveAgainstCatalogue(const SaveData& d, const Catalogue& c) {
  SaveData copy = d;
  return FitSaveToCatalogue(copy, c);
}

Status FitSaveToPlay(SaveData& d) {
  // The calendar decides when every monthly and yearly rule runs: a day that is not on it has
  // no nearest day that means the same, so the record is refused.
  const int year = d.Get<int>("year"), month = d.Get<int>("month"), date = d.Get<int>("date");
  if (year < lim::kMinYear || year > lim::kMaxYear)
    return Fail("the calendar year is out of range");
  if (month < lim::kMinMonth || month > lim::kMaxMonth) {
    return Fail("the calendar month is out of range");
  }
  if (date < lim::kMinDate || date > lim::kMonthLength[month - 1]) {
    return Fail("the calendar day is not a day of its month");
  }
  // Play never makes a number that is not finite; no rule can do anything sensible with one.
  const auto members = SaveMembers();
  for (std::size_t i = 0; i < members.size(); ++i) {
    bool finite = true;
    if (auto* f = std::get_if<float>(&d.At(i))) {
      finite = std::isfinite(*f);
    } else if (auto* v = std::get_if<SaveData::Floats>(&d.At(i))) {
      finite = std::all_of(v->begin(), v->end(), [](float x) { return std::isfinite(x); });
    }
    if (!finite) return Fail(std::string(members[i].name) + " is not a finite number");
  }
  ClampToRanges(d);
  return {};
}

void FitSaveForWriting(SaveData& d) {
  // A sum that ran past the float range is as far as money can go: the largest finite value
  // of its sign. A sum that is no number at all (an overflow met its opposite) means nothing
  // and starts again from 0.
  for (std::size_t i = 0; i < SaveMembers().size(); ++i) {
    if (auto* f = std::get_if<float>(&d.At(i))) {
      *f = Finite(*f);
    } else if (auto* v = std::get_if<SaveData::Floats>(&d.At(i))) {
      for (float& x : *v) x = Finite(x);
    }
  }
  // A day past its month's end (a month replayed from the 31st, a day `set` by hand) is the
  // month's last day: the next day is the 1st of the next month from either.
  const int month = d.Get<int>("month");
  if (month >= lim::kMinMonth && month <= lim::kMaxMonth) {
    int& date = d.Get<int>("date");
    date = std::min(date, lim::kMonthLength[month - 1]);
  }
  // A partner is one of the contacts, or no one.
  int& partner = d.Get<int>("partnerID");
  if (partner < -1 || partner >= static_cast<int>(d.Get<SaveData::Ints>("ContactID").size())) {
    partner = -1;
  }
  ClampToRanges(d);
}

Result<SaveData> ReadSaveForGame(std::span<const std::uint8_t> bytes, const Catalogue& c) {
  auto decoded = DecodeSaveData(bytes);
  if (!decoded) return decoded;
  if (Status fit = FitSaveToCatalogue(*decoded, c); !fit) return Fail(fit.error());
  if (Status fit = FitSaveToPlay(*decoded); !fit) return Fail(fit.error());
  return decoded;
}

}  // namespace orv
