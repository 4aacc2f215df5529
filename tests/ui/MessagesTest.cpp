/*
 * Follows messages from the dialog manager to the widgets the player sees, and checks how long
 * each stays. The info box holds one text until its button closes it, while short messages stack
 * up as rows that expire on their own timers. Each test builds its own game and advances it by 60
 * Hz frames, so times in seconds round to whole frames.
 */
#include <gtest/gtest.h>

#include "support/TestGame.h"
#include "ui/SmallMessage.h"

namespace orv {
namespace {

using testing::TestGame;

TEST(InfoBox, ShowsTheLastTextUntilClosed) {
  TestGame t;
  auto& d = t.m().dialogs;
  d.ShowLowInfoBox(std::nullopt);
  EXPECT_FALSE(d.InfoDialogBoxObj->IsShown());

  d.ShowLowInfoBox("");
  EXPECT_TRUE(d.InfoDialogBoxObj->IsShown());
  EXPECT_EQ(d.infodialogbox->MainInfo->text, "");

  d.ShowLowInfoBox("Insufficient Funds");
  // The second text replaces the first instead of queueing behind it, so the single click below is
  // enough to close the box.
  d.ShowLowInfoBox("Insufficient Time\nTry later");
  EXPECT_EQ(t.ui().FindAs<ui::Label>("InfoDialogBox/MainInfo")->text,
            "Insufficient Time\nTry later");
  t.Seconds(30);  // no timer closes it
  EXPECT_TRUE(d.InfoDialogBoxObj->IsShown());

  ASSERT_TRUE(t.ui().FindAs<ui::Button>("InfoDialogBox/DisableThisDialog")->Click());
  EXPECT_FALSE(d.InfoDialogBoxObj->IsShown());
  // Closing keeps the last text in the box.
  EXPECT_EQ(d.infodialogbox->MainInfo->text, "Insufficient Time\nTry later");
}

TEST(ShortMessage, EachBarLivesSixPointThreeFiveSecondsFromItsOwnCreation) {
  TestGame t;
  auto& d = t.m().dialogs;
  t.m().timeCode.isPaused = true;  // the game clock does not matter
  d.ShowMiniDialog("one");
  t.Seconds(0.5);
  d.ShowMiniDialog("two");
  t.Seconds(0.25);
  d.ShowMiniDialog("three");
  EXPECT_EQ(d.MiniDialogHolder->RowCount(), 3u);

  // A bar puts its message into its label during a frame, so one must run before the texts are
  // read. The wait below subtracts this frame again.
  t.Frames(1);
  EXPECT_EQ(t.ui().FindAs<ui::Label>("DialogManager/MiniDialogHolder[0]/MessageBoard")->text,
            "one");
  EXPECT_EQ(t.ui().FindAs<ui::Label>("DialogManager/MiniDialogHolder[2]/MessageBoard")->text,
            "three");

  // "one" was created at 0 s; it starts hiding at 6 s and is gone at 6.35 s.
  t.Seconds(6.0 - 0.75 - 1.0 / 60 + 0.01);
  // The wait rounds to 315 frames, so 30 + 15 + 1 + 315 = 361 have run, about 6.017 s. That is one
  // frame past the first bar's 6 s, while the second is only about 5.517 s old.
  EXPECT_FALSE(d.MiniDialogHolder->Row(0)->animator.GetBool("ItsActive"));
  EXPECT_TRUE(d.MiniDialogHolder->Row(1)->animator.GetBool("ItsActive"));
  EXPECT_EQ(d.MiniDialogHolder->RowCount(), 3u);
  // With 21 more frames the time is about 6.367 s. The expired row leaves the holder, so "two"
  // moves up to index 0.
  t.Seconds(0.35);
  EXPECT_EQ(d.MiniDialogHolder->RowCount(), 2u);
  EXPECT_EQ(t.ui().FindAs<ui::Label>("DialogManager/MiniDialogHolder[0]/MessageBoard")->text,
            "two");
  // The second bar is due at 0.5 + 6.35 = 6.85 s and the third at 7.1 s; these waits end at about
  // 6.867 s and 7.117 s.
  t.Seconds(0.5);
  EXPECT_EQ(d.MiniDialogHolder->RowCount(), 1u);
  t.Seconds(0.25);
  EXPECT_EQ(d.MiniDialogHolder->RowCount(), 0u);
}

TEST(ShortMessage, ShowsItsTextFromTheFirstFrameAndFollowsChanges) {
  TestGame t;
  auto& d = t.m().dialogs;
  d.ShowMiniDialog("Low IQ");
  ui::Widget* bar = d.MiniDialogHolder->Row(0);
  auto* label = t.ui().FindAs<ui::Label>("DialogManager/MiniDialogHolder[0]/MessageBoard");
  EXPECT_TRUE(bar->animator.GetBool("ItsActive"));
  EXPECT_EQ(label->text, "");
  t.Frames(1);
  EXPECT_EQ(label->text, "Low IQ");
  // Changing the field does not touch the label; the next frame carries the new text over.
  static_cast<SmallMessage*>(bar->GetBehaviour())->message = "Low Looks";
  t.Frames(1);
  EXPECT_EQ(label->text, "Low Looks");
}

TEST(Dialogs, ExplanationPanelOpensAndItsCloseButtonHidesIt) {
  TestGame t;
  auto& d = t.m().dialogs;
  EXPECT_FALSE(d.StateExplainDialogBox->IsShown());
  d.ShowStateExplainDialog();
  EXPECT_TRUE(d.StateExplainDialogBox->IsShown());
  EXPECT_EQ(t.ui().FindAs<ui::Label>("StateExplainDialogBox/Title")->text, "Conditions");
  ASSERT_TRUE(t.ui().FindAs<ui::Button>("StateExplainDialogBox/CloseHelpButton")->Click());
  EXPECT_FALSE(d.StateExplainDialogBox->IsShown());
  d.StateExplainDialogBox = nullptr;  // the guarded opener does nothing without its panel
  d.ShowStateExplainDialog();
}

}  // namespace
}  // namespace orv
