/*
 * Checks what the player sees around the panels of a headless game: which screen is open, whether
 * badges, captions and tabs match the game's state, and how pausing and cancelling behave. Each
 * test builds its own game, changes state through a manager or widget, and reads the result back,
 * mostly from widgets found by path. Badges and tab marks are read after a frame has run, because
 * they follow the state frame by frame. Panel switches and guide paging are checked without one.
 */
#include <gtest/gtest.h>

#include <set>

#include "support/TestGame.h"
#include "ui/MainScreenTagsShow.h"
#include "ui/QuickGuide.h"
#include "ui/SliderCaptions.h"

namespace orv {
namespace {

using testing::TestGame;

TEST(GameButtonMap, ShowsExactlyOnePanel) {
  TestGame t;
  auto& map = t.m().buttonMap;
  // Two bare screens take over the Gym and Library slots, so the test sees the map's own showing
  // and hiding without the content of the real panels.
  ui::Screen& five = t.ui().Add<ui::Screen>("Five");
  ui::Screen& nine = t.ui().Add<ui::Screen>("Nine");
  map.SetPanel(Panel::Gym, &five);
  map.SetPanel(Panel::Library, &nine);
  ui::Screen* main = map.PanelScreen(Panel::MainScreen);
  ASSERT_NE(main, nullptr);

  map.ActivatePanel(Panel::Gym);
  EXPECT_TRUE(five.IsShown());
  EXPECT_FALSE(nine.IsShown());
  EXPECT_FALSE(main->IsShown());
  EXPECT_EQ(map.ActivePanel(), 5);

  // A rejected number must leave both the active number and the shown screen as they were;
  // otherwise a bad number would close the current panel and open nothing in its place.
  for (int n : {0, 38, 40, 42, -1, 1000}) {  // empty slots and numbers outside the table
    map.ActivatePanel(n);
    EXPECT_EQ(map.ActivePanel(), 5) << n;
    EXPECT_TRUE(five.IsShown()) << n;
  }
  map.ActivatePanel(38);  // a number between panels, without a screen
  EXPECT_TRUE(five.IsShown());
  map.ActivatePanel(Panel::MainScreen);
  EXPECT_TRUE(main->IsShown());
  EXPECT_FALSE(five.IsShown());
}

// Scripts and the registry name a panel by its number; each number opens the screen the
// game puts under that panel's name.
TEST(GameButtonMap, EachNumberOpensItsNamedPanel) {
  TestGame t;
  auto& map = t.m().buttonMap;
  const struct {
    int number;
    Panel panel;
    const char* screen;
  } cases[] = {
      {1, Panel::ActivitiesHub, "ActivitiesHub"},
      {2, Panel::MainScreen, "MainScreen"},
      {5, Panel::Gym, "Gym"},
      {6, Panel::Food, "Food"},
      {7, Panel::ChildrenList, "ChildrenList"},
      {9, Panel::Library, "Library"},
      {10, Panel::Salon, "Salon"},
      {11, Panel::Hospital, "Hospital"},
      {12, Panel::Education, "EducationHolder"},
      {13, Panel::JobBoard, "JobBoard"},
      {14, Panel::Resume, "ResumeShow"},
      {15, Panel::FinanceReport, "FinanceReport"},
      {16, Panel::LoanApplication, "LoanUIApplication"},
      {17, Panel::LicenceOffice, "LicenseCenter"},
      {18, Panel::PropertyShop, "PropertyShowCase"},
      {19, Panel::MyVehicles, "SelectVehicleInMyAssets"},
      {20, Panel::JobList, "JobCategory"},
      {21, Panel::VehicleShop, "VehicleShop"},
      {22, Panel::AssetsHub, "AssetsHub"},
      {23, Panel::CareerHub, "CareerHub"},
      {24, Panel::LoanOverview, "LoanUI"},
      {25, Panel::HeistSetUp, "HeistSetupPanel"},
      {26, Panel::Casino, "BlackJack"},
      {29, Panel::WeekSchedule, "WeekManager"},
      {32, Panel::MyHome, "CurrentPropertyShowCase"},
      {31, Panel::Adoption, "ChildAdoption"},
      {33, Panel::MoneyHub, "MoneyHub"},
      {34, Panel::LifeLog, "LifeLog"},
      {35, Panel::PastLives, "PastLives"},
      {3, Panel::BusinessHome, "BusinessHomePanel"},
      {8, Panel::BusinessDetail, "TypeABusiness"},
      {4, Panel::FamilyHub, "FamilyHub"},
      {30, Panel::MeetPeople, "CharacterSearchCase"},
      {36, Panel::ContactList, "ContactList"},
      {37, Panel::Profile, "CharacterShowProfile"},
      {27, Panel::Options, "OptionsMenu"},
      {28, Panel::DailyBonus, "DailyBonusScreen"},
      {41, Panel::HeistMiniGame, "HeistMiniGame"},
  };
  std::set<int> built;
  // Each row is checked in two ways: the enum value must convert to the number, and the number,
  // passed through the registry as a script would, must open the screen of that name.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    built.insert(c.number);
    EXPECT_EQ(PanelNumber(c.panel), c.number);
    ui::Screen* screen = map.PanelScreen(c.panel);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Name(), c.screen);
    // Going back to the main screen first means that a panel found open afterwards was opened by
    // the registry call. Only the row for number 2 starts with its screen already showing.
    map.ActivatePanel(Panel::MainScreen);
    const auto called = t.game->Reg().Call("GameButtonMap.ActivatePanel", {Value::Of(c.number)});
    ASSERT_TRUE(called) << called.error();
    EXPECT_TRUE(screen->IsShown());
    const auto shown = t.game->Reg().Get("GameButtonMap.ActivePanel");
    ASSERT_TRUE(shown) << shown.error();
    EXPECT_EQ(shown->AsDouble(), c.number);
  }
  // Slots whose number is not in the table, such as 0, must be empty. A panel newly given a screen
  // therefore fails here until it gets a row above.
  for (int n = 0; n < GameButtonMap::kPanelSlots; ++n) {
    if (!built.count(n)) {
      EXPECT_EQ(map.PanelMenu[static_cast<std::size_t>(n)], nullptr) << n;
    }
  }
}

