/*
 * Drives the creation screen and checks the life that comes out of it: name, avatar, preference,
 * cash, drawn stats, the reset of what the life before gathered, and the first weeks of the
 * calendar. The Creation fixture opens the screen on a first launch, Again comes back to it
 * through the new-life prompt, and FlowGame's Create fills it in and finishes it. One test calls
 * newLife.OnStartFreshGame directly to make thousands of lives without the screens. The calendar
 * test fixes the drawn birthday by pushing numbers to the scripted random source before it
 * finishes the screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "flow/FlowGame.h"
#include "flow/OnStartNewGame.h"

namespace orv {
namespace {

using testing::FlowGame;

bool InPool(const std::vector<std::string>& pool, const std::string& name) {
  return std::find(pool.begin(), pool.end(), name) != pool.end();
}

// The first avatar of each gender after the first two, so that more than ids 0 and 1 are used.
int AnotherAvatar(const Managers& m, bool female) {
  // The search starts at index 2 and falls back on 0 for female and 1 for male, which relies on
  // the catalogue beginning with a female and then a male avatar.
  const auto& all = m.data.AllCharacterAvatars;
  for (std::size_t i = 2; i < all.size(); ++i) {
    if (all[i].IsFemale == female) return static_cast<int>(i);
  }
  return female ? 0 : 1;
}

// A first launch, on the creation screen.
struct Creation : ::testing::Test {
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(g.ToCreation()); }
  // Back on the creation screen from a running life, through the new-life prompt.
  void Again() {
    // Does nothing when the screen is already open, so loops can call it before their first life
    // as well as between lives. A failed ASSERT returns from this method alone, which is why
    // callers wrap it in ASSERT_NO_FATAL_FAILURE.
    if (g.Shown("PlayerCreation")) return;
    g.m().dialogs.showStartNewLifePrompt();
    ASSERT_TRUE(g.Press("StartNewLifePrompt/StartLifeButton"));
  }
  FlowGame g;
};

TEST_F(Creation, TheScreenOffersEveryAvatarAPreferenceAndTheGuideSwitch) {
  Managers& m = g.m();
  EXPECT_TRUE(m.timeCode.isPaused);
  const auto& avatars = m.data.AllCharacterAvatars;
  ASSERT_GE(avatars.size(), 16u);
  ASSERT_EQ(g.Get<ui::List>("PlayerCreation/AvtarHolder").RowCount(), avatars.size());
  for (std::size_t i = 0; i < avatars.size(); ++i) {
    const std::string row = "PlayerCreation/AvtarHolder[" + std::to_string(i) + "]/";
    EXPECT_EQ(g.Get<ui::Label>(row + "GenderTxt").text, avatars[i].IsFemale ? "F" : "M") << i;
    EXPECT_EQ(g.Get<ui::Image>(row + "Face").sprite, "avatar/" + std::to_string(i) + "/0");
  }

  // Picking a face closes the picker; the preview follows on the next frame.
  ASSERT_TRUE(g.Press("PlayerCreation/browseAvatar"));
  ASSERT_TRUE(g.Shown("PlayerCreation/AvtarPanel"));
  ASSERT_TRUE(g.Press("PlayerCreation/AvtarHolder[5]/OnSelectAvatar"));
  EXPECT_FALSE(g.Shown("PlayerCreation/AvtarPanel"));
  g.Frames(1);
  EXPECT_EQ(g.Get<ui::Image>("PlayerCreation/AvatarImage").sprite, "avatar/5/0");

  // One preference lit at a time; numbers other than 1 to 3 change nothing.
  const ui::Color white{255, 255, 255, 255}, black{0, 0, 0, 255};
  auto lit = [&](int n) {
    return g.Button("PlayerCreation/SelectSexualPrefrence" + std::to_string(n)).tint == white;
  };
  EXPECT_TRUE(lit(1));
  ASSERT_TRUE(g.Press("PlayerCreation/SelectSexualPrefrence3"));
  EXPECT_EQ(m.playerCreation->sexualPreference, 3);
  EXPECT_FALSE(lit(1));
  EXPECT_EQ(g.Button("PlayerCreation/SelectSexualPrefrence2").tint, black);
  EXPECT_TRUE(lit(3));
  m.playerCreation->SelectSexualPrefrence(0);
  m.playerCreation->SelectSexualPrefrence(4);
  EXPECT_EQ(m.playerCreation->sexualPreference, 3);
  EXPECT_TRUE(lit(3));

  // A first life proposes the guide.
  auto& guide = g.Button("PlayerCreation/ShowGuidButton");
  EXPECT_EQ(guide.text, "ON");
  EXPECT_EQ(guide.tint, m.playerCreation->OnColor);
  ASSERT_TRUE(g.Press("PlayerCreation/ShowGuidButton"));
  EXPECT_EQ(guide.text, "OFF");
  EXPECT_EQ(guide.tint, m.playerCreation->OffColor);

  // No name is typed in this test; the screen can still be finished, and the choices made above
  // move into the life at once, without a frame.
  ASSERT_TRUE(g.Press("PlayerCreation/OnClickFinished"));
  EXPECT_FALSE(g.Shown("PlayerCreation"));
  EXPECT_EQ(m.characters.MainCharcter, 5);
  EXPECT_EQ(m.characters.MainSxPrefer, 3);
  EXPECT_FALSE(m.player.ShowGuideAtStart);
  EXPECT_EQ(m.buttonMap.ActivePanel(), PanelNumber(Panel::MainScreen));
}

TEST_F(Creation, ABlankNameIsDrawnFromTheNamesOfTheAvatarsGender) {
  const Managers& m = g.m();
  const struct {
    const char* typed;
    bool female;
    int avatar;
  } cases[] = {
      {"", true, 0},
      {"   ", false, 1},
      {" \t ", true, AnotherAvatar(m, true)},
      {"", false, AnotherAvatar(m, false)},
  };
  // The draws are random, so the four cases are repeated ten times: forty lives give a draw from
  // the wrong pool many chances to show.
  for (int round = 0; round < 10; ++round) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string("\"") + c.typed + "\" avatar " + std::to_string(c.avatar));
      ASSERT_EQ(m.data.AllCharacterAvatars[static_cast<std::size_t>(c.avatar)].IsFemale, c.female);
      ASSERT_NO_FATAL_FAILURE(Again());
      ASSERT_NO_FATAL_FAILURE(g.Create(c.typed, c.avatar, 1, false));
      const auto& right = c.female ? m.data.femaleNames : m.data.maleNames;
      EXPECT_TRUE(InPool(right, m.player.PlayerName)) << m.player.PlayerName;
      // The drawn name is also written into the input field. The next Create types its blank over
      // it, so an earlier name is not taken for a typed one.
      EXPECT_EQ(g.Get<ui::InputField>("PlayerCreation/firstNamesInput").Text(),
                m.player.PlayerName);
    }
  }
  // A typed name is kept as it is.
  ASSERT_NO_FATAL_FAILURE(Again());
  ASSERT_NO_FATAL_FAILURE(g.Create("Quinn", 0, 1, false));
  EXPECT_EQ(m.player.PlayerName, "Quinn");
}

TEST_F(Creation, TheRandomNameButtonDrawsFromTheSelectedAvatarsPool) {
  PlayerCreation& screen = *g.m().playerCreation;
  const auto& data = g.m().data;
  for (const int avatar : {0, 1, AnotherAvatar(g.m(), true), AnotherAvatar(g.m(), false)}) {
    const bool female = data.AllCharacterAvatars[static_cast<std::size_t>(avatar)].IsFemale;
    ASSERT_TRUE(g.Press("PlayerCreation/browseAvatar"));
    ASSERT_TRUE(
        g.Press("PlayerCreation/AvtarHolder[" + std::to_string(avatar) + "]/OnSelectAvatar"));
    std::vector<std::string> seen;
    // Each press replaces the name in both the field and CharacterName; the distinct ones are
    // gathered in seen, and 60 presses must give at least six.
    for (int i = 0; i < 60; ++i) {
      ASSERT_TRUE(g.Press("PlayerCreation/RandomNameGenerator"));
      const std::string& name = g.Get<ui::InputField>("PlayerCreation/firstNamesInput").Text();
      EXPECT_EQ(screen.CharacterName, name);
      EXPECT_TRUE(InPool(female ? data.femaleNames : data.maleNames, name))
          << name << " for avatar " << avatar;
      if (!InPool(seen, name)) seen.push_back(name);
    }
    EXPECT_GT(seen.size(), 5u);  // a draw, not always the same name
  }
}

TEST_F(Creation, StartCashIsTheUpgradedAmountButNeverBelowTwentyThousand) {
  const struct {
    float startCash;
    float balance;
  } cases[] = {{20000.0f, 20000.0f},
               {40000.0f, 40000.0f},
               {60000.0f, 60000.0f},
               {5000.0f, 20000.0f},
               {0.0f, 20000.0f}};
  // The balance is the larger of StartCash and 20000: 40000 gives 40000, while 5000 and 0 both
  // give 20000. The floor applies to the balance alone, so StartCash itself still reads 5000 or 0
  // afterwards.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.startCash);
    ASSERT_NO_FATAL_FAILURE(Again());
    g.m().player.StartCash = c.startCash;
    // An amount that fits none of the cases, so a balance carried over from the old life would
    // fail the check.
    g.m().finance.BankBalance = 987654.0f;
    ASSERT_NO_FATAL_FAILURE(g.Create("Ada", 0, 1, false));
    EXPECT_EQ(g.m().finance.BankBalance, c.balance);
    EXPECT_EQ(g.m().player.StartCash, c.startCash);
  }
}

TEST_F(Creation, WithTheGuideTheLifeIsSavedWhileTheGuideIsStillOpen) {
  ASSERT_NO_FATAL_FAILURE(g.Create("Cleo", 0, 2, true));
  EXPECT_TRUE(g.Shown("QuickGuide"));
  EXPECT_TRUE(g.m().timeCode.isPaused);
  EXPECT_TRUE(g.m().player.ShowGuideAtStart);
  const auto days = g.m().timeCode.DaysPassed();
  g.Frames(60 * 3);
  EXPECT_EQ(g.m().timeCode.DaysPassed(), days);

  g.Launch();  // quit with the guide open
  ASSERT_NO_FATAL_FAILURE(g.Continue());
  EXPECT_EQ(g.m().player.PlayerName, "Cleo");
  EXPECT_EQ(g.m().player.NumberofLifes, 1);
  EXPECT_EQ(g.m().characters.MainSxPrefer, 2);
}

TEST_F(Creation, WithoutTheGuideTheClockRunsAtOnce) {
  ASSERT_NO_FATAL_FAILURE(g.Create("Dan", 1, 1, false));
  EXPECT_FALSE(g.Shown("QuickGuide"));
  EXPECT_FALSE(g.m().timeCode.isPaused);
  EXPECT_EQ(g.m().timeCode.speed, 1.0f);
  const auto days = g.m().timeCode.DaysPassed();
  EXPECT_GE(g.FramesUntil([&] { return g.m().timeCode.DaysPassed() > days; }, 65), 0);
  // The next creation screen remembers the switch.
  ASSERT_NO_FATAL_FAILURE(Again());
  EXPECT_EQ(g.Button("PlayerCreation/ShowGuidButton").text, "OFF");
}

TEST(ManyLives, BirthdaysAndStatsAreDrawnOverTheirWholeRanges) {
  FlowGame g(20240611);
  Managers& m = g.m();
  Player& p = m.player;
  // value is a reference into the live Player, so one table reads the current life's numbers after
  // each start. The bounds are inclusive, and both ends have to be drawn.
  const struct {
    const char* name;
    const int& value;
    int lo, hi;
  } fields[] = {
      {"Birthdate", p.Birthdate, 1, 27}, {"BirthMonth", p.BirthMonth, 1, 11},
      {"Fitness", p.Fitness, 60, 99},    {"BornSmart", p.BornSmart, 5, 14},
      {"Smart", p.Smart, 10, 29},        {"BornLooks", p.BornLooks, 5, 19},
      {"Looks", p.Looks, 5, 29},         {"Happy", p.Happy, 60, 99},
  };
  // The widest range has 40 values, 60 to 99. The chance that 3000 even draws miss one given value
  // is about (39/40)^3000, far below one in a billion, so requiring both ends to appear does not
  // hang on luck.
  constexpr int kLives = 3000;
  std::vector<int> lo(std::size(fields), INT_MAX), hi(std::size(fields), INT_MIN);
  for (int life = 0; life < kLives; ++life) {
    m.newLife.OnStartFreshGame("Ada", life % 2, 1);
    for (std::size_t f = 0; f < std::size(fields); ++f) {
      lo[f] = std::min(lo[f], fields[f].value);
      hi[f] = std::max(hi[f], fields[f].value);
    }
  }
  // Equality checks two things: a draw outside the range would push lo or hi past its bound, and
  // an end that cannot be reached would leave it short.
  for (std::size_t f = 0; f < std::size(fields); ++f) {
    EXPECT_EQ(lo[f], fields[f].lo) << fields[f].name;
    EXPECT_EQ(hi[f], fields[f].hi) << fields[f].name;
  }
  EXPECT_EQ(p.NumberofLifes, kLives);
}

// Everything a life gathers, then a new one: what the player earned across lives stays.
TEST(NextLife, KeepsWhatCarriesOverAndResetsTheRest) {
  FlowGame g;
  ASSERT_NO_FATAL_FAILURE(g.FirstLife("Ada", 0));
  Managers& m = g.m();
  Player& p = m.player;
  CharacterHolder& c = m.characters;
  ASSERT_EQ(p.NumberofLifes, 1);

  // Kept.
  p.LifeCoins = 7;
  p.StartCash = 40000.0f;
  p.AskedForReview = true;
  // Gone with the old life.
  p.age = 61;
  p.Health = 35;
  p.Birthdate = 30;
  p.BirthMonth = 12;
  p.Fever = p.Viral = p.Bacterial = p.IsDiagnosed = true;
  p.TreatmentCost = 900.0f;
  p.drivingLicense = p.IsHomeLess = p.IsFoodless = p.AdTimeBoost = p.RoomLess = true;
  p.StartTimeSpeed = 4.0f;
  p.HappinessFromFriends = 12;
  p.Fitness = p.Happy = p.Smart = p.Looks = p.BornSmart = p.BornLooks = 1;
  m.timeCode.speed = 3.0f;
  m.timeCode.date = 14;
  m.timeCode.month = 7;
  m.timeCode.year = 2071;
  p.lastCoinedYear = 2071;
  m.jobs.ActiveJobs = {0, 3};
  // Experiance and itsGraduated hold an entry per job and per course, so they are refilled at
  // their own size. The new life has to reset the entries and keep the tables as long as the
  // catalogues.
  m.jobs.Experiance.assign(m.jobs.Experiance.size(), 20);
  m.education.ActiveCourse = {1};
  m.education.itsGraduated.assign(m.education.itsGraduated.size(), true);
  // These lists are parallel, one entry per contact at the same index: the contact at index 1 is
  // the life partner with the countdown of 3, named by partnerID = 1, and totalCharacterHour is 5
  // + 5.
  c.ContactID = {0, 1};
  c.AvatarList = {4, 5};
  c.CharacterNames = {"Kim", "Lou"};
  c.Age = {30, 31};
  c.Strength = {50, 60};
  c.CharacterHour = {5, 5};
  c.relationType = {RelationType::Friend, RelationType::LifePartner};
  c.OutOfContacts = {false, false};
  c.PregnentCountDown = {0, 3};
  c.totalCharacterHour = 10;
  c.partnerID = 1;
  c.PlayerIsMarried = true;
  c.MaxAdoptBabyCountPerMonth = 0;
  c.TotalCharacterExpenses = 800.0f;
  c.PlayerIsPregnent = 2;
  c.TryingForChild = true;
  c.PartnerFoundedCheatedOnYou = true;
  m.finance.BankBalance = 123456.0f;
  m.vehicles.MyVehicleList = {2};
  m.vehicles.ActiveAndRunning = {true};
  std::fill(m.vehicles.vehicleAge.begin(), m.vehicles.vehicleAge.end(), 9);
  m.vehicles.totalTimeBoost = 3;
  m.property.Level = 2;
  m.property.propertyAge = 40;
  m.property.TotalGarageSpace = 2;
  m.actions.FoodCost = 1500.0f;
  m.actions.FoodFit = 60;
  m.actions.FoodHappy = 20;
  m.actions.gymCost = 300.0f;
  m.actions.gymHour = 10;
  m.actions.LibraryCost = 100.0f;
  m.actions.SalonCost = 100.0f;
  m.loans.LeftOverDebt = 5000.0f;
  m.loans.MonthyPaymentAmount = 500.0f;
  m.loans.MonthLeft = 10;
  m.loans.InterestRate = 8;
  m.crime.LockPicks = 3;
  m.crime.JailedTime = 4;
  m.crime.LastJailedYear = 2060;
  m.buttonMap.ActivatePanel(Panel::Gym);

  // No frame runs from the assignments above to the last check before Launch, so what is compared
  // is the work of the reset itself and not of a daily or monthly step.
  m.dialogs.showStartNewLifePrompt();
  ASSERT_TRUE(g.Press("StartNewLifePrompt/StartLifeButton"));
  ASSERT_NO_FATAL_FAILURE(g.Create("Bea", 1, 3, false));

  EXPECT_EQ(p.LifeCoins, 7);
  EXPECT_EQ(p.StartCash, 40000.0f);
  // These two were set by the questions ToCreation answered at start-up and belong to the player,
  // not to a life.
  EXPECT_TRUE(p.AgeVerified);
  EXPECT_TRUE(p.PrivacyPolicyAccepted);
  EXPECT_TRUE(p.AskedForReview);

  EXPECT_EQ(p.NumberofLifes, 2);
  EXPECT_EQ(p.PlayerName, "Bea");
  EXPECT_EQ(c.MainCharcter, 1);
  EXPECT_EQ(c.MainSxPrefer, 3);
  EXPECT_EQ(p.age, 18);
  EXPECT_EQ(p.Health, 100);
  EXPECT_GE(p.Birthdate, 1);
  EXPECT_LE(p.Birthdate, 27);
  EXPECT_GE(p.BirthMonth, 1);
  EXPECT_LE(p.BirthMonth, 11);
  EXPECT_FALSE(p.Fever || p.Viral || p.Bacterial || p.IsDiagnosed);
  EXPECT_FALSE(p.drivingLicense || p.IsHomeLess || p.IsFoodless || p.AdTimeBoost || p.RoomLess);
  EXPECT_EQ(p.StartTimeSpeed, 1.0f);
  EXPECT_EQ(p.HappinessFromFriends, 0);
  EXPECT_GE(p.Fitness, 60);
  EXPECT_GE(p.Happy, 60);
  EXPECT_GE(p.Smart, 10);
  EXPECT_GE(p.Looks, 5);
  EXPECT_GE(p.BornSmart, 5);
  EXPECT_GE(p.BornLooks, 5);

  EXPECT_EQ(m.timeCode.speed, 1.0f);
  EXPECT_EQ(m.timeCode.date, 1);
  EXPECT_EQ(m.timeCode.month, 1);
  EXPECT_EQ(m.timeCode.year, m.timeCode.StartingYear);
  EXPECT_FALSE(m.timeCode.isPaused);
  EXPECT_EQ(p.lastCoinedYear, m.timeCode.StartingYear);

  EXPECT_TRUE(m.jobs.ActiveJobs.empty());
  // Counting zeros against the size of JobList checks both that experience was wiped and that
  // there is still an entry per job.
  EXPECT_EQ(std::count(m.jobs.Experiance.begin(), m.jobs.Experiance.end(), 0),
            static_cast<std::ptrdiff_t>(m.jobs.JobList.size()));
  EXPECT_TRUE(m.education.ActiveCourse.empty());
  EXPECT_EQ(m.education.itsGraduated.size(), m.education.courseList.size());
  EXPECT_FALSE(m.education.AnyGraduated());

  EXPECT_TRUE(c.ContactID.empty() && c.AvatarList.empty() && c.CharacterNames.empty());
  EXPECT_TRUE(c.Age.empty() && c.Strength.empty() && c.CharacterHour.empty());
  EXPECT_TRUE(c.relationType.empty() && c.OutOfContacts.empty() && c.PregnentCountDown.empty());
  EXPECT_EQ(c.totalCharacterHour, 0);
  EXPECT_EQ(c.partnerID, -1);
  EXPECT_FALSE(c.PlayerIsMarried);
  EXPECT_EQ(c.MaxAdoptBabyCountPerMonth, 5);
  EXPECT_EQ(c.TotalCharacterExpenses, 0.0f);
  EXPECT_EQ(c.PlayerIsPregnent, 0);
  EXPECT_FALSE(c.TryingForChild);
  EXPECT_FALSE(c.PartnerFoundedCheatedOnYou);

  // The upgraded StartCash of 40000, above the 20000 floor; the old balance of 123456 is gone.
  EXPECT_EQ(m.finance.BankBalance, 40000.0f);
  EXPECT_TRUE(m.vehicles.MyVehicleList.empty());
  EXPECT_TRUE(m.vehicles.ActiveAndRunning.empty());
  EXPECT_EQ(std::count(m.vehicles.vehicleAge.begin(), m.vehicles.vehicleAge.end(), 0),
            static_cast<std::ptrdiff_t>(m.vehicles.vehicleAge.size()));
  EXPECT_EQ(m.vehicles.totalTimeBoost, 0);
  EXPECT_EQ(m.property.Level, 0);
  EXPECT_EQ(m.property.propertyAge, 0);
  EXPECT_EQ(m.property.TotalGarageSpace, 0);

  EXPECT_EQ(m.actions.FoodCost, 400.0f);
  EXPECT_EQ(m.actions.FoodFit, 35);
  EXPECT_EQ(m.actions.FoodHappy, 5);
  EXPECT_EQ(m.actions.gymCost, 0.0f);
  EXPECT_EQ(m.actions.gymHour, 0);
  EXPECT_EQ(m.actions.LibraryCost, 0.0f);
  EXPECT_EQ(m.actions.SalonCost, 0.0f);
  EXPECT_EQ(m.loans.LeftOverDebt, 0.0f);
  EXPECT_EQ(m.loans.MonthyPaymentAmount, 0.0f);
  EXPECT_EQ(m.loans.MonthLeft, 0);
  EXPECT_EQ(m.loans.InterestRate, 0);
  EXPECT_EQ(m.crime.LockPicks, 0);
  EXPECT_EQ(m.crime.JailedTime, 0);
  EXPECT_EQ(m.crime.LastJailedYear, 0);

  EXPECT_EQ(m.buttonMap.ActivePanel(), PanelNumber(Panel::MainScreen));
  EXPECT_FALSE(g.Shown("PlayerCreation"));

  // And it is the new life that a later launch continues.
  g.Launch();
  // From here on m, p and c refer to a Game that Launch has destroyed, so the checks go through
  // g.m().
  ASSERT_NO_FATAL_FAILURE(g.Continue());
  EXPECT_EQ(g.m().player.PlayerName, "Bea");
  EXPECT_EQ(g.m().player.NumberofLifes, 2);
  EXPECT_EQ(g.m().player.LifeCoins, 7);
  EXPECT_EQ(g.m().finance.BankBalance, 40000.0f);
}

// A new life begins on 1 January wherever the calendar was: its first days raise no month it
// did not enter (no bills, no pay, no stat step on 2 January), and the birthday of that first
// January counts, as every later January's does.
TEST(NewLifeCalendar, EntersNoMonthAndKeepsTheFirstJanuarysBirthday) {
  const struct {
    const char* how;
    int month, year;  // where the life before left the calendar; 0: none before, this launch
    bool died;        // it ended by death rather than by the new-life prompt
    int bornDay, bornMonth;
  } cases[] = {
      {"the first life of a launch", 0, 0, false, 9, 1},
      {"after a life given up in July", 7, 2030, false, 2, 1},
      {"after a life given up in January of a later year", 1, 2041, false, 27, 1},
      {"after a death in March", 3, 2035, true, 14, 1},
      {"after a life given up in July, born in May", 7, 2030, false, 3, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    FlowGame g;
    Managers& m = g.m();
    if (c.month == 0) {
      ASSERT_NO_FATAL_FAILURE(g.ToCreation());
    } else {
      ASSERT_NO_FATAL_FAILURE(g.FirstLife("Ada"));
      TimeCode& tc = m.timeCode;
      tc.year = c.year;
      if (c.died) {
        // The last day before that month: the old life dies as it enters it.
        tc.month = c.month - 1;
        // For the death in March this is the last day of February, which DieAtMonthEnd steps over
        // into month 3. Taking c.month - 1 within the same year works for months from 2 on.
        tc.date = tc.NumberOfDays(tc.month);
        ASSERT_NO_FATAL_FAILURE(g.DieAtMonthEnd());
        ASSERT_TRUE(g.Press("GameOverPanel/StartNewLifeButton"));
      } else {
        // The old life plays a day of that month, its own birth month, so that its birthday
        // check is in place when it is given up.
        tc.month = c.month;
        tc.date = 10;
        m.player.BirthMonth = c.month;
        // A birthday on the 28th cannot fall on the day played from the 10th, so the old life's
        // age stays out of the test.
        m.player.Birthdate = 28;
        // Assigning the month straight into the calendar is not the same as entering it, so the
        // birthday check that goes with the month is called by hand.
        tc.ItsBirthdayMonth();
        const auto days = tc.DaysPassed();
        ASSERT_GE(g.FramesUntil([&] { return tc.DaysPassed() > days; }, 200), 0);
        m.dialogs.showStartNewLifePrompt();
        ASSERT_TRUE(g.Press("StartNewLifePrompt/StartLifeButton"));
      }
      ASSERT_EQ(tc.month, c.month);
      ASSERT_EQ(tc.year, c.year);
    }
    // The birthday the new life draws: its day, then its month.
    g.random.Push(c.bornDay);
    // The order matters: the day is drawn before the month. The name is typed below, so no name
    // draw takes one of these numbers, and the ASSERTs after Create confirm that they landed where
    // intended.
    g.random.Push(c.bornMonth);
    ASSERT_NO_FATAL_FAILURE(g.Create("Bo", 1, 1, false));
    Player& p = m.player;
    ASSERT_EQ(p.Birthdate, c.bornDay);
    ASSERT_EQ(p.BirthMonth, c.bornMonth);
    ASSERT_EQ(p.age, 18);

    // The old life has raised these events too, so the counts are taken after creation and
    // compared as differences.
    const auto months = m.events.OnNewMonth.RaisedCount();
    const auto years = m.events.OnNewYear.RaisedCount();
    const float balance = m.finance.BankBalance;
    const int stats[] = {p.Fitness, p.Happy, p.Smart, p.Looks, p.Health};
    // The 28th is one day past the latest birthday that can be drawn, the 27th, so a January
    // birthday is behind by then. The limit of 1800 frames leaves about 66 for each of the 27
    // days.
    ASSERT_GE(g.FramesUntil([&] { return m.timeCode.date == 28; }, 60 * 30), 0);
    EXPECT_EQ(m.timeCode.month, 1);
    EXPECT_EQ(m.events.OnNewMonth.RaisedCount(), months);
    EXPECT_EQ(m.events.OnNewYear.RaisedCount(), years);
    EXPECT_EQ(m.finance.BankBalance, balance);
    const int after[] = {p.Fitness, p.Happy, p.Smart, p.Looks, p.Health};
    EXPECT_TRUE(std::equal(std::begin(stats), std::end(stats), std::begin(after)));
    // A new life starts at 18, so the birthdays on 9, 2, 27 and 14 January give 19, and the one on
    // 3 May still gives 18.
    EXPECT_EQ(p.age, c.bornMonth == 1 ? 19 : 18);

    // February comes once, with its month, and is no birthday month.
    ASSERT_NO_FATAL_FAILURE(g.Month());
    EXPECT_EQ(m.timeCode.month, 2);
    EXPECT_EQ(m.events.OnNewMonth.RaisedCount(), months + 1);
    // The first monthly step has now come, and with it the money it moves; the age must not go up
    // a second time.
    EXPECT_NE(m.finance.BankBalance, balance);
    EXPECT_EQ(p.age, c.bornMonth == 1 ? 19 : 18);
  }
}

}  // namespace
}  // namespace orv
