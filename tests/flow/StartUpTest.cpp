/*
 * Drives start-up frame by frame, from the loading bar through the age question and the notice to
 * the fade that uncovers the start panel. Without a save the bar is quick and the two questions
 * follow it; with one it is slow, asks nothing and waits until the saved life has been read.
 * Launching a FlowGame again plays a later run on the same directory, so what carries over is what
 * reached the disk. Timings are counted in frames at 60 Hz, with a few frames of slack on either
 * side.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "flow/FlowGame.h"
#include "save/SaveManager.h"

namespace orv {
namespace {

using testing::FlowGame;
namespace fs = std::filesystem;

constexpr const char* kAge = "OnStartLoading/AgeSelector";
constexpr const char* kNotice = "OnStartLoading/AdvertisementPolicyPanel";
constexpr const char* kBar = "OnStartLoading/LoadingScreen";

// A player who has lived a first life and quit.
struct ReturningPlayer : ::testing::Test {
  // A fatal failure here makes gtest skip the test body. Launch comes last, so each test starts at
  // the first frame of the second run and counts its frames from there.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(g.FirstLife("Ada"));
    g.Launch();
  }
  FlowGame g;
};

TEST(FirstLaunch, BarQuestionNoticeFadeThenTheStartPanelWithoutContinue) {
  FlowGame g;
  // The start panel waits under the overlay, the clock stopped.
  EXPECT_TRUE(g.Shown("OnStartLoading"));
  EXPECT_TRUE(g.Shown(kBar));
  EXPECT_TRUE(g.Shown("StartPanel"));
  EXPECT_TRUE(g.m().timeCode.isPaused);
  EXPECT_FALSE(g.Button("StartPanel/Resume").enabled);
  EXPECT_TRUE(g.m().player.ShowGuideAtStart);
  EXPECT_FALSE(g.Bar().SaveFileAvailable);

  // Without a save the bar fills in 1.25 s: 75 frames at 60 Hz.
  g.Frames(30);
  // 30 frames are 0.5 s, and at a load speed of 0.8 a second that fills 0.4 of the bar. One frame
  // adds about 0.013, so the tolerance is roughly a frame and a half.
  EXPECT_NEAR(g.Get<ui::Image>("OnStartLoading/Loading").fillAmount, 0.4f, 0.02f);
  const int frames = g.FramesUntilShown(kAge, 600);
  // The 30 frames already run belong to the 75 expected. A negative result, for a question that
  // did not come up, fails this bound too.
  EXPECT_GE(30 + frames, 74);
  EXPECT_LE(30 + frames, 77);
  EXPECT_FALSE(g.Shown(kBar));
  EXPECT_FALSE(g.Shown(kNotice));

  g.Type("OnStartLoading/AgeInput", "25");
  ASSERT_TRUE(g.Press("OnStartLoading/DoneButton"));
  EXPECT_TRUE(g.m().player.AgeVerified);
  EXPECT_FALSE(g.Shown(kAge));
  ASSERT_TRUE(g.Shown(kNotice));
  EXPECT_TRUE(g.m().timeCode.isPaused);
  // The age answer alone does not end start-up; the flag may turn true only once the notice is
  // settled as well.
  EXPECT_FALSE(g.m().startLoading->StopStartScreen);

  ASSERT_TRUE(g.Press("OnStartLoading/AcceptButton"));
  EXPECT_TRUE(g.m().player.PrivacyPolicyAccepted);
  EXPECT_FALSE(g.Shown(kNotice));
  // The overlay fades over a second, then is gone for the rest of the run.
  auto& image = g.Get<ui::Image>("OnStartLoading/image");
  g.Frames(30);
  EXPECT_TRUE(g.Shown("OnStartLoading"));
  // Half a second into a fade of one second the alpha should be near 128, half of 255.
  EXPECT_GT(image.tint.a, 100);
  EXPECT_LT(image.tint.a, 155);
  const int fade = g.FramesUntil([&] { return !g.Shown("OnStartLoading"); }, 120);
  // With the 30 frames before, 28 to 32 more make 58 to 62, about one second.
  EXPECT_GE(fade, 28);
  EXPECT_LE(fade, 32);
  g.Frames(120);
  EXPECT_FALSE(g.Shown("OnStartLoading"));

  EXPECT_TRUE(g.Shown("StartPanel"));
  // The press is refused although the label reads Continue: without a save the button stays
  // disabled, so the label alone does not tell whether a life can be resumed.
  EXPECT_FALSE(g.Press("StartPanel/Resume"));
  EXPECT_EQ(g.Button("StartPanel/Resume").text, "Continue");
  EXPECT_TRUE(g.m().timeCode.isPaused);
  // Nothing of a life was written: quitting now is quitting a first start.
  EXPECT_FALSE(g.m().saves.SaveExists());
}

// Only plain digits count as a number: a sign, a space or a decimal point gets the first hint,
// while "0" and "12" are numbers and get the second.
TEST(FirstLaunch, TheAgeQuestionRefusesWhatIsNotAnAgeOfThirteenOrMore) {
  const std::string notANumber = "Please enter your age in years, as a number.";
  const std::string tooYoung = "You need to be 13 or older to play.";
  const struct {
    const char* typed;
    // A reference, so the two hint strings must be declared before the table and outlive it.
    const std::string& hint;
  } refused[] = {
      {"12", tooYoung},    {"0", tooYoung},     {"", notANumber},
      {"abc", notANumber}, {"-5", notANumber},  {"1 2", notANumber},
      {"12a", notANumber}, {" 20", notANumber}, {"2.5", notANumber},
  };
  FlowGame g;
  ASSERT_GE(g.FramesUntilShown(kAge, 600), 0);
  for (const auto& c : refused) {
    SCOPED_TRACE(c.typed);
    g.Type("OnStartLoading/AgeInput", c.typed);
    ASSERT_TRUE(g.Press("OnStartLoading/DoneButton"));
    EXPECT_EQ(g.Get<ui::Label>("OnStartLoading/AgeHint").text, c.hint);
    EXPECT_TRUE(g.Shown(kAge));
    EXPECT_FALSE(g.Shown(kNotice));
    EXPECT_FALSE(g.m().player.AgeVerified);
    // The refusal must also hold while updates run, not just at the moment of the press.
    g.Frames(3);
    EXPECT_TRUE(g.Shown(kAge));
  }
  // 13 is the lowest age let through. Accepting it also clears the hint that "2.5" left behind.
  g.Type("OnStartLoading/AgeInput", "13");
  ASSERT_TRUE(g.Press("OnStartLoading/DoneButton"));
  EXPECT_EQ(g.Get<ui::Label>("OnStartLoading/AgeHint").text, "");
  EXPECT_TRUE(g.m().player.AgeVerified);
  EXPECT_TRUE(g.Shown(kNotice));
}

TEST(FirstLaunch, QuittingBeforeAcceptingAsksBothAgainNextTime) {
  FlowGame g;
  ASSERT_GE(g.FramesUntilShown(kAge, 600), 0);
  g.Type("OnStartLoading/AgeInput", "30");
  ASSERT_TRUE(g.Press("OnStartLoading/DoneButton"));
  ASSERT_TRUE(g.Shown(kNotice));
  // Two seconds at the notice give per-frame work the chance to store the half-finished answers
  // before the relaunch.
  g.Frames(120);

  g.Launch();
  EXPECT_FALSE(g.m().player.AgeVerified);
  // The quick speed shows that no save was found: 1 / 0.8 is 1.25 s, the same 75 frames as on the
  // first launch.
  EXPECT_FLOAT_EQ(g.Bar().LoadSpeed, 0.8f);
  const int frames = g.FramesUntilShown(kAge, 600);
  EXPECT_GE(frames, 74);
  EXPECT_LE(frames, 77);
  g.Type("OnStartLoading/AgeInput", "30");
  ASSERT_TRUE(g.Press("OnStartLoading/DoneButton"));
  EXPECT_TRUE(g.Shown(kNotice));
}

TEST(FirstLaunch, ANoticeAcceptedAlreadyIsNotShownAgain) {
  // Accepted earlier in this run: the age answer ends start-up at once.
  FlowGame g;
  ASSERT_GE(g.FramesUntilShown(kAge, 600), 0);
  g.m().player.PrivacyPolicyAccepted = true;
  g.Type("OnStartLoading/AgeInput", "40");
  ASSERT_TRUE(g.Press("OnStartLoading/DoneButton"));
  EXPECT_FALSE(g.Shown(kNotice));
  EXPECT_TRUE(g.m().startLoading->StopStartScreen);

  // Accepted while the notice is up (from elsewhere): the notice closes by itself.
  FlowGame h;
  ASSERT_GE(h.FramesUntilShown(kAge, 600), 0);
  h.Type("OnStartLoading/AgeInput", "40");
  ASSERT_TRUE(h.Press("OnStartLoading/DoneButton"));
  ASSERT_TRUE(h.Shown(kNotice));
  h.m().player.PrivacyPolicyAccepted = true;
  // Setting the flag closes nothing by itself; the next update notices it, so one frame has to
  // run.
  h.Frames(1);
  EXPECT_FALSE(h.Shown(kNotice));
  EXPECT_TRUE(h.m().startLoading->StopStartScreen);
  EXPECT_GE(h.FramesUntil([&] { return !h.Shown("OnStartLoading"); }, 120), 0);
}

TEST_F(ReturningPlayer, SlowBarNoQuestionsAndContinueAfterAboutOneAndAHalfSeconds) {
  EXPECT_TRUE(g.Shown("StartPanel"));
  EXPECT_EQ(g.Button("StartPanel/Resume").text, "Loading...");
  EXPECT_FALSE(g.Button("StartPanel/Resume").enabled);
  EXPECT_FALSE(g.m().startPanel->GameLoaded);
  EXPECT_TRUE(g.Bar().SaveFileAvailable);
  EXPECT_FLOAT_EQ(g.Bar().LoadSpeed, 0.2f);

  // The save is read a second after the panel shows...
  g.Frames(55);
  EXPECT_FALSE(g.m().startPanel->GameLoaded);
  EXPECT_EQ(g.m().player.PlayerName, "");
  g.Frames(10);
  EXPECT_TRUE(g.m().startPanel->GameLoaded);
  EXPECT_EQ(g.m().player.PlayerName, "Ada");
  // ...and Continue offered half a second later.
  g.Frames(20);
  EXPECT_EQ(g.Button("StartPanel/Resume").text, "Loading...");
  g.Frames(10);
  EXPECT_EQ(g.Button("StartPanel/Resume").text, "Continue");
  EXPECT_TRUE(g.Button("StartPanel/Resume").enabled);

  // With a save the bar takes 5 s (300 frames), and no question follows it.
  bool asked = false;
  // The condition doubles as a probe run while waiting. `asked` latches, so a question shown only
  // briefly is still caught.
  const int rest = g.FramesUntil([&] {
    asked = asked || g.Shown(kAge) || g.Shown(kNotice);
    return g.m().startLoading->StopStartScreen;
  });
  // 95 is the sum of the frames run above: 55 + 10 + 20 + 10.
  EXPECT_GE(95 + rest, 298);
  EXPECT_LE(95 + rest, 302);
  EXPECT_FALSE(asked);
  EXPECT_GE(g.FramesUntil([&] { return !g.Shown("OnStartLoading"); }, 120), 0);
  EXPECT_FALSE(asked);
}

TEST_F(ReturningPlayer, TheBarRefillsUntilTheSavedLifeIsInPlace) {
  g.m().startPanel->CancelLoad();  // the read is held back
  // Twelve seconds are more than two fills of 5 s, so a bar still short of full must have started
  // over.
  g.Frames(60 * 12);
  EXPECT_TRUE(g.Shown(kBar));
  EXPECT_FALSE(g.Shown(kAge));
  EXPECT_FALSE(g.m().startLoading->StopStartScreen);
  EXPECT_LT(g.Get<ui::Image>("OnStartLoading/Loading").fillAmount, 1.0f);

  g.m().startPanel->Resume();  // reads the life now
  EXPECT_EQ(g.m().player.PlayerName, "Ada");
  // At worst the bar has only just started over and needs another 300 frames; 320 leaves a little
  // room.
  EXPECT_GE(g.FramesUntil([&] { return g.m().startLoading->StopStartScreen; }, 320), 0);
  EXPECT_FALSE(g.Shown(kAge));
}

TEST_F(ReturningPlayer, ContinueRestoresSavesAndLeavesTheCalendarPaused) {
  ASSERT_GE(g.FramesUntil([&] { return g.Button("StartPanel/Resume").enabled; }, 600), 0);
  // Another panel is opened first, so that finding the main screen active afterwards is the work
  // of Continue.
  g.m().buttonMap.ActivatePanel(Panel::Gym);
  // The life is already in memory once the button is enabled, so the file can go. If it exists
  // after the press, Continue wrote it.
  fs::remove(g.dir.path / SaveSystem::kFileName);
  ASSERT_TRUE(g.Press("StartPanel/Resume"));
  EXPECT_FALSE(g.Shown("StartPanel"));
  EXPECT_EQ(g.m().buttonMap.ActivePanel(), PanelNumber(Panel::MainScreen));
  EXPECT_TRUE(g.m().saves.SaveExists());  // saved at once
  EXPECT_EQ(g.m().player.PlayerName, "Ada");
  EXPECT_TRUE(g.m().timeCode.isPaused);

  const int date = g.m().timeCode.date;
  const auto days = g.m().timeCode.DaysPassed();
  // A running clock passes a day within 120 frames, as checked below, so 300 frames without one
  // show that the pause holds.
  g.Frames(60 * 5);
  EXPECT_EQ(g.m().timeCode.DaysPassed(), days);
  EXPECT_EQ(g.m().timeCode.date, date);

  ASSERT_TRUE(g.Press("TopPanelUI/PausedResume"));
  EXPECT_GE(g.FramesUntil([&] { return g.m().timeCode.DaysPassed() > days; }, 120), 0);
}

TEST(UnreadableSave, TheQuestionsAreAskedAsOnAFirstStart) {
  // Nothing could be restored from the file, so nothing was ever answered.
  FlowGame g;
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // launch that has to read it.
  std::ofstream(g.dir.path / SaveSystem::kFileName, std::ios::binary) << "not a save";
  g.Launch();
  // 480 frames leave room even for the slow bar, which takes 300.
  EXPECT_GE(g.FramesUntilShown(kAge, 60 * 8), 0);
  EXPECT_FALSE(g.Button("StartPanel/Resume").enabled);
  EXPECT_TRUE(g.m().dialogs.InfoDialogBoxObj->IsShown());
  g.Type("OnStartLoading/AgeInput", "25");
  ASSERT_TRUE(g.Press("OnStartLoading/DoneButton"));
  EXPECT_TRUE(g.Shown(kNotice));
}

}  // namespace
}  // namespace orv
