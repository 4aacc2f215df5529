/*
 * Checks the game's on-screen messages through a headless TestGame: the info box that stays until
 * closed, the short message bars that expire by themselves, and the Conditions dialog. Tests open
 * messages through the dialogs manager, advance frames where time or a label refresh matters, then
 * read widgets by path or row. The last test compares the dialog's wording with what the health
 * step and the children's room check really do to a player, so rules and text have to change
 * together.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "game/Managers.h"
#include "player/StatRules.h"
#include "support/TestGame.h"
#include "ui/SmallMessage.h"

namespace orv {
namespace {

using testing::TestGame;

TEST(InfoBox, ShowsTheLastTextUntilClosed) {
  TestGame t;
  auto& d = t.m().dialogs;
  // No text at all leaves the box closed, while an empty string below still opens it.
  d.ShowLowInfoBox(std::nullopt);
  EXPECT_FALSE(d.InfoDialogBoxObj->IsShown());

  d.ShowLowInfoBox("");
  EXPECT_TRUE(d.InfoDialogBoxObj->IsShown());
  EXPECT_EQ(d.infodialogbox->MainInfo->text, "");

  d.ShowLowInfoBox("Insufficient Funds");
  d.ShowLowInfoBox("Insufficient Time\nTry later");
  // The second call replaces the first text at once; messages are not queued, and no frame has to
  // run in between.
  EXPECT_EQ(t.ui().FindAs<ui::Label>("InfoDialogBox/MainInfo")->text,
            "Insufficient Time\nTry later");
  t.Seconds(30);  // no timer closes it
  EXPECT_TRUE(d.InfoDialogBoxObj->IsShown());

  ASSERT_TRUE(t.ui().FindAs<ui::Button>("InfoDialogBox/DisableThisDialog")->Click());
  EXPECT_FALSE(d.InfoDialogBoxObj->IsShown());
  // Closing keeps the last text in the box.
  EXPECT_EQ(d.infodialogbox->MainInfo->text, "Insufficient Time\nTry later");
}

// Seconds() rounds to whole 60 Hz frames, so the bars are created at frames 0, 30 and 45. A life
// of 6.35 s is 381 frames, which puts their ends at frames 381, 411 and 426.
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

  // A bar's label stays empty until a frame has run, so the texts can't be read before this.
  t.Frames(1);
  EXPECT_EQ(t.ui().FindAs<ui::Label>("DialogManager/MiniDialogHolder[0]/MessageBoard")->text,
            "one");
  EXPECT_EQ(t.ui().FindAs<ui::Label>("DialogManager/MiniDialogHolder[2]/MessageBoard")->text,
            "three");

  // "one" was created at 0 s; it starts hiding at 6 s and is gone at 6.35 s.
  t.Seconds(6.0 - 0.75 - 1.0 / 60 + 0.01);
  // 30 + 15 + 1 + 315 = 361 frames have run, one past the 6 s mark. "two" is only 331 frames old,
  // and the hiding bar still counts as a row.
  EXPECT_FALSE(d.MiniDialogHolder->Row(0)->animator.GetBool("ItsActive"));
  EXPECT_TRUE(d.MiniDialogHolder->Row(1)->animator.GetBool("ItsActive"));
  EXPECT_EQ(d.MiniDialogHolder->RowCount(), 3u);
  t.Seconds(0.35);
  // Frame 382, one past the end of "one". The remaining rows move up, so "two" is now at index 0.
  EXPECT_EQ(d.MiniDialogHolder->RowCount(), 2u);
  EXPECT_EQ(t.ui().FindAs<ui::Label>("DialogManager/MiniDialogHolder[0]/MessageBoard")->text,
            "two");
  t.Seconds(0.5);
  // Frame 412, one past the end of "two"; the next check falls on frame 427, one past the end of
  // "three".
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
  // The cast is unchecked and relies on the row's behaviour being a SmallMessage. Changing its
  // message reaches the label only with the next frame.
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
  // No expectation follows: returning from the call without a panel is the whole check.
  d.ShowStateExplainDialog();
}

// The Conditions dialog, line by line, against what each condition does to the player: a
// line says health falls exactly where the month's health step takes health.
TEST(Dialogs, TheConditionsSayWhatEachConditionCosts) {
  TestGame t;
  std::istringstream text(t.Label("StateExplainDialogBox/Text"));
  std::map<std::string, std::string> lines;
  // Splits each line at its first ": " into condition name and description; lines without one are
  // skipped.
  for (std::string l; std::getline(text, l);) {
    if (const auto colon = l.find(": "); colon != std::string::npos) {
      lines[l.substr(0, colon)] = l.substr(colon + 2);
    }
  }
  const struct {
    const char* name;
    std::function<void(Player&)> arrange;
    bool healthFalls;
  } cases[] = {
      {"Depression", [](Player& p) { p.depression = true; }, true},
      {"Illness", [](Player& p) { p.Fever = true; }, true},
      {"No food", [](Player& p) { p.IsFoodless = true; }, true},
      {"No home", [](Player& p) { p.IsHomeLess = true; }, true},
      {"No room for the children", [](Player& p) { p.RoomLess = true; }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Checked before lines[c.name] is read, because operator[] would quietly add an empty entry
    // for a missing name.
    ASSERT_EQ(lines.count(c.name), 1u);
    // A new game for each case keeps one condition's flag from carrying over into the next.
    TestGame g;
    Player& p = g.m().player;
    p.Health = 50;
    // Well above the limits of 20 and 5 in the Obesity line, so low fitness plays no part in these
    // cases.
    p.Fitness = 60;
    p.Happy = 60;
    c.arrange(p);
    stats::HealthStep(stats::BodyOf(p), g.m().dialogs);
    EXPECT_EQ(p.Health < 50, c.healthFalls);
    EXPECT_EQ(lines[c.name].find("health") != std::string::npos, c.healthFalls) << lines[c.name];
  }
  // Obesity alone costs no health; below a fitness of 5 it does.
  ASSERT_EQ(lines.count("Obesity"), 1u);
  EXPECT_EQ(lines["Obesity"], "your fitness is below 20; below 5 it costs health too.");
  // Each value sits just under a limit named in the text: 19 is below 20 only, 4 is below 5 as
  // well.
  for (const auto& [fitness, falls] : {std::pair{19, false}, std::pair{4, true}}) {
    TestGame g;
    Player& p = g.m().player;
    p.Health = 50;
    p.Happy = 60;
    p.Fitness = fitness;
    p.Obesity = true;
    stats::HealthStep(stats::BodyOf(p), g.m().dialogs);
    EXPECT_EQ(p.Health < 50, falls) << fitness;
  }
  // No room: the children and the spouse lose relationship strength.
  EXPECT_NE(lines["No room for the children"].find("relationship strength"), std::string::npos);
  CharacterHolder& r = t.m().characters;
  const int spouse =
      r.AddNewCharacter(0, "Emma", 1, 30, 60, 3, static_cast<int>(RelationType::LifePartner), 1);
  const int child = r.AddNewChild(1, "Tom", 1, 3, 60, 1, 1);
  r.RecheckChildCare();
  t.m().property.myProperty = 0;  // one room: no room for a child
  r.CheckRoomForChildrens();
  EXPECT_TRUE(t.m().player.RoomLess);
  // Only the direction is tested, against the 60 passed in for both characters, so the size of the
  // loss can be tuned freely.
  EXPECT_LT(r.GetStrength(spouse), 60);
  EXPECT_LT(r.GetStrength(child), 60);
}

}  // namespace
}  // namespace orv
