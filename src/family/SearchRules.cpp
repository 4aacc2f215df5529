/*
 * Draws people to meet and decides whether they accept a friend request. SearchState carries the
 * current profile and the sorted job bands from call to call. NextProfile spends one browse on a
 * new draw, and a request then judges the profile held, either by its own minimums or by the
 * player's appeal. Acceptance adds the person to the roster; refusal moves on through NextProfile,
 * so it spends a browse as well.
 */
#include "family/SearchRules.h"

#include "family/NameList.h"
#include "player/Player.h"

namespace orv {

// Each limit belongs to the band above it: 4999 is Start, 5000 is Low.
SalaryBand BandOfSalary(float salary) {
  if (salary < 5000.0f) return SalaryBand::Start;
  if (salary < 10000.0f) return SalaryBand::Low;
  if (salary < 15000.0f) return SalaryBand::Mid;
  if (salary < 20000.0f) return SalaryBand::High;
  return SalaryBand::Top;
}

// The first limit is exclusive and the others inclusive: 22 to 26 is Low, 27 to 32 Mid, 33 to 35
// High, and 36 onwards Top.
SalaryBand BandOfAge(int age) {
  if (age < 22) return SalaryBand::Start;
  if (age <= 26) return SalaryBand::Low;
  if (age <= 32) return SalaryBand::Mid;
  if (age <= 35) return SalaryBand::High;
  return SalaryBand::Top;
}

// Older players meet people who ask for more IQ and less looks: at 24 the bounds are 25 and 70, at
// 40 they are 70 and 15.
MinimumBounds MinimumBoundsOf(int age) {
  if (age < 25) return {25, 70};
  if (age < 30) return {35, 50};
  if (age < 35) return {50, 35};
  if (age < 40) return {60, 25};
  return {70, 15};
}

void CategorizeJobs(SearchState& s, const std::vector<Job>& jobs) {
  std::size_t held = 0;
  for (const auto& band : s.bands) held += band.size();
  if (held == jobs.size()) return;
  // The bands hold indexes into jobs, so they are emptied before sorting again; otherwise jobs
  // would be listed twice.
  for (auto& band : s.bands) band.clear();
  for (std::size_t i = 0; i < jobs.size(); ++i)
    s.bands[static_cast<int>(BandOfSalary(jobs[i].Salary))].push_back(static_cast<int>(i));
}

SearchProfile RandomProfileGenerator(SocialDesk& d, SearchState& s) {
  SearchProfile p;
  const int gap = s.MaxAgeGap == 0 ? 3 : s.MaxAgeGap;
  const int age = d.player.age;
  p.currentAge = d.random.Int(age - gap, age + gap);
  // With a player of 19 and a gap of 3 the draw starts at 16, and anything below 18 is raised to
  // 18.
  if (p.currentAge < 18) p.currentAge = 18;

  const int avatars = static_cast<int>(d.avatars.size());
  p.profileImageID = d.random.Int(0, avatars);
  const bool female = avatars > 0 && d.avatars[static_cast<std::size_t>(p.profileImageID)].IsFemale;
  p.currentGender = female ? "Female" : "Male";
  // The cast drops the fraction to give an index; one beyond the pool leaves the name empty.
  const int nameIndex = static_cast<int>(d.random.Float(0.0f, 20.0f));
  const auto& pool = female ? NameList::FemaleName : NameList::maleName;
  if (nameIndex >= 0 && static_cast<std::size_t>(nameIndex) < pool.size())
    p.currentName = std::string(pool[static_cast<std::size_t>(nameIndex)]);

  CategorizeJobs(s, d.jobs);
  // The job follows the drawn person's age, while the minimums further down follow the player's.
  const std::vector<int>& band = s.bands[static_cast<int>(BandOfAge(p.currentAge))];
  // The design data holds a job in every band; an empty one (other data) takes the first job.
  p.currentJob =
      band.empty() ? 0
                   : band[static_cast<std::size_t>(d.random.Int(0, static_cast<int>(band.size())))];

  // Whole numbers 1 to 10 give Angry, 11 to 20 Happy and the rest Sad.
  const int nature = static_cast<int>(d.random.Float(1.0f, 30.0f));
  p.currentNature = static_cast<int>(nature < 11    ? CharacterNature::Angry
                                     : nature <= 20 ? CharacterNature::Happy
                                                    : CharacterNature::Sad);
  const int orient = static_cast<int>(d.random.Float(1.0f, 40.0f));
  p.currentSxOrient = static_cast<int>(orient < 11    ? PartnerPrefrence::Bisexual
                                       : orient <= 20 ? PartnerPrefrence::Homosexual
                                                      : PartnerPrefrence::Heterosexual);
  const MinimumBounds b = MinimumBoundsOf(age);
  p.minIQ = d.random.Int(0, b.iq);
  p.minLooks = d.random.Int(0, b.looks);
  return p;
}

bool NextProfile(SocialDesk& d, SearchState& s) {
  CharacterHolder& r = d.roster;
  if (r.MaxFriendSearchPerMonth <= 0) {
    d.sink.ShowLowInfoBox("Max Limit Reached\nCome Back Next Month");
    return false;
  }
  // A catalogue of one avatar has no other face to show.
  SearchProfile p = RandomProfileGenerator(d, s);
  // Redraws until the face differs from the last one browsed, and gives up after 1000 tries so
  // that the loop must end.
  for (int guard = 0; d.avatars.size() > 1 && p.profileImageID == s.LastAvatar && guard < 1000;
       ++guard) {
    p = RandomProfileGenerator(d, s);
  }
  s.LastAvatar = p.profileImageID;
  s.profile = p;
  // One browse is spent however many redraws it took.
  r.MaxFriendSearchPerMonth -= 1;
  return true;
}

namespace {

void AddProfile(SocialDesk& d, const SearchState& s) {
  const SearchProfile& p = s.profile;
  d.roster.AddNewCharacter(p.profileImageID, p.currentName, p.currentSxOrient, p.currentAge, 80,
                           p.currentJob, static_cast<int>(RelationType::Friend), p.currentNature);
  d.sink.ShowLowInfoBox("Request Accepted!");
}

// With no browses left the refused profile stays in place, and the limit message is sent before
// this one.
void Reject(SocialDesk& d, SearchState& s) {
  NextProfile(d, s);
  d.sink.ShowLowInfoBox("Request Rejected!");
}

}  // namespace

bool FriendRequestSentNew(SocialDesk& d, SearchState& s) {
  // Meeting a minimum exactly is enough, but both have to be met.
  if (d.player.Smart < s.profile.minIQ || d.player.Looks < s.profile.minLooks) {
    Reject(d, s);
    return false;
  }
  AddProfile(d, s);
  return true;
}

// The weights add up to 100. Looks 50, fitness 40, smart 20 and happy 60 give 20 + 12 + 3 + 9 =
// 44, just over the 40 that SendFriendRequest has to see exceeded.
int Appeal(const Player& p, float balance) {
  int a = p.Looks * 40 / 100 + p.Fitness * 30 / 100 + p.Smart * 15 / 100 + p.Happy * 15 / 100;
  if (balance > 1000000.0f) a += 50;
  return a;
}

bool SendFriendRequest(SocialDesk& d, SearchState& s) {
  if (Appeal(d.player, d.balance) > 40) {
    AddProfile(d, s);
    return true;
  }
  Reject(d, s);
  return false;
}

}  // namespace orv