// Built-in data with exactly the given number of guide pages, which must not be negative. Resizing
// keeps the leading pages: the built-in guide has seven, so asking for five drops the last two,
// and the filler page is used only for counts above seven.
DesignData GuideOf(int pages) {
  DesignData d = testing::BuiltInData();
  d.guidePages.resize(static_cast<std::size_t>(pages), GuidePage{"t", "x"});
  return d;
}

TEST(QuickGuide, PagesWrapBothWays) {
  TestGame t(GuideOf(5));
  QuickGuide& g = *t.m().quickGuide;
  auto* label = t.ui().FindAs<ui::Label>("QuickGuide/PageShow");
  EXPECT_EQ(label->text, "1/5");
  g.PreviousePage();
  EXPECT_EQ(label->text, "5/5");
  g.NextPage();
  EXPECT_EQ(label->text, "1/5");
  g.NextPage();
  g.NextPage();
  EXPECT_EQ(label->text, "3/5");
  // The label counts pages from 1 and the vector from 0, so "3/5" means that index 2 is visible
  // and the other four pages are hidden.
  for (std::size_t i = 0; i < g.page.size(); ++i) {
    EXPECT_EQ(g.page[i]->Visible(), i == 2) << i;
  }
}

TEST(QuickGuide, PausesWhileShownAndResumesOnClose) {
  TestGame t;
  auto& tc = t.m().timeCode;
  auto* guide = t.ui().FindAs<ui::Screen>("QuickGuide");
  tc.isPaused = true;  // paused before it opened: closing resumes anyway
  guide->Show();
  EXPECT_TRUE(tc.isPaused);
  // The total comes from the built-in design data, so adding or removing a guide page there means
  // changing this text.
  EXPECT_EQ(t.ui().FindAs<ui::Label>("QuickGuide/PageShow")->text, "1/7");
  ASSERT_TRUE(t.ui().FindAs<ui::Button>("QuickGuide/Close")->Click());
  EXPECT_FALSE(tc.isPaused);
  EXPECT_FALSE(guide->IsShown());

  guide->Show();
  EXPECT_TRUE(tc.isPaused);
  // These 180 frames run with the guide open, and the calendar must not reach another day.
  t.Seconds(3);
  EXPECT_EQ(tc.DaysPassed(), 0u);
}

