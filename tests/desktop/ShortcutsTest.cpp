/*
 * Drives the desktop keyboard shortcuts against a test game and checks which panel ends up active.
 * PressTab and PressBack return whether the key did anything, and the button map's active panel
 * shows the effect, so the tests compare both. An open dialog or a visible start panel must make
 * both calls return false and leave the panel alone.
 */
#include <gtest/gtest.h>

#include "desktop/Shortcuts.h"
#include "game/Managers.h"
#include "support/TestGame.h"
#include "ui/DialogManager.h"
#include "ui/GameButtonMap.h"

namespace orv::desktop {
namespace {

using testing::TestGame;

// The digits are out of order so that each press has to leave the panel before it; a press that
// did nothing would show up as the wrong active panel.
TEST(Shortcuts, DigitsSwitchTheTabsInTheBarsOrder) {
  TestGame t;
  auto& map = t.m().buttonMap;
  const std::pair<int, Panel> cases[] = {{3, Panel::CareerHub},    {1, Panel::MainScreen},
                                         {5, Panel::MoneyHub},     {2, Panel::ActivitiesHub},
                                         {7, Panel::WeekSchedule}, {4, Panel::FamilyHub}};
  for (const auto& [digit, panel] : cases) {
    EXPECT_TRUE(PressTab(t.ui(), digit)) << digit;
    EXPECT_EQ(map.ActivePanel(), PanelNumber(panel)) << digit;
  }
  // No such tab: nothing changes.
  EXPECT_FALSE(PressTab(t.ui(), 0));
  EXPECT_FALSE(PressTab(t.ui(), 99));
  EXPECT_EQ(map.ActivePanel(), PanelNumber(Panel::FamilyHub));
}

TEST(Shortcuts, NoTabWhileADialogIsOpenOrAStartPanelHasTheScreen) {
  TestGame t;
  auto& map = t.m().buttonMap;
  t.m().dialogs.ShowStateExplainDialog();
  ASSERT_NE(t.ui().TopDialog(), nullptr);
  EXPECT_FALSE(PressTab(t.ui(), 3));
  EXPECT_FALSE(PressBack(t.ui()));
  EXPECT_EQ(map.ActivePanel(), PanelNumber(Panel::MainScreen));

  // Over a panel with a Back button, a start panel keeps both keys to itself.
  TestGame start;
  // MoneyHub has a Back button, so a refused PressBack here can only come from the start panel
  // lying over it.
  start.m().buttonMap.ActivatePanel(Panel::MoneyHub);
  start.ui().FindAs<ui::Screen>("StartPanel")->Show();
  EXPECT_FALSE(PressTab(start.ui(), 3));
  EXPECT_FALSE(PressBack(start.ui()));
  EXPECT_EQ(start.m().buttonMap.ActivePanel(), PanelNumber(Panel::MoneyHub));
}

TEST(Shortcuts, BackspaceGoesBackWhereThePanelHasABackButton) {
  TestGame t;
  auto& map = t.m().buttonMap;
  const std::pair<Panel, Panel> cases[] = {{Panel::LoanApplication, Panel::LoanOverview},
                                           {Panel::LoanOverview, Panel::MoneyHub},
                                           {Panel::FinanceReport, Panel::MoneyHub},
                                           {Panel::MoneyHub, Panel::MainScreen}};
  // The last case ends on the main screen, which is where the check after the loop needs the game
  // to be.
  for (const auto& [from, to] : cases) {
    map.ActivatePanel(from);
    EXPECT_TRUE(PressBack(t.ui())) << PanelNumber(from);
    EXPECT_EQ(map.ActivePanel(), PanelNumber(to)) << PanelNumber(from);
  }
  // The main screen has no way back: it stays.
  EXPECT_FALSE(PressBack(t.ui()));
  EXPECT_EQ(map.ActivePanel(), PanelNumber(Panel::MainScreen));
}

}  // namespace
}  // namespace orv::desktop
