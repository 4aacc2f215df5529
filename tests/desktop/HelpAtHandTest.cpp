/*
 * Opens and closes the guide from the hub's help button, in a whole test game driven by clicks on
 * widget paths. The guide's visibility and the paused clock must change together.
 */
#include <gtest/gtest.h>

#include "game/Managers.h"
#include "support/TestGame.h"
#include "ui/QuickGuide.h"

namespace orv {
namespace {

using testing::TestGame;

TEST(HelpAtHand, TheLifeHubsHelpReopensTheGuideFromItsFirstPage) {
  TestGame t;
  auto* guide = t.ui().FindAs<ui::Screen>("QuickGuide");
  ASSERT_FALSE(guide->IsShown());
  // The first round leaves the guide on page 3, so only the second can show that opening goes back
  // to 1/7.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(t.Click("MainScreen/Hubs/ShowHelpDialog"));
    EXPECT_TRUE(guide->IsShown());
    EXPECT_TRUE(t.m().timeCode.isPaused);
    EXPECT_EQ(t.Label("QuickGuide/PageShow"), "1/7");
    EXPECT_TRUE(t.m().quickGuide->page[0]->Visible());
    // Left on a later page; the next opening starts again at the first.
    ASSERT_TRUE(t.Click("QuickGuide/NextPage"));
    ASSERT_TRUE(t.Click("QuickGuide/NextPage"));
    EXPECT_EQ(t.Label("QuickGuide/PageShow"), "3/7");
    ASSERT_TRUE(t.Click("QuickGuide/Close"));
    EXPECT_FALSE(guide->IsShown());
    EXPECT_FALSE(t.m().timeCode.isPaused);
  }
}

}  // namespace
}  // namespace orv
