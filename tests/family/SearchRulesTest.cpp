/*
 * Checks the friend search from its band tables up to the request's answer. Tables keyed by salary
 * and age come first, then the profile generator that draws one candidate, then the two kinds of
 * request and the browsing that replaces the candidate. SearchState carries the shown profile and
 * the last face from one call to the next. Scripted random values are used up in the order they
 * are pushed, so a test's list must follow the generator's order of draws, and TakeErrors() tells
 * whether a value fell outside its range.
 */
#include <gtest/gtest.h>

#include "ProfileTestGame.h"
#include "family/NameList.h"
#include "family/SearchRules.h"
#include "player/Player.h"

namespace orv::testing {
namespace {

TEST(SearchTablesTest, BandsAndMinimums) {
  // Both edges of each band: the lower one is inclusive, so 4999 is still Start and 5000 is
  // already Low.
  const std::pair<float, SalaryBand> salaries[] = {
      {0.0f, SalaryBand::Start},    {4999.0f, SalaryBand::Start}, {5000.0f, SalaryBand::Low},
      {9999.0f, SalaryBand::Low},   {10000.0f, SalaryBand::Mid},  {14999.0f, SalaryBand::Mid},
      {15000.0f, SalaryBand::High}, {19999.0f, SalaryBand::High}, {20000.0f, SalaryBand::Top}};
  for (const auto& [salary, band] : salaries) EXPECT_EQ(BandOfSalary(salary), band) << salary;

  const std::pair<int, SalaryBand> ages[] = {
      {18, SalaryBand::Start}, {21, SalaryBand::Start}, {22, SalaryBand::Low},
      {26, SalaryBand::Low},   {27, SalaryBand::Mid},   {32, SalaryBand::Mid},
      {33, SalaryBand::High},  {35, SalaryBand::High},  {36, SalaryBand::Top}};
  for (const auto& [age, band] : ages) EXPECT_EQ(BandOfAge(age), band) << age;

  // First and last age of each step; as age rises the IQ bound grows from 25 to 70 while the looks
  // bound falls from 70 to 15.
  const struct {
    int age, iq, looks;
  } bounds[] = {{18, 25, 70}, {24, 25, 70}, {25, 35, 50}, {29, 35, 50}, {30, 50, 35},
                {34, 50, 35}, {35, 60, 25}, {39, 60, 25}, {40, 70, 15}, {80, 70, 15}};
  for (const auto& b : bounds) {
    EXPECT_EQ(MinimumBoundsOf(b.age).iq, b.iq) << b.age;
    EXPECT_EQ(MinimumBoundsOf(b.age).looks, b.looks) << b.age;
  }
}

TEST(SearchProfileTest, AgesNearThePlayerAndNeverBelowEighteen) {
  ProfileTestGame g;
  g.p().age = 18;
  SearchState s;
  SocialDesk d = g.Desk();
  // Draws of 15 to 20 are possible; below 18 they become 18.
  const std::pair<int, int> draws[] = {{15, 18}, {17, 18}, {18, 18}, {20, 20}};
  for (const auto& [draw, age] : draws) {
    // Age is the first draw, so a single pushed value settles it; the draws after it are left
    // unscripted.
    g.random.Push(draw);
    EXPECT_EQ(RandomProfileGenerator(d, s).currentAge, age) << draw;
  }
  // 21 is outside the window.
  g.random.Push(21);
  // Called just for its draw: the profile is dropped and the error it leaves is what counts.
  RandomProfileGenerator(d, s);
  EXPECT_EQ(g.random.TakeErrors().size(), 1u);
}

TEST(SearchProfileTest, JobsFitTheProfilesAge) {
  ProfileTestGame g;
  SearchState s;
  SocialDesk d = g.Desk();
  // Salary ranges are half-open and follow the age's band: 22 is Low, so 5000 up to but not
  // including 10000. 1e30 stands for no upper limit.
  const struct {
    int age;
    float lo, hi;
  } cases[] = {{22, 5000.0f, 10000.0f}, {36, 20000.0f, 1e30f}, {19, 0.0f, 5000.0f}};
  for (const auto& c : cases) {
    g.p().age = c.age;
    // The job draw is not scripted, so many profiles are sampled for each age.
    for (int i = 0; i < 40; ++i) {
      g.random.Push(c.age);
      const SearchProfile p = RandomProfileGenerator(d, s);
      ASSERT_EQ(p.currentAge, c.age);
      const float salary = g.m().jobs.JobAt(p.currentJob).Salary;
      EXPECT_GE(salary, c.lo) << c.age;
      EXPECT_LT(salary, c.hi) << c.age;
    }
  }
  EXPECT_TRUE(g.random.TakeErrors().empty());
}

TEST(SearchProfileTest, TemperamentOrientationAndMinimumsFromTheirDraws) {
  // Values on both sides of each threshold: 10.9 still belongs to the first kind and 11.0 to the
  // second. The last row, 30 and 40, must also be accepted as draws.
  const struct {
    float nature;
    CharacterNature natureIs;
    float orient;
    PartnerPrefrence orientIs;
  } cases[] = {
      {1.0f, CharacterNature::Angry, 1.0f, PartnerPrefrence::Bisexual},
      {10.9f, CharacterNature::Angry, 10.9f, PartnerPrefrence::Bisexual},
      {11.0f, CharacterNature::Happy, 11.0f, PartnerPrefrence::Homosexual},
      {20.9f, CharacterNature::Happy, 20.9f, PartnerPrefrence::Homosexual},
      {21.0f, CharacterNature::Sad, 21.0f, PartnerPrefrence::Heterosexual},
      {30.0f, CharacterNature::Sad, 40.0f, PartnerPrefrence::Heterosexual},
  };
  for (const auto& c : cases) {
    ProfileTestGame g;
    g.p().age = 30;
    SearchState s;
    SocialDesk d = g.Desk();
    // Age, avatar, name, job, temperament, orientation, IQ, looks.
    for (double v : {30.0, 3.0, 2.5, 0.0, double(c.nature), double(c.orient), 49.0, 0.0})
      g.random.Push(v);
    const SearchProfile p = RandomProfileGenerator(d, s);
    EXPECT_TRUE(g.random.TakeErrors().empty());
    EXPECT_EQ(p.currentNature, static_cast<int>(c.natureIs)) << c.nature;
    EXPECT_EQ(p.currentSxOrient, static_cast<int>(c.orientIs)) << c.orient;
    EXPECT_EQ(p.profileImageID, 3);
    EXPECT_EQ(p.currentGender, "Male");
    // The name draw was 2.5 and gives index 2: the fraction is dropped.
    EXPECT_EQ(p.currentName, NameList::maleName[2]);
    // 49 lies just under the IQ bound of 50 that the table gives for age 30.
    EXPECT_EQ(p.minIQ, 49);
    EXPECT_EQ(p.minLooks, 0);
  }
}

TEST(FriendRequestTest, AppealExamples) {
  ProfileTestGame g;
  Player& p = g.p();
  p.Looks = 80;
  p.Fitness = 60;
  p.Smart = 20;
  p.Happy = 50;
  EXPECT_EQ(Appeal(p, 500.0f), 60);
  p.Looks = p.Fitness = p.Smart = p.Happy = 30;
  // Four equal stats of 30 come out as 29, not 30. The second argument adds nothing up to and
  // including 1000000; one more adds a flat 50.
  EXPECT_EQ(Appeal(p, 0.0f), 29);
  EXPECT_EQ(Appeal(p, 1000000.0f), 29);
  EXPECT_EQ(Appeal(p, 1000001.0f), 79);

  SearchState s;
  SocialDesk d = g.Desk();
  s.profile = RandomProfileGenerator(d, s);
  g.Said();
  EXPECT_FALSE(SendFriendRequest(d, s));
  EXPECT_EQ(g.Infos(), (std::vector<std::string>{"Request Rejected!"}));
  EXPECT_TRUE(g.r().Strength.empty());
  g.Said();
  // The one stat the test changes between the two requests, from 30 to 100, which turns the
  // rejection into an acceptance.
  p.Looks = 100;
  EXPECT_TRUE(SendFriendRequest(d, s));
  EXPECT_EQ(g.Infos(), (std::vector<std::string>{"Request Accepted!"}));
  ASSERT_EQ(g.r().Strength.size(), 1u);
}

TEST(FriendRequestTest, AcceptedByTheMinimumsAddsAFriendEachTime) {
  ProfileTestGame g;
  SearchState s;
  SocialDesk d = g.Desk();
  s.profile = RandomProfileGenerator(d, s);
  s.profile.minIQ = 20;
  s.profile.minLooks = 30;
  // Both stats equal the minimums exactly, which is enough to be accepted.
  g.p().Smart = 20;
  g.p().Looks = 30;
  g.Said();
  EXPECT_TRUE(FriendRequestSentNew(d, s));
  // The same profile again: there is no check for duplicates, so a second entry is added.
  EXPECT_TRUE(FriendRequestSentNew(d, s));
  EXPECT_EQ(g.Infos(), (std::vector<std::string>{"Request Accepted!", "Request Accepted!"}));
  ASSERT_EQ(g.r().Strength.size(), 2u);
  // The relation lists run in parallel: index i is the same friend in each of them.
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(g.r().CharacterNames[i], s.profile.currentName);
    EXPECT_EQ(g.r().Strength[i], 80);
    EXPECT_EQ(g.r().relationType[i], RelationType::Friend);
    EXPECT_EQ(g.r().Age[i], s.profile.currentAge);
    EXPECT_EQ(g.r().Occupation[i], s.profile.currentJob);
    EXPECT_EQ(g.r().AvatarList[i], s.profile.profileImageID);
  }
}

TEST(FriendRequestTest, BrowsingIsLimitedAndARejectionBrowses) {
  ProfileTestGame g;
  SearchState s;
  SocialDesk d = g.Desk();
  s.profile = RandomProfileGenerator(d, s);
  g.r().MaxFriendSearchPerMonth = 2;
  // A browse never shows the face shown before it.
  s.LastAvatar = 4;
  // Age, avatar (the same face: drawn again), name, job, temperament, orientation, minimums.
  for (double v : {20.0, 4.0, 0.0, 0.0, 1.0, 1.0, 0.0, 0.0, 20.0, 5.0}) g.random.Push(v);
  // The first eight values build a whole profile with face 4, which matches LastAvatar and is
  // thrown away. Generation then restarts from the age, so 20 and 5 are the second profile's age
  // and face.
  EXPECT_TRUE(NextProfile(d, s));
  EXPECT_EQ(s.profile.profileImageID, 5);
  EXPECT_EQ(s.LastAvatar, 5);
  // The repeated draw costs nothing extra: one browse takes the count from 2 to 1.
  EXPECT_EQ(g.r().MaxFriendSearchPerMonth, 1);
  EXPECT_TRUE(g.random.TakeErrors().empty());

  // Rejected by the minimums: a browse, then the rejection.
  s.profile.minIQ = 99;
  g.p().Smart = 0;
  g.Said();
  EXPECT_FALSE(FriendRequestSentNew(d, s));
  EXPECT_EQ(g.Infos(), (std::vector<std::string>{"Request Rejected!"}));
  // The browse caused by the rejection spent the last one.
  EXPECT_EQ(g.r().MaxFriendSearchPerMonth, 0);

  // None left: the limit message, then the rejection, and the same profile stays.
  s.profile.minIQ = 99;
  // Copied because a browse would overwrite s.profile in place.
  const SearchProfile before = s.profile;
  g.Said();
  EXPECT_FALSE(FriendRequestSentNew(d, s));
  EXPECT_EQ(g.Infos(), (std::vector<std::string>{"Max Limit Reached\nCome Back Next Month",
                                                 "Request Rejected!"}));
  EXPECT_EQ(s.profile.currentName, before.currentName);
  EXPECT_EQ(s.profile.profileImageID, before.profileImageID);
  // The count stops at 0 and does not go negative.
  EXPECT_EQ(g.r().MaxFriendSearchPerMonth, 0);
  EXPECT_TRUE(g.r().Strength.empty());
}

}  // namespace
}  // namespace orv::testing
