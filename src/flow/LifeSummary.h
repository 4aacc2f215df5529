#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orv {

struct Job;
struct Managers;

// What a life did that the save does not keep, followed while the life is played: the best
// paid job held, the homes owned, the life coins earned, and what it was born with (the
// innate IQ and looks, which its targets are made of). Kept beside the save (LifeHistory).
struct LifeSoFar {
  int life = 0;         // Player.NumberofLifes of the life it follows
  std::string name;     // and its Player.PlayerName
  std::string bestJob;  // title of the highest salary held; empty: none yet
  float bestSalary = 0.0f;
  std::vector<int> homesOwned;  // home ids owned at some point, each once
  int coinsEarned = 0;
  int lastCoins = 0;   // Player.LifeCoins when last looked at
  bool ended = false;  // the life is over and its row is in the list
  // Player.BornSmart and Player.BornLooks; not known from a record written before they were
  // kept.
  bool innateKnown = false;
  int bornSmart = 0;
  int bornLooks = 0;

  bool operator==(const LifeSoFar&) const = default;
};

// What the tracker looks at in a frame.
struct LifeNow {
  const std::vector<int>& activeJobs;
  const std::vector<Job>& jobs;
  int home;    // PropertyHolder.myProperty
  bool owned;  // the home is bought, not rented
  int lifeCoins;
  int bornSmart;
  int bornLooks;
};

// A fresh record for the life in play, starting from what it holds now: its jobs and home
// count, and the coins held are the baseline of those earned.
LifeSoFar BeginLife(int life, const std::string& name, const LifeNow& now);
// Brings the record up to what the frame shows; true when it changed. Coins count only
// when they grow: spending them takes nothing from what was earned.
bool Observe(LifeSoFar& so, const LifeNow& now);
LifeNow LifeNowOf(const Managers& m);

// One row of the past lives: the summary shown when a life ends.
struct LifeSummary {
  std::string name;
  int age = 0;
  int year = 0;         // the calendar year it ended in
  std::string bestJob;  // empty: never worked
  float bestSalary = 0.0f;
  std::vector<std::string> degrees;  // titles of the courses graduated from
  float money = 0.0f;                // the bank balance at death
  int homes = 0;                     // homes owned in the life
  std::string spouse;                // empty: not married at death
  int children = 0;                  // in contact at death
  int jailYears = 0;
  int coinsEarned = 0;

  bool operator==(const LifeSummary&) const = default;
};

// The summary of the life in play from the managers and what was followed of it.
LifeSummary SummaryOf(const Managers& m, const LifeSoFar& so);

// The figures as the game-over panel and the past lives list write them.
std::string BestJobText(const LifeSummary& s);  // "Head Chef, $4.50K a month" / "None"
std::string DegreesText(const LifeSummary& s);  // "MBA, Nursing Degree" / "None"
std::string FamilyText(const LifeSummary& s);   // "Married to Anna, 2 children"
// The heading of a row of the list: "Ada, died in 2071".
std::string LifeHeading(const LifeSummary& s);

// A summary as the fields of one record of the past lives file, and back. A record that does
// not read as a summary (too few fields, a number that is not one) gives nullopt.
std::vector<std::string> SummaryFields(const LifeSummary& s);
std::optional<LifeSummary> SummaryFromFields(const std::vector<std::string>& f);
// The record of the life so far as this version writes it; it reads the records of earlier
// versions too (a record of version 1 knows nothing of what the life was born with).
inline constexpr int kSoFarVersion = 2;
std::vector<std::string> SoFarFields(const LifeSoFar& so);
std::optional<LifeSoFar> SoFarFromFields(const std::vector<std::string>& f,
                                         int version = kSoFarVersion);

}  // namespace orv
