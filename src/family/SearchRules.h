#pragma once

#include <string>
#include <vector>

#include "family/ProfileRules.h"

namespace orv {

// Salary bands of the job catalogue, as the search sorts them.
enum class SalaryBand { Start = 0, Low = 1, Mid = 2, High = 3, Top = 4 };

SalaryBand BandOfSalary(float salary);
// The band a profile of this age draws its job from.
SalaryBand BandOfAge(int age);

// The minimum IQ and looks a profile expects are drawn below these bounds, by the player's age.
struct MinimumBounds {
  int iq;
  int looks;
};
MinimumBounds MinimumBoundsOf(int playerAge);

// A person to meet, as drawn.
struct SearchProfile {
  int profileImageID = 0;  // index into the avatar catalogue
  std::string currentName;
  int currentAge = 18;
  std::string currentGender;  // "Female" or "Male"
  int currentJob = 0;         // job id
  int currentNature = static_cast<int>(CharacterNature::Happy);
  int currentSxOrient = static_cast<int>(PartnerPrefrence::Heterosexual);
  int minIQ = 0;
  int minLooks = 0;
};

// What the search keeps between draws: the salary bands and the avatar shown before.
struct SearchState {
  int MaxAgeGap = 3;  // 0 means 3
  std::vector<int> bands[5];
  int LastAvatar = -1;
  SearchProfile profile;
};

// Sorts every job into its band, unless the bands already hold the whole catalogue.
void CategorizeJobs(SearchState& s, const std::vector<Job>& jobs);
// A new profile near the player's age.
SearchProfile RandomProfileGenerator(SocialDesk& d, SearchState& s);

// Another profile, one of the month's browses; refused when none are left.
bool NextProfile(SocialDesk& d, SearchState& s);
// A request judged by the profile's minimums: accepted adds the person as a friend.
bool FriendRequestSentNew(SocialDesk& d, SearchState& s);
// The player's overall appeal, out of 100 (and 50 more with a fortune).
int Appeal(const Player& p, float balance);
// A request judged by the player's appeal.
bool SendFriendRequest(SocialDesk& d, SearchState& s);

}  // namespace orv