// A bank balance and the money badges expected at it; a money badge not named in the set must be
// hidden.
struct BadgeCase {
  float balance;
  std::set<std::string> shown;
};

TEST(MainScreenTagsShow, MoneyBadgesFollowTheBalance) {
  // The limits are exclusive. Exactly 1e6 shows no badge, exactly 100e6 is still Millionaire, and
  // exactly 100 is not Broke while 99.99 is. Billionaire is already expected at 150e6.
  const BadgeCase cases[] = {
      {150e6f, {"Billionaire"}},
      {2e6f, {"Millionaire"}},
      {50.0f, {"Broke"}},
      {500.0f, {}},
      {1e6f, {}},
      {100.0f, {}},
      {99.99f, {"Broke"}},
      {-20.0f, {"Broke"}},
      {100e6f, {"Millionaire"}},
  };
  TestGame t;
  // All balances run through the same game, so a badge left over from the previous case fails the
  // next one.
  for (const BadgeCase& c : cases) {
    t.m().finance.BankBalance = c.balance;
    t.Frames(1);
    for (const char* name : {"Billionaire", "Millionaire", "Broke"}) {
      const bool want = c.shown.count(name) > 0;
      EXPECT_EQ(t.ui().Find(std::string("MainScreen/") + name)->IsShown(), want)
          << name << " at " << c.balance;
    }
  }
}

TEST(MainScreenTagsShow, ConditionBadgesFollowThePlayerEveryFrame) {
  TestGame t;
  auto& p = t.m().player;
  struct Flag {
    bool* field;
    const char* badge;
  } flags[] = {{&p.RoomLess, "RoomLess"},     {&p.Obesity, "Obesity"},
               {&p.depression, "Depression"}, {&p.IsHomeLess, "HomeLess"},
               {&p.IsFoodless, "FoodLess"},   {&p.Viral, "Viral"},
               {&p.Bacterial, "Bacterial"},   {&p.Fever, "Fever"}};
  // One flag is set at a time and cleared before the next, so eight flags against eight badges
  // also prove that no flag lights another's badge.
  for (auto& f : flags) {
    *f.field = true;
    t.Frames(1);
    for (auto& g : flags) {
      // The comparison is between addresses, not values: it holds only for the badge that belongs
      // to the flag now set.
      EXPECT_EQ(t.ui().Find(std::string("MainScreen/") + g.badge)->IsShown(), g.field == f.field)
          << g.badge << " while " << f.badge << " is set";
    }
    *f.field = false;
  }
}

TEST(MainScreenTagsShow, RedrawsTheMoneyBadgesWhenShownAgain) {
  TestGame t;
  t.m().finance.BankBalance = 2e6f;
  t.Frames(1);
  auto* millionaire = t.ui().Find("MainScreen/Millionaire");
  ASSERT_TRUE(millionaire->IsShown());
  millionaire->Hide();  // as if something else had hidden it
  // The screen is hidden directly and shown again through the button map. The balance stays at 2e6
  // throughout, so the badge has to come back without any change of money to trigger it.
  t.m().buttonMap.PanelScreen(Panel::MainScreen)->Hide();
  t.m().buttonMap.ActivatePanel(Panel::MainScreen);
  t.Frames(1);
  EXPECT_TRUE(millionaire->IsShown());
}

