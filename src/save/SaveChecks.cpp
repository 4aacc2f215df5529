#include "save/SaveChecks.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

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

struct IntRange {
  int SaveData::*field;
  int lo, hi;
};
struct ArrayRange {
  std::vector<int> SaveData::*field;
  int lo, hi;
};

// Members with a range in play. Not listed: catalogue and slot ids (checked against the
// catalogues and the roster), myPropertyID (any negative is no home), MaxRealMinutes (its
// own load rule), the calendar (refused when outside) and the records whose rules are still
// to come beyond a sanity range.
const IntRange kIntRanges[] = {
    {&SaveData::NumberofLifes, 0, lim::kMaxCount},
    {&SaveData::age, lim::kMinAge, lim::kMaxAge},
    {&SaveData::lastCoinedYear, 0, lim::kMaxYear},
    {&SaveData::LifeCoins, 0, lim::kMaxCount},
    {&SaveData::Birthdate, 0, lim::kMaxDate},
    {&SaveData::BirthMonth, 0, lim::kMaxMonth},
    {&SaveData::BirthYear, 0, lim::kMaxYear},
    {&SaveData::Health, lim::kMinHealth, lim::kMaxHealth},
    {&SaveData::Fitness, lim::kMinStat, lim::kMaxStat},
    {&SaveData::Happy, lim::kMinStat, lim::kMaxStat},
    {&SaveData::Smart, lim::kMinStat, lim::kMaxStat},
    {&SaveData::Looks, lim::kMinStat, lim::kMaxStat},
    {&SaveData::MainSxPrefer, 1, 3},
    {&SaveData::ChildCount, 0, lim::kMaxCount},
    {&SaveData::totalCharacterHour, 0, lim::kWeekHours},
    {&SaveData::PlayerIsPregnent, 0, lim::kMaxMonths},
    {&SaveData::MaxAdoptChildPerMonth, 0, lim::kMaxCount},
    {&SaveData::MaxFriendSearchPerMonth, 0, lim::kMaxCount},
    {&SaveData::gymHour, 0, lim::kWeekHours},
    {&SaveData::gymFit, 0, lim::kMaxPlanBoost},
    {&SaveData::FoodFit, 0, lim::kMaxPlanBoost},
    {&SaveData::FoodHappy, 0, lim::kMaxPlanBoost},
    {&SaveData::LibraryHour, 0, lim::kWeekHours},
    {&SaveData::LibraryIntelligence, 0, lim::kMaxPlanBoost},
    {&SaveData::SalonHour, 0, lim::kWeekHours},
    {&SaveData::SalonLooks, 0, lim::kMaxPlanBoost},
    {&SaveData::Level, 0, lim::kMaxCount},
    {&SaveData::propertyAge, 0, lim::kMaxMonths},
    {&SaveData::TotalGarageSpace, 0, lim::kMaxCount},
    {&SaveData::totalTimeBoost, 0, lim::kMaxCount},
    {&SaveData::InterestRate, 0, lim::kMaxCount},
    {&SaveData::MonthLeft, 0, lim::kMaxMonths},
    {&SaveData::TotalBusinessWeekTime, 0, lim::kWeekHours},
    {&SaveData::NumberOfDaysBonused, 0, lim::kMaxCount},
    // The wall-clock times: 0 is "never".
    {&SaveData::LastYear, 0, lim::kMaxYear},
    {&SaveData::LastMonth, 0, lim::kMaxMonth},
    {&SaveData::LastDate, 0, lim::kMaxDate},
    {&SaveData::LastHour, 0, lim::kMaxHour},
    {&SaveData::LastMin, 0, lim::kMaxMinute},
    {&SaveData::LastSec, 0, lim::kMaxMinute},
    {&SaveData::LastClaimYear, 0, lim::kMaxYear},
    {&SaveData::LastClaimMonth, 0, lim::kMaxMonth},
    {&SaveData::LastClaimDate, 0, lim::kMaxDate},
    {&SaveData::LastClaimHour, 0, lim::kMaxHour},
    {&SaveData::LastClaimMin, 0, lim::kMaxMinute},
    {&SaveData::LastClaimSec, 0, lim::kMaxMinute},
    {&SaveData::LockPicks, 0, lim::kMaxCount},
    {&SaveData::LastJailedYear, 0, lim::kMaxYear},
    {&SaveData::JailedTime, 0, lim::kMaxCount},
};

