/*
 * Checks how a life's age and stats reach the screen: the face picture, the main screen's bars
 * with their trend marks, and the dialog that explains one stat at a time. The tests write stats
 * straight into the player and the action plans, run a frame or select a tab, and then read the
 * widgets back by path. A target is a sum of plan and player values, and the sign of the monthly
 * change comes from comparing the current stat with it. The bars and an open dialog take up a
 * changed stat on the next frame, so a test that reads the widgets without running one would see
 * the old value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/PlayerGame.h"
#include "player/StatScreens.h"

namespace orv {
namespace {

using testing::PlayerGame;

TEST(Face, StageByAgeAndSex) {
  struct Case {
    int age;
    int male, female;
  };
  // The ages sit on both sides of each change: 37 and 38, 59 and 60, 79 and 80. The sexes differ
  // only from 80 on, where a man reaches stage 3 and a woman stays at 2, so no picture for a
  // woman's stage 3 is asked for.
  const Case cases[] = {
      {18, 0, 0}, {37, 0, 0}, {38, 1, 1}, {59, 1, 1},  {60, 2, 2},
      {79, 2, 2}, {80, 3, 2}, {85, 3, 2}, {120, 3, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FaceStage(c.age, false), c.male) << c.age;
    EXPECT_EQ(FaceStage(c.age, true), c.female) << c.age;
  }
}

TEST(Face, TheMainScreenFaceAgesWithThePlayer) {
  PlayerGame t;
  auto* face = t.ui().FindAs<ui::Image>("MainScreen/Face");
  ASSERT_NE(face, nullptr);
  const struct {
    int avatar;  // 0 is a woman, 1 a man in the built-in catalogue
    int age;
    const char* picture;
  } steps[] = {{1, 18, "avatar/1/0"}, {1, 38, "avatar/1/1"}, {1, 60, "avatar/1/2"},
               {1, 80, "avatar/1/3"}, {1, 37, "avatar/1/0"}, {0, 85, "avatar/0/2"},
               {0, 59, "avatar/0/1"}};
  // One game runs through all the steps, so the age also jumps back from 80 to 37 and the picture
  // has to go back with it. The path ends in the avatar and then the stage: a woman of 85 is at
  // stage 2 and gives "avatar/0/2".
  for (const auto& s : steps) {
    t.m().characters.MainCharcter = s.avatar;
    t.p().age = s.age;
    t.Frames(1);
    EXPECT_EQ(face->sprite, s.picture) << s.avatar << " at " << s.age;
  }
}

// A bar of the main screen.
const ui::Slider& Bar(PlayerGame& t, const char* name) {
  // The name must be that of a slider on the main screen, spelled exactly (note the small "s" of
  // "smartSlider"), because the pointer is dereferenced at once.
  return *t.ui().FindAs<ui::Slider>(std::string("MainScreen/") + name);
}

TEST(StatBars, FollowTheStatsAndTheMinimumFitness) {
  PlayerGame t;
  Player& p = t.p();
  auto bar = [&](const char* name) { return Bar(t, name).Value(); };
  // Five different values, so that a bar wired to another stat cannot pass by chance.
  p.Fitness = 41;
  p.Happy = 52;
  p.Smart = 63;
  p.Looks = 74;
  p.Health = 85;
  t.Frames(1);
  EXPECT_EQ(bar("FitnessSlider"), 41.0f);
  EXPECT_EQ(bar("HappySlider"), 52.0f);
  EXPECT_EQ(bar("smartSlider"), 63.0f);
  EXPECT_EQ(bar("LooksSlider"), 74.0f);
  EXPECT_EQ(bar("Health"), 85.0f);
  EXPECT_EQ(t.Label("MainScreen/MinimumFitness"),
            "Minimum fitness\nRecommendation as per age\nFitness : 30%");

  // Zero is a value to draw like others, and looks moves by a single point to show that small
  // changes are not swallowed.
  p.Health = 0;
  p.Looks = 73;
  p.MinimumFitnesByAge = 60;
  t.Frames(1);
  EXPECT_EQ(bar("Health"), 0.0f);
  EXPECT_EQ(bar("LooksSlider"), 73.0f);
  EXPECT_EQ(t.Label("MainScreen/MinimumFitness"),
            "Minimum fitness\nRecommendation as per age\nFitness : 60%");

  // Hidden, the bars wait; shown again, they catch up.
  t.m().buttonMap.ActivatePanel(1);
  p.Fitness = 10;
  // This frame runs with the main screen out of view. The change must not be lost in it: the frame
  // after the panel returns still has to bring the bar to 10.
  t.Frames(1);
  t.m().buttonMap.ActivatePanel(2);
  t.Frames(1);
  EXPECT_EQ(bar("FitnessSlider"), 10.0f);
}

TEST(StatBars, MarkEachTargetAndMonthlyChange) {
  PlayerGame t;
  Player& p = t.p();
  ActionManager& plans = t.plans();
  auto trend = [&](const char* name) { return Bar(t, name).trend; };
  // Target fitness is 35 + 25 = 60. With fitness at 40 the bar points up to 60 at +2 a month.
  plans.FoodFit = 35;
  plans.gymFit = 25;
  p.Fitness = 40;
  // Target happiness is 10 + 15 = 25, below the current 40, so the trend is -2. The last field of
  // the trend is the warning, set here because of where the course ends, not because of the
  // current 40.
  plans.FoodHappy = 10;
  p.HappinessFromFriends = 15;
  p.Happy = 40;
  p.Health = 100;
  t.Frames(1);
  // The bars write a falling rate with the real minus sign U+2212, while the dialog further down
  // writes a plain hyphen. The two texts have to be compared separately.
  EXPECT_EQ(trend("FitnessSlider"), (ui::BarTrend{true, 60.0f, 2, "+2/month", false}));
  // Happiness comes to rest at 25 and swings into depression there.
  EXPECT_EQ(trend("HappySlider"), (ui::BarTrend{true, 25.0f, -2, "\u22122/month", true}));
  EXPECT_EQ(trend("Health"), (ui::BarTrend{true, 100.0f, 0, "steady", false}));

  // The details dialog tells the same course.
  ASSERT_TRUE(t.Click("MainScreen/ShowStatFullDetails"));
  ASSERT_TRUE(t.Click("StatFullDetails/SelectStateNow2"));
  EXPECT_EQ(t.Label("StatFullDetails/SliderLableUpper"), "-2 Per Month");
  ASSERT_TRUE(t.Click("StatFullDetails/CloseDialog"));

  // A fever pulls health toward 0; a better plan lifts happiness out of the warning.
  p.Fever = true;
  // The target becomes 10 + 40 = 50. Happiness is still 40, so the same stat now rises and loses
  // its warning, although only the plan has changed.
  p.HappinessFromFriends = 40;
  t.Frames(1);
  EXPECT_EQ(trend("Health"), (ui::BarTrend{true, 0.0f, -20, "\u221220/month", true}));
  EXPECT_EQ(trend("HappySlider"), (ui::BarTrend{true, 50.0f, 2, "+2/month", false}));
}

// The detail dialog, opened from the main screen.
struct WithDetails : PlayerGame {
  WithDetails() {
    // These are EXPECT and not ASSERT because a fatal assertion returns from its function, which a
    // constructor does not allow. If the dialog fails to open, the test is marked as failed but
    // its body still runs.
    EXPECT_TRUE(Click("MainScreen/ShowStatFullDetails"));
    EXPECT_TRUE(m().dialogs.StatFullDetailsBox->IsShown());
  }
  StatFullDetails& d() { return *m().statDetails; }
  std::string L(const char* name) { return Label(std::string("StatFullDetails/") + name); }
};

TEST(StatDetails, EachTabExplainsItsTarget) {
  struct Case {
    int tab;
    const char *main, *titles, *secondary, *slider, *upper, *lower;
    const char* values;  // with the player below
    int target;
  };
  // The percentages and targets are worked out from the player set up in the loop. For looks,
  // genetics give 10, fitness gives half of 51 cut to 25, and the salon gives 20, which makes 55.
  // A change to one of those inputs needs the matching rows changed too.
  const Case cases[] = {
      {1, "FITNESS", "Food\nGym\nTarget Fitness\nFitness Growth Rate", "CURRENT FITNESS STATUS",
       "Current Fitness / Target Fitness", "Food + Gym = Target Fitness",
       "Current fitness follows the target fitness at the speed of FITNESS GROWTH RATE per Month",
       "35% Boost\n25% Boost\n60% Max\n+2/Month", 60},
      {2, "HAPPINESS", "Food\nRelationships\nTarget Happiness\nHappiness Growth Rate",
       "CURRENT HAPPINESS STATUS", "Current Happiness / Target Happiness",
       "Food + Relationships = Target Happiness",
       "Current happiness follows the target happiness at the speed of HAPPINESS GROWTH RATE per "
       "Month",
       "5% Boost\n12% Boost\n17% Max\n-2/Month", 17},
      {3, "IQ", "+18 Age\nEducation\nLibrary\nTarget IQ\nIQ Growth Rate", "CURRENT IQ STATUS",
       "Current IQ / Target IQ", "+18 Age + Education + Library = Target IQ",
       "Current IQ follows the target IQ at the speed of IQ GROWTH RATE per Month",
       "40% Boost\n0% Boost\n15% Boost\n55% Max\n+2/Month", 55},
      {4, "LOOK's", "Genetics\nFitness\nSalon\nTarget Look's\nLooks's Growth Rate",
       "CURRENT LOOK's STATUS", "Current Looks / Target Looks",
       "Genetics + Fitness + Salon = Target Look's",
       "Current Look's follows the target Look's at the speed of LOOK's GROWTH RATE per Month",
       "10% Boost\n25% Boost\n20% Boost\n55% Max\n-2/Month", 55},
  };
  for (const Case& c : cases) {
    // A new game for each row, so no tab sees text left by the one before. The dialog opens on
    // fitness, which means the first row selects a tab that is already selected and must still
    // fill in every label.
    WithDetails t;
    Player& p = t.p();
    ActionManager& a = t.plans();
    a.FoodFit = 35;
    a.gymFit = 25;
    a.FoodHappy = 5;
    p.HappinessFromFriends = 12;
    p.BornSmart = 40;
    a.LibraryIntelligence = 15;
    p.BornLooks = 10;
    a.SalonLooks = 20;
    // Fitness is used twice: as the current value of tab 1 and, halved, as a part of the looks
    // target of tab 4.
    p.Fitness = 51;  // below 60: rising
    p.Happy = 30;    // above 17: falling
    p.Smart = 55;    // at 55: still "+2"
    p.Looks = 56;    // above 55: falling
    t.d().SelectStateNow(c.tab);
    EXPECT_EQ(t.d().SelectedState, c.tab);
    EXPECT_EQ(t.L("TitleMain"), c.main);
    EXPECT_EQ(t.L("TitleValue"), c.titles);
    EXPECT_EQ(t.L("SecondryTitle"), c.secondary);
    EXPECT_EQ(t.L("SliderLable"), c.slider);
    EXPECT_EQ(t.L("upperHelp"), c.upper);
    EXPECT_EQ(t.L("lowerHelp"), c.lower);
    EXPECT_EQ(t.L("ValuesOfStats"), c.values) << c.tab;
    // The expected sign is taken from the row's own values text, which ties the two labels
    // together: they must agree on the direction even though they word it differently.
    const bool falling = std::string(c.values).ends_with("-2/Month");
    EXPECT_EQ(t.L("SliderLableUpper"), falling ? "-2 Per Month" : "+2 Per Month") << c.tab;
    EXPECT_EQ(t.d().MaxThushHoldValue, c.target) << c.tab;
    // Repeats the four current stats set above, in tab order; the two places must be changed
    // together.
    const int current = c.tab == 1 ? 51 : c.tab == 2 ? 30 : c.tab == 3 ? 55 : 56;
    EXPECT_EQ(t.d().MainSliderValue->Value(), static_cast<float>(current)) << c.tab;
    EXPECT_EQ(t.L("SliderPersentageValueShow"),
              std::to_string(current) + " / " + std::to_string(c.target));
  }
}

TEST(StatDetails, GrowthSignAroundTheTarget) {
  struct Case {
    int fitness;
    const char *growth, *upper;
  };
  // One point either side of the target of 35 + 25 = 60. Being exactly on target still reads as
  // growth; only a value above it turns the sign.
  const Case cases[] = {{59, "+2/Month", "+2 Per Month"},
                        {60, "+2/Month", "+2 Per Month"},
                        {61, "-2/Month", "-2 Per Month"}};
  for (const Case& c : cases) {
    WithDetails t;
    t.plans().FoodFit = 35;
    t.plans().gymFit = 25;
    t.p().Fitness = c.fitness;
    t.d().SelectStateNow(1);
    EXPECT_EQ(t.L("ValuesOfStats"), std::string("35% Boost\n25% Boost\n60% Max\n") + c.growth)
        << c.fitness;
    EXPECT_EQ(t.L("SliderLableUpper"), c.upper) << c.fitness;
  }
}

TEST(StatDetails, TheBarTextReadsTheBar) {
  struct Case {
    int fitness;
    float bar;
    const char* text;
  };
  // The text is built from the bar and not from the stat. A fitness of -2 is held at 0 by the bar
  // and so reads "0 / 60", while 130 is not cut at 100 and reads "130 / 60".
  const Case cases[] = {
      {-2, 0.0f, "0 / 60"}, {0, 0.0f, "0 / 60"}, {42, 42.0f, "42 / 60"}, {130, 130.0f, "130 / 60"}};
  for (const Case& c : cases) {
    WithDetails t;
    t.plans().FoodFit = 35;
    t.plans().gymFit = 25;
    t.p().Fitness = c.fitness;
    t.d().SelectStateNow(1);
    EXPECT_EQ(t.d().MainSliderValue->Value(), c.bar) << c.fitness;
    EXPECT_EQ(t.L("SliderPersentageValueShow"), c.text) << c.fitness;
  }
}

TEST(StatDetails, OpeningSelectsFitnessAndAChangedStatIsRedrawn) {
  WithDetails t;
  Player& p = t.p();
  EXPECT_EQ(t.d().SelectedState, 1);
  EXPECT_EQ(t.L("TitleMain"), "FITNESS");
  EXPECT_EQ(t.L("ValuesOfStats"), "0% Boost\n0% Boost\n0% Max\n+2/Month");

  // While a tab stays selected, a new value rewrites the values with the "/Months" line for
  // fitness and happiness and without a growth line for IQ and looks.
  t.plans().gymFit = 40;
  // The target is now 0 + 40, so 42 lies above it and falls. The frame sees that fitness has
  // changed and rewrites the text, taking in the new gym value along with it.
  p.Fitness = 42;
  t.Frames(1);
  EXPECT_EQ(t.L("ValuesOfStats"), "0% Boost\n40% Boost\n40% Max\n-2/Months");
  EXPECT_EQ(t.L("SliderPersentageValueShow"), "42 / 40");
  EXPECT_EQ(t.d().MaxThushHoldValue, 40);

  // Only a change of the selected stat triggers a redraw. The gym plan alone does not, so the
  // dialog keeps showing the old 40% until fitness moves or a tab is selected.
  t.plans().gymFit = 50;  // the value did not change: nothing redrawn
  t.Frames(1);
  EXPECT_EQ(t.L("ValuesOfStats"), "0% Boost\n40% Boost\n40% Max\n-2/Months");

  t.d().SelectStateNow(2);
  p.Happy = 8;
  t.Frames(1);
  EXPECT_EQ(t.L("ValuesOfStats"), "0% Boost\n0% Boost\n0% Max\n-2/Months");

  t.d().SelectStateNow(3);
  // Set after the tab was selected, so its 30% can appear only through the redraw that the new IQ
  // of 12 sets off.
  p.BornSmart = 30;
  p.Smart = 12;
  t.Frames(1);
  EXPECT_EQ(t.L("ValuesOfStats"), "30% Boost\n0% Boost\n0% Boost\n30% Max\n");
  EXPECT_EQ(t.L("SliderPersentageValueShow"), "12 / 30");

  t.d().SelectStateNow(4);  // half of fitness 42
  p.Fitness = 20;           // a change of fitness is not a change of looks
  t.Frames(1);
  EXPECT_EQ(t.L("ValuesOfStats"), "0% Boost\n21% Boost\n0% Boost\n21% Max\n+2/Month");
  // Now looks itself changes, and the redraw works from the fitness of the moment: half of 20
  // gives 10, where the text had stayed at 21 until here.
  p.Looks = 30;
  t.Frames(1);
  EXPECT_EQ(t.L("ValuesOfStats"), "0% Boost\n10% Boost\n0% Boost\n10% Max\n");

  // An unknown number is ignored rather than clamped or reset: the selection stays on 4.
  t.d().SelectStateNow(7);  // no such tab
  EXPECT_EQ(t.d().SelectedState, 4);

  // Closed on tab 4 and opened again, the dialog starts from fitness; the last tab is not
  // remembered.
  ASSERT_TRUE(t.Click("StatFullDetails/CloseDialog"));
  EXPECT_FALSE(t.m().dialogs.StatFullDetailsBox->IsShown());
  ASSERT_TRUE(t.Click("MainScreen/ShowStatFullDetails"));
  EXPECT_EQ(t.d().SelectedState, 1);
}

// Each tab shows one bar, of the same kind as the main screen's bar of that stat, and is
// the one tab marked as chosen, also when the dialog opens again.
TEST(StatDetails, TheChosenTabIsMarkedAndItsBarIsThatStats) {
  WithDetails t;
  const char* mainBars[] = {"MainScreen/FitnessSlider", "MainScreen/HappySlider",
                            "MainScreen/smartSlider", "MainScreen/LooksSlider"};
  // Both lists are in tab order and are read with tab - 1, since tabs count from 1.
  const ui::StatKind stats[] = {ui::StatKind::Fitness, ui::StatKind::Happiness, ui::StatKind::IQ,
                                ui::StatKind::Looks};
  auto* dialog = t.ui().Find("StatFullDetails");
  ASSERT_NE(dialog, nullptr);
  auto check = [&](int tab) {
    SCOPED_TRACE(tab);
    std::vector<std::string> shownBars, chosenTabs;
    std::vector<ui::StatKind> shownStats;
    for (int i = 1; i <= 4; ++i) {
      auto* b = t.ui().FindAs<ui::Button>("StatFullDetails/SelectStateNow" + std::to_string(i));
      ASSERT_NE(b, nullptr);
      if (b->selected) chosenTabs.push_back(b->Name());
    }
    // Searches the whole dialog, with the vector as a stack, and not just the four known names. A
    // second visible bar at any depth would end up in the list and fail the comparison with
    // exactly one name.
    std::vector<ui::Widget*> walk{dialog};
    while (!walk.empty()) {
      ui::Widget* w = walk.back();
      walk.pop_back();
      for (ui::Widget* c : w->Children()) walk.push_back(c);
      if (w->GetKind() == ui::Kind::Slider && w->IsShown()) {
        shownBars.push_back(w->Name());
        shownStats.push_back(static_cast<ui::Slider*>(w)->stat);
      }
    }
    auto* main = t.ui().FindAs<ui::Slider>(mainBars[tab - 1]);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(shownBars, std::vector<std::string>{main->Name()});
    // The bar is drawn as that stat's, as the main screen's bar is.
    EXPECT_EQ(main->stat, stats[tab - 1]);
    EXPECT_EQ(shownStats, std::vector<ui::StatKind>{main->stat});
    EXPECT_EQ(chosenTabs, std::vector<std::string>{"SelectStateNow" + std::to_string(tab)});
    // The dialog's bar pointer must move with the tab; otherwise new values would be written to a
    // hidden bar. Names can be compared because the dialog's bars are called the same as those of
    // the main screen.
    EXPECT_EQ(t.d().MainSliderValue->Name(), main->Name());
    EXPECT_TRUE(t.d().MainSliderValue->IsShown());
  };
  check(1);
  // The order also goes back to the first tab and ends on 3, so the check after reopening proves a
  // real return to 1.
  for (int tab : {2, 3, 4, 1, 3}) {
    ASSERT_TRUE(t.Click("StatFullDetails/SelectStateNow" + std::to_string(tab)));
    t.Frames(1);
    check(tab);
  }
  ASSERT_TRUE(t.Click("StatFullDetails/CloseDialog"));
  ASSERT_TRUE(t.Click("MainScreen/ShowStatFullDetails"));
  t.Frames(1);
  check(1);
}

}  // namespace
}  // namespace orv
