/*
 * Plays lives to their end through the game's own screens and checks what the game-over panel
 * shows, how it holds the calendar still and how it gives way to the next life. The fixture starts
 * a test in a running first life, and its Die leaves the death to the monthly stat step. A frame
 * is 1/60 of a second, so frame counts here are sixtieths of a second of play. Launch destroys the
 * Game and builds another on the same directory, so a reference taken from g.m() before it is dead
 * afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "family/ProfileRules.h"
#include "flow/FlowGame.h"
#include "flow/GameOver.h"

namespace orv {
namespace {

using testing::FlowGame;

// A first life in progress.
struct Living : ::testing::Test {
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(g.FirstLife("Ada", 0)); }
  void Die() { ASSERT_NO_FATAL_FAILURE(g.DieAtMonthEnd()); }
  FlowGame g;
};

TEST_F(Living, TheFaceShownIsTheOneOfTheAgeReached) {
  Managers& m = g.m();
  const struct {
    int avatar;
    int age;
    int stage;
  } cases[] = {
      {1, 18, 0}, {1, 37, 0}, {1, 38, 1}, {1, 59, 1}, {1, 60, 2},
      {1, 79, 2}, {1, 80, 3}, {1, 85, 3}, {0, 37, 0}, {0, 38, 1},
      {0, 60, 2}, {0, 80, 2}, {0, 85, 2}, {2, 85, 2}, {3, 85, 3},
  };
  // The face changes at 38, 60 and 80, and the cases sit on both sides of a step: avatar 1 at 59
  // shows stage 1 and at 60 stage 2. The last step is for the male avatars here: at 85 avatars 1
  // and 3 reach stage 3 while 0 and 2 stay at 2.
  for (const auto& c : cases) {
    SCOPED_TRACE("avatar " + std::to_string(c.avatar) + " at " + std::to_string(c.age));
    const Character& who = m.data.AllCharacterAvatars[static_cast<std::size_t>(c.avatar)];
    ASSERT_EQ(who.IsFemale, c.avatar % 2 == 0);  // the catalogue alternates, 0 female
    m.characters.MainCharcter = c.avatar;
    m.player.age = c.age;
    // Another panel is made active first, so finding MainScreen active afterwards shows that
    // opening the game-over panel switched to it.
    m.buttonMap.ActivatePanel(Panel::Gym);
    m.dialogs.ShowGameOverPanel();
    EXPECT_EQ(g.Get<ui::Image>("GameOverPanel/imageHolder").sprite,
              "avatar/" + std::to_string(c.avatar) + "/" + std::to_string(c.stage));
    EXPECT_LT(static_cast<std::size_t>(c.stage), who.FaceStageSprites.size());
    EXPECT_EQ(m.gameOver->LastAge, c.age);
    EXPECT_EQ(m.buttonMap.ActivePanel(), PanelNumber(Panel::MainScreen));
    m.dialogs.GameOverPanel->Hide();
  }
}

TEST_F(Living, DeathStopsTheCalendarWhateverTheSpeedIsSetTo) {
  // 44 lies between 38 and 60, hence stage 1. DieAtMonthEnd moves the birthday to June, so the age
  // in the summary is still 44.
  g.m().player.age = 44;
  ASSERT_NO_FATAL_FAILURE(Die());
  EXPECT_EQ(g.Get<ui::Image>("GameOverPanel/imageHolder").sprite, "avatar/0/1");
  EXPECT_EQ(g.Get<ui::Label>("GameOverPanel/Summary").text, "Ada lived to 44.");
  EXPECT_TRUE(g.m().timeCode.isPaused);

  // Whatever raises the speed, the panel brings it back to 0 in the next frame...
  const auto days = g.m().timeCode.DaysPassed();
  for (const float speed : {1.0f, 2.5f, 9.0f}) {
    g.m().timeCode.speed = speed;
    g.Frames(1);
    EXPECT_EQ(g.m().timeCode.speed, 0.0f) << speed;
  }
  // ...so time resumed by the player does not move the calendar.
  ASSERT_TRUE(g.Press("TopPanelUI/PausedResume"));
  EXPECT_FALSE(g.m().timeCode.isPaused);
  g.Frames(60 * 10);
  EXPECT_EQ(g.m().timeCode.DaysPassed(), days);
  EXPECT_TRUE(g.Shown("GameOverPanel"));
}

TEST_F(Living, StartNewLifeOpensTheCreatorAndHidesThePanelASecondLater) {
  ASSERT_NO_FATAL_FAILURE(Die());
  ASSERT_TRUE(g.Press("GameOverPanel/StartNewLifeButton"));
  EXPECT_TRUE(g.Shown("PlayerCreation"));
  // 50 frames are 0.83 s and the 15 after them make 1.08 s, so the two checks stand on either side
  // of the one-second delay.
  g.Frames(50);
  EXPECT_TRUE(g.Shown("GameOverPanel"));
  EXPECT_EQ(g.m().player.PlayerName, "Ada");  // the dead life stays until the next begins
  g.Frames(15);
  EXPECT_FALSE(g.Shown("GameOverPanel"));
  EXPECT_TRUE(g.Shown("PlayerCreation"));

  ASSERT_NO_FATAL_FAILURE(g.Create("Bo", 1, 1, false));
  EXPECT_EQ(g.m().player.NumberofLifes, 2);
  EXPECT_EQ(g.m().player.Health, 100);
  EXPECT_EQ(g.m().timeCode.speed, 1.0f);
  const auto days = g.m().timeCode.DaysPassed();
  // FramesUntil gives -1 when the limit runs out, so a result of 0 or more means that a day passed
  // within 65 frames.
  EXPECT_GE(g.FramesUntil([&] { return g.m().timeCode.DaysPassed() > days; }, 65), 0);
}

TEST_F(Living, ANewLifeMadeWithinThatSecondIsNotHeldByThePanel) {
  ASSERT_NO_FATAL_FAILURE(Die());
  ASSERT_TRUE(g.Press("GameOverPanel/StartNewLifeButton"));
  // No frame has run since the button was pressed, so the delayed hiding is still pending when the
  // new life begins.
  ASSERT_NO_FATAL_FAILURE(g.Create("Bo", 1, 1, false));
  EXPECT_FALSE(g.Shown("GameOverPanel"));
  const auto days = g.m().timeCode.DaysPassed();
  EXPECT_GE(g.FramesUntil([&] { return g.m().timeCode.DaysPassed() > days; }, 65), 0);
  EXPECT_EQ(g.m().timeCode.speed, 1.0f);
  g.Frames(60);
  EXPECT_FALSE(g.Shown("GameOverPanel"));
}

TEST_F(Living, QuittingOnThePanelDoesNotUndoTheDeath) {
  g.m().player.age = 85;
  g.m().characters.MainCharcter = 1;
  ASSERT_NO_FATAL_FAILURE(Die());
  g.Frames(60);  // the month's save, of the life that has ended
  g.Launch();
  ASSERT_NO_FATAL_FAILURE(g.Continue());
  EXPECT_TRUE(g.Shown("GameOverPanel"));
  EXPECT_EQ(g.Get<ui::Image>("GameOverPanel/imageHolder").sprite, "avatar/1/3");
  ASSERT_TRUE(g.Press("TopPanelUI/PausedResume"));
  const auto days = g.m().timeCode.DaysPassed();
  g.Frames(60 * 5);
  EXPECT_EQ(g.m().timeCode.DaysPassed(), days);
  ASSERT_TRUE(g.Press("GameOverPanel/StartNewLifeButton"));
  ASSERT_NO_FATAL_FAILURE(g.Create("Bo", 1, 1, false));
  EXPECT_EQ(g.m().player.NumberofLifes, 2);
}

TEST_F(Living, CancellingTheNewLifePromptLeavesTheLifeUntouched) {
  g.Frames(200);
  // The snapshot is compared before another frame runs, since a frame would move the clock and
  // change the state by itself.
  const auto before = g.State();
  ASSERT_TRUE(g.Press("MainScreen/showStartNewLifePrompt"));
  ASSERT_TRUE(g.Shown("StartNewLifePrompt"));
  ASSERT_TRUE(g.Press("StartNewLifePrompt/CancleButton"));
  EXPECT_FALSE(g.Shown("StartNewLifePrompt"));
  EXPECT_FALSE(g.Shown("PlayerCreation"));
  EXPECT_EQ(g.State(), before);
  const auto days = g.m().timeCode.DaysPassed();
  EXPECT_GE(g.FramesUntil([&] { return g.m().timeCode.DaysPassed() > days; }, 65), 0);

  // Start Life only opens the creator; the life changes when it is finished.
  ASSERT_TRUE(g.Press("MainScreen/showStartNewLifePrompt"));
  ASSERT_TRUE(g.Press("StartNewLifePrompt/StartLifeButton"));
  EXPECT_FALSE(g.Shown("StartNewLifePrompt"));
  EXPECT_TRUE(g.Shown("PlayerCreation"));
  EXPECT_EQ(g.m().player.PlayerName, "Ada");
  EXPECT_EQ(g.m().player.NumberofLifes, 1);
}

// The end of a life is kept as it comes: quitting at once, before the month's own save half
// a second later, and continuing shows the ended life, not the living one before it.
TEST(EndedLife, QuittingAtOnceDoesNotBringItBack) {
  const struct {
    const char* how;
    bool month;  // by the month's health step; otherwise by a blow between months
  } cases[] = {{"the month's health step", true}, {"intimacy beyond the month's limit", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    FlowGame g;
    ASSERT_NO_FATAL_FAILURE(g.FirstLife("Ada", 0));
    Managers& m = g.m();
    if (c.month) {
      ASSERT_NO_FATAL_FAILURE(g.DieAtMonthEnd());
    } else {
      ASSERT_NO_FATAL_FAILURE(g.Month());  // a month saved while living
      // Lets the month's delayed save finish, so the files hold a living life that a relaunch
      // could bring back.
      g.Frames(60);
      const int kim = m.characters.AddNewCharacter(1, "Kim", 1, 25, 60, 3, 5, 1);
      m.characters.MakeLovePerMonth[static_cast<std::size_t>(kim)] = 5;
      // Five times are already counted for this month and Health is down to 20, so one more time
      // ends the life without a monthly step.
      m.player.Health = 20;
      SocialDesk desk = SocialDeskOf(m);
      Intimacy(desk, kim);
      ASSERT_LE(m.player.Health, 0);
      ASSERT_TRUE(g.Shown("GameOverPanel"));
    }
    // Date and summary are copied as strings because Launch destroys the game they come from. No
    // frame runs between the death and the relaunch, so no later save can help.
    const std::string date = m.timeCode.DateText();
    const std::string summary = g.Get<ui::Label>("GameOverPanel/Summary").text;
    EXPECT_FALSE(g.game->SaveOnQuit());
    g.Launch();
    ASSERT_NO_FATAL_FAILURE(g.Continue());
    EXPECT_TRUE(g.Shown("GameOverPanel"));
    EXPECT_LE(g.m().player.Health, 0);
    EXPECT_EQ(g.m().timeCode.DateText(), date);
    EXPECT_EQ(g.Get<ui::Label>("GameOverPanel/Summary").text, summary);
  }
}

}  // namespace
}  // namespace orv