const ArrayRange kArrayRanges[] = {
    {&SaveData::partnerPrefrence, 1, 3},
    {&SaveData::BirthMonths, 0, lim::kMaxMonth},
    {&SaveData::BirthDates, 0, lim::kMaxDate},
    {&SaveData::PregnentCountDown, 0, lim::kMaxMonths},
    {&SaveData::Age, lim::kMinAge, lim::kMaxAge},
    {&SaveData::Strength, -lim::kMaxCount, lim::kMaxCount},
    {&SaveData::CharacterHour, 0, lim::kWeekHours},
    {&SaveData::relationType, 1, 7},
    {&SaveData::MonthInRelation, 0, lim::kMaxMonths},
    {&SaveData::NatureDescription, 1, 3},
    {&SaveData::MakeLovePerMonth, 0, lim::kMaxCount},
    {&SaveData::vehicleAge, 0, lim::kMaxMonths},
    {&SaveData::TimeLeft, 0, lim::kMaxMonths},
    {&SaveData::Experiance, 0, lim::kMaxMonths},
    {&SaveData::BranchesCount, 0, lim::kMaxCount},
    {&SaveData::MonthlyCustomersAllowed, 0, lim::kMaxCount},
    {&SaveData::MonthlyCustomersCurrent, 0, lim::kMaxCount},
    {&SaveData::CustomerGrwothRate, -lim::kMaxCount, lim::kMaxCount},
    {&SaveData::NegativeGrowthRate, -lim::kMaxCount, lim::kMaxCount},
    {&SaveData::BusinessPopularity, -lim::kMaxCount, lim::kMaxCount},
    {&SaveData::BusinessPopularityBooster, -lim::kMaxCount, lim::kMaxCount},
    {&SaveData::BusinessDiscounts, -lim::kMaxCount, lim::kMaxCount},
};

}  // namespace

std::string FitSaveToCatalogue(SaveData& d, const Catalogue& c) {
  const std::size_t jobs = c.jobs.size();
  const std::size_t courses = c.courses.size();
  if (!Within(d.ActiveJobIds, jobs)) return "a held job is not in the job catalogue";
  if (!FitToCount(d.Experiance, jobs, 0)) {
    return "the experience counts hold a job the job catalogue does not have";
  }
  if (!Within(d.ActiveCourseIds, courses)) return "an active course is not in the course catalogue";
  if (!FitToCount(d.itsGraduated, courses, false)) {
    return "the course records hold a course the course catalogue does not have";
  }
  // Months left count only for a course in progress (enrolling sets them afresh), and a
  // course in progress is in the catalogue: what is beyond it is dropped whatever it holds.
  d.TimeLeft.resize(courses, 0);
  if (!Within(d.OccupationID, jobs)) return "a contact's job is not in the job catalogue";
  const std::size_t n = d.ContactID.size();
  const std::size_t lengths[] = {d.AvtarIDOfCharacters.size(),
                                 d.CharacterNames.size(),
                                 d.partnerPrefrence.size(),
                                 d.BirthMonths.size(),
                                 d.BirthDates.size(),
                                 d.PregnentCountDown.size(),
                                 d.Age.size(),
                                 d.Strength.size(),
                                 d.CharacterHour.size(),
                                 d.OccupationID.size(),
                                 d.MonthlyExpCost.size(),
                                 d.relationType.size(),
                                 d.MonthInRelation.size(),
                                 d.NatureDescription.size(),
                                 d.OutOfContacts.size(),
                                 d.MakeLovePerMonth.size(),
                                 d.PurposedForRelationship.size(),
                                 d.PurposedForMarriage.size(),
                                 d.CheapGifted.size(),
                                 d.ExpensiveGifted.size()};
  for (std::size_t len : lengths) {
    if (len != n) return "the contact arrays have different lengths";
  }
  if (d.partnerID < -1 || d.partnerID >= static_cast<int>(n)) return "the partner is not a contact";
  return {};
}

std::string CheckSaveAgainstCatalogue(const SaveData& d, const Catalogue& c) {
  SaveData copy = d;
  return FitSaveToCatalogue(copy, c);
}

std::string FitSaveToPlay(SaveData& d) {
  // The calendar decides when every monthly and yearly rule runs: a day that is not on it has
  // no nearest day that means the same, so the record is refused.
  if (d.year < lim::kMinYear || d.year > lim::kMaxYear) return "the calendar year is out of range";
  if (d.month < lim::kMinMonth || d.month > lim::kMaxMonth) {
    return "the calendar month is out of range";
  }
  if (d.date < lim::kMinDate || d.date > lim::kMonthLength[d.month - 1]) {
    return "the calendar day is not a day of its month";
  }
  // Play never makes a number that is not finite; no rule can do anything sensible with one.
  for (const SaveMember& s : SaveMembers()) {
    bool finite = true;
    if (auto* f = std::get_if<float SaveData::*>(&s.field)) {
      finite = std::isfinite(d.**f);
    } else if (auto* v = std::get_if<std::vector<float> SaveData::*>(&s.field)) {
      finite =
          std::all_of((d.**v).begin(), (d.**v).end(), [](float x) { return std::isfinite(x); });
    }
    if (!finite) return std::string(s.name) + " is not a finite number";
  }
  for (const IntRange& r : kIntRanges) d.*r.field = std::clamp(d.*r.field, r.lo, r.hi);
  for (const ArrayRange& r : kArrayRanges) {
    for (int& x : d.*r.field) x = std::clamp(x, r.lo, r.hi);
  }
  return {};
}

std::variant<SaveData, std::string> ReadSaveForGame(std::span<const std::uint8_t> bytes,
                                                    const Catalogue& c) {
  auto decoded = DecodeSaveData(bytes);
  auto* d = std::get_if<SaveData>(&decoded);
  if (!d) return decoded;
  std::string problem = FitSaveToCatalogue(*d, c);
  if (problem.empty()) problem = FitSaveToPlay(*d);
  if (!problem.empty()) return problem;
  return decoded;
}

}  // namespace orv