TEST(SliderCaptions, ShowTheTruncatedValueInPercent) {
  TestGame t;
  ui::Screen& s = t.ui().Add<ui::Screen>("Sliders");
  auto& slider = s.Add<ui::Slider>("Amount", 0.0f, 100.0f);
  auto& target = s.Add<ui::Label>("Target");
  auto& own = s.Add<ui::Label>("Own");
  // The two captions update differently: the first writes to its target label as soon as the
  // slider's value is set, the second refreshes its own label once per frame.
  slider.Attach<SliderValue>(slider, &target);
  own.Attach<sliderPercentage>(own, slider);

  t.Frames(1);
  EXPECT_EQ(own.text, "0%");
  slider.SetValue(37.8f);
  EXPECT_EQ(target.text, "37%");
  EXPECT_EQ(own.text, "0%");  // the per-frame caption catches up on the next frame
  t.Frames(1);
  EXPECT_EQ(own.text, "37%");
  // Truncation matters most near the top: rounding 99.99 would claim 100% before the slider is
  // full.
  slider.SetValue(99.99f);
  t.Frames(1);
  EXPECT_EQ(target.text, "99%");
  EXPECT_EQ(own.text, "99%");
}

TEST(HubTabs, MarksTheTabOfTheShownHubOrItsScreens) {
  TestGame t;
  struct Case {
    Panel panel;
    const char* tab;
  } cases[] = {{Panel::MainScreen, "TabLife"},     {Panel::ActivitiesHub, "TabActivities"},
               {Panel::Hospital, "TabActivities"}, {Panel::CareerHub, "TabCareer"},
               {Panel::JobList, "TabCareer"},      {Panel::LicenceOffice, "TabCareer"},
               {Panel::MoneyHub, "TabMoney"},      {Panel::WeekSchedule, "TabWeek"}};
  const char* tabs[] = {"TabLife", "TabActivities", "TabCareer", "TabMoney", "TabWeek"};
  // A screen below a hub marks that hub's tab, as Hospital does for TabActivities and JobList for
  // TabCareer. All five tabs are checked each time, so exactly one may be selected.
  for (const Case& c : cases) {
    t.m().buttonMap.ActivatePanel(c.panel);
    t.Frames(1);
    for (const char* name : tabs) {
      auto* b = t.ui().FindAs<ui::Button>(std::string("TabBar/") + name);
      ASSERT_NE(b, nullptr) << name;
      EXPECT_EQ(b->selected, std::string(name) == c.tab) << PanelNumber(c.panel) << " " << name;
    }
  }
  // Pressing a tab opens its hub.
  t.ui().FindAs<ui::Button>("TabBar/TabCareer")->Click();
  EXPECT_EQ(t.m().buttonMap.ActivePanel(), PanelNumber(Panel::CareerHub));
}

TEST(Escape, PressesTheCancelOfTheTopDialogOnly) {
  TestGame t;
  auto& d = t.m().dialogs;
  // The info box lies above the other dialogs: the first Escape closes it alone.
  d.ShowStatFullDetails();
  d.ShowLowInfoBox(std::string("Hello"));
  t.Frames(1);
  EXPECT_EQ(t.ui().TopDialog(), d.InfoDialogBoxObj);
  EXPECT_TRUE(t.ui().PressCancel());
  EXPECT_FALSE(d.InfoDialogBoxObj->IsShown());
  EXPECT_TRUE(d.StatFullDetailsBox->IsShown());
  EXPECT_TRUE(t.ui().PressCancel());
  EXPECT_FALSE(d.StatFullDetailsBox->IsShown());
  EXPECT_FALSE(t.ui().PressCancel());  // nothing left to close

  // Each dismissable dialog closes; the game-over panel must be answered.
  for (ui::Screen* s :
       {d.StateExplainDialogBox, d.HelpDialogBox, d.StartnewLifePrompt, d.AskForReviewDialog}) {
    // The dialog before it has closed by now, so the key press can only be answered by this one.
    s->Show();
    t.Frames(1);
    EXPECT_TRUE(t.ui().PressCancel()) << s->Name();
    EXPECT_FALSE(s->IsShown()) << s->Name();
  }
  d.GameOverPanel->Show();
  t.Frames(1);
  // False here does not mean that no dialog is open, as it did above: the panel is showing and
  // refuses the key.
  EXPECT_FALSE(t.ui().PressCancel());
  EXPECT_TRUE(d.GameOverPanel->IsShown());
}

}  // namespace
}  // namespace orv
