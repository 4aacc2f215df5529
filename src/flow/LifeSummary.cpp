/*
 * Follows a life while it is played, sums it up at its end and converts both records to and from
 * text fields. LifeNowOf takes a snapshot of the game, and BeginLife and Observe fold snapshots
 * into a LifeSoFar. That record holds what the final state cannot tell, such as the best job, the
 * homes once owned and the coins earned, so it has to be fed during play. SummaryOf joins it with
 * the state at the end. The readers take fields by position and reject a malformed record whole,
 * so each must match its writer.
 */
#include "flow/LifeSummary.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "core/PlayLimits.h"
#include "core/Saturate.h"
#include "game/Managers.h"
#include "money/MoneyFormat.h"

namespace orv {

namespace {

std::size_t At(int i) { return static_cast<std::size_t>(i); }

// Bachelors, masters and diplomas; certificates and trainings are courses, not degrees.
bool IsDegree(EducationType t) {
  return t == EducationType::Bachelor || t == EducationType::Master ||
         t == EducationType::LongCourse;
}

std::string Number(int v) { return std::to_string(v); }

// Writes the shortest text that reads back as the same float, whatever the locale: 1500.5 becomes
// "1500.5". to_chars adds no terminator, so the string ends at r.ptr.
std::string Number(float v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// The whole text must be a number: "12" passes, while "12a" and an empty string fail. On failure
// out may already be changed ("12a" leaves 12 in it), so callers must drop the result.
template <class T>
bool Parse(const std::string& s, T& out) {
  const char* end = s.data() + s.size();
  const auto r = std::from_chars(s.data(), end, out);
  if (r.ec != std::errc() || r.ptr != end) return false;
  // from_chars accepts "inf" and "nan", which no stored amount may be.
  if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
  return true;
}

bool ParseCount(const std::string& s, int& out) { return Parse(s, out) && out >= 0; }

std::string Joined(const std::vector<std::string>& items, const char* sep) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += sep;
    out += items[i];
  }
  return out;
}

std::string Plural(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

LifeSoFar BeginLife(int life, const std::string& name, const LifeNow& now) {
  LifeSoFar so;
  so.life = life;
  so.name = name;
  // Set before Observe, so that coins already held do not count as earned: starting with 50 and
  // later holding 70 records 20.
  so.lastCoins = now.lifeCoins;
  Observe(so, now);
  return so;
}

// Returns whether the record changed, which tells the caller that it needs saving. An ended life
// is frozen, so later snapshots cannot alter it.
bool Observe(LifeSoFar& so, const LifeNow& now) {
  if (so.ended) return false;
  bool changed = false;
  for (const int id : now.activeJobs) {
    if (id < 0 || At(id) >= now.jobs.size()) continue;
    const Job& job = now.jobs[At(id)];
    // An empty bestJob means none has been seen, so a first job counts even at salary 0. On equal
    // pay the earlier job stays.
    if (so.bestJob.empty() || job.Salary > so.bestSalary) {
      changed = changed || so.bestJob != job.JobTitle || so.bestSalary != job.Salary;
      so.bestJob = job.JobTitle;
      so.bestSalary = job.Salary;
    }
  }
  // Each id is kept once, so the list's size is the number of different homes; buying the same one
  // again adds nothing.
  if (now.owned && now.home >= 0 &&
      std::find(so.homesOwned.begin(), so.homesOwned.end(), now.home) == so.homesOwned.end()) {
    so.homesOwned.push_back(now.home);
    changed = true;
  }
  // Only rises are earnings, but lastCoins follows falls too. From 50, the readings 80, 60 and 75
  // add 30, nothing and 15, which makes 45. The difference is taken in 64 bits so that it cannot
  // overflow before it is added.
  if (now.lifeCoins != so.lastCoins) {
    if (now.lifeCoins > so.lastCoins) {
      so.coinsEarned = SaturatingAdd(
          so.coinsEarned, static_cast<std::int64_t>(now.lifeCoins) - so.lastCoins);
    }
    so.lastCoins = now.lifeCoins;
    changed = true;
  }
  // The first sight of the innate values counts as a change even if they equal the defaults,
  // because innateKnown itself is saved.
  if (!so.innateKnown || so.bornSmart != now.bornSmart || so.bornLooks != now.bornLooks) {
    so.innateKnown = true;
    so.bornSmart = now.bornSmart;
    so.bornLooks = now.bornLooks;
    changed = true;
  }
  return changed;
}

LifeNow LifeNowOf(const Managers& m) {
  const PropertyHolder& h = m.property;
  // The values are positional and must keep the order of LifeNow's members. Without a home the id
  // is -1; a rented home keeps its id but is not owned, so Observe leaves it out.
  return LifeNow{m.jobs.ActiveJobs,
                 m.jobs.JobList,
                 h.HasHome() ? h.myProperty : -1,
                 h.HasHome() && !h.itsRented && h.Level >= 1,
                 m.player.LifeCoins,
                 m.player.BornSmart,
                 m.player.BornLooks};
}

LifeSummary SummaryOf(const Managers& m, const LifeSoFar& so) {
  LifeSummary s;
  s.name = m.player.PlayerName;
  s.age = m.player.age;
  s.year = m.timeCode.year;
  s.bestJob = so.bestJob;
  s.bestSalary = so.bestSalary;
  const EducationHolder& e = m.education;
  for (std::size_t i = 0; i < e.itsGraduated.size() && i < e.courseList.size(); ++i) {
    if (e.itsGraduated[i] && IsDegree(e.courseList[i].Category)) {
      s.degrees.push_back(e.courseList[i].CourseTitle);
    }
  }
  s.money = m.finance.BankBalance;
  s.homes = static_cast<int>(so.homesOwned.size());
  const CharacterHolder& c = m.characters;
  // The name is taken only while the player is married; otherwise spouse stays empty, which
  // FamilyText words as "Single".
  if (c.PlayerIsMarried && c.Has(c.partnerID) && At(c.partnerID) < c.CharacterNames.size()) {
    s.spouse = c.CharacterNames[At(c.partnerID)];
  }
  for (int i = 0; i < c.Count() && At(i) < c.relationType.size(); ++i) {
    // Children no longer in contact are not counted.
    if (c.relationType[At(i)] == RelationType::Chiild && c.InContact(i)) ++s.children;
  }
  s.jailYears = m.crime.JailedTime;
  s.coinsEarned = so.coinsEarned;
  return s;
}

std::string BestJobText(const LifeSummary& s) {
  if (s.bestJob.empty()) return "None";
  return s.bestJob + ", " + MoneyForamt(s.bestSalary) + " a month";
}

std::string DegreesText(const LifeSummary& s) {
  return s.degrees.empty() ? "None" : Joined(s.degrees, ", ");
}

std::string FamilyText(const LifeSummary& s) {
  const std::string partner = s.spouse.empty() ? "Single" : "Married to " + s.spouse;
  const std::string kids =
      s.children == 0 ? "no children" : Plural(s.children, "child", "children");
  return partner + ", " + kids;
}

std::string LifeHeading(const LifeSummary& s) {
  return s.name + ", died in " + std::to_string(s.year);
}

// The fixed fields come first; the degrees' titles, one a field, after them.
constexpr std::size_t kSummaryFields = 11;

// This order is the stored format: SummaryFromFields reads by index, and the number of entries
// here must equal kSummaryFields.
std::vector<std::string> SummaryFields(const LifeSummary& s) {
  std::vector<std::string> f = {s.name,
                                Number(s.age),
                                Number(s.year),
                                s.bestJob,
                                Number(s.bestSalary),
                                Number(s.money),
                                Number(s.homes),
                                s.spouse,
                                Number(s.children),
                                Number(s.jailYears),
                                Number(s.coinsEarned)};
  f.insert(f.end(), s.degrees.begin(), s.degrees.end());
  return f;
}

// Year and money may be negative, the counts may not. A record of 11 fields has no degrees, one of
// 13 has two.
std::optional<LifeSummary> SummaryFromFields(const std::vector<std::string>& f) {
  if (f.size() < kSummaryFields) return std::nullopt;
  LifeSummary s;
  s.name = f[0];
  s.bestJob = f[3];
  s.spouse = f[7];
  if (!ParseCount(f[1], s.age) || !Parse(f[2], s.year) || !Parse(f[4], s.bestSalary) ||
      !Parse(f[5], s.money) || !ParseCount(f[6], s.homes) || !ParseCount(f[8], s.children) ||
      !ParseCount(f[9], s.jailYears) || !ParseCount(f[10], s.coinsEarned)) {
    return std::nullopt;
  }
  s.degrees.assign(f.begin() + kSummaryFields, f.end());
  return s;
}

// The fixed fields first (from version 2 the innate IQ and looks among them, "-" while not
// known); the ids of the homes owned, one a field, after them.
namespace {

// The index at which the home ids begin: 7 in a version 1 record, 9 from version 2 on.
std::size_t SoFarFixedFields(int version) { return version >= 2 ? 9 : 7; }

std::string Innate(const LifeSoFar& so, int v) { return so.innateKnown ? Number(v) : "-"; }

// An innate value as play keeps a stat: within the stats' range.
bool ParseInnate(const std::string& s, int& out) {
  return Parse(s, out) && out >= limits::kMinStat && out <= limits::kMaxStat;
}

}  // namespace

// Always writes the nine-field layout, so a record loaded as version 1 is stored in the newer form
// at the next write.
std::vector<std::string> SoFarFields(const LifeSoFar& so) {
  std::vector<std::string> f = {Number(so.life),
                                so.name,
                                so.bestJob,
                                Number(so.bestSalary),
                                Number(so.coinsEarned),
                                Number(so.lastCoins),
                                so.ended ? "1" : "0",
                                Innate(so, so.bornSmart),
                                Innate(so, so.bornLooks)};
  for (const int h : so.homesOwned) f.push_back(Number(h));
  return f;
}

std::optional<LifeSoFar> SoFarFromFields(const std::vector<std::string>& f, int version) {
  const std::size_t fixed = SoFarFixedFields(version);
  // The size is tested first; fixed is at least 7, so reading f[6] is then within bounds.
  if (f.size() < fixed || (f[6] != "0" && f[6] != "1")) return std::nullopt;
  LifeSoFar so;
  so.name = f[1];
  so.bestJob = f[2];
  so.ended = f[6] == "1";
  if (!Parse(f[0], so.life) || !Parse(f[3], so.bestSalary) || !ParseCount(f[4], so.coinsEarned) ||
      !Parse(f[5], so.lastCoins)) {
    return std::nullopt;
  }
  // Two dashes mean not known yet, and the next Observe fills the values in. One dash beside a
  // number fails, since "-" does not parse.
  if (version >= 2 && (f[7] != "-" || f[8] != "-")) {
    if (!ParseInnate(f[7], so.bornSmart) || !ParseInnate(f[8], so.bornLooks)) return std::nullopt;
    so.innateKnown = true;
  }
  // With version 1, nine fields mean two homes, at 7 and 8; the same count in version 2 means
  // none.
  for (std::size_t i = fixed; i < f.size(); ++i) {
    int id = 0;
    if (!ParseCount(f[i], id)) return std::nullopt;
    so.homesOwned.push_back(id);
  }
  return so;
}

}  // namespace orv
