// The rewarded time boost: its countdown on the button, its refusals, the availability check,
// the pause around an advert, the advert dialog and the fake advert.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "support/TestGame.h"

namespace orv {
namespace {

using testing::TestGame;

// False both for a path that finds no widget and for a widget that is hidden, so an EXPECT_TRUE on
// it proves more than an EXPECT_FALSE.
bool Shown(TestGame& g, const std::string& path) {
  const ui::Widget* w = g.ui().Find(path);
  return w && w->IsShown();
}

// The boost button offers the advert; the first watch of a run plays the game's 30-second
// advert with the calendar stopped, and the boost starts when it ends. Later in the run there
// is no advert left to play and the boost is granted straight away.
TEST(TimeBoost, TheButtonOffersTheAdvertThatPlaysOnceARunBeforeTheBoost) {
  TestGame g;
  AdManager& ads = g.m().ads;
  TimeCode& tc = g.m().timeCode;
  // The calendar has to be running before the button is pressed; otherwise the pause seen later
  // could not be put down to the advert.
  g.Frames(1);
  ASSERT_FALSE(tc.isPaused);
  ASSERT_TRUE(g.Click("MainScreen/AdBoost"));
  g.Frames(1);
  EXPECT_TRUE(Shown(g, "AdertisementWatchDialog"));
  EXPECT_FALSE(ads.TimerIsRuning) << "offered, not given";
  // The fallback button is part of the dialog even while it is hidden, so Find still returns it
  // here.
  EXPECT_FALSE(g.ui().Find("AdertisementWatchDialog/BoostAnyway")->IsShown());
  ASSERT_TRUE(g.Click("AdertisementWatchDialog/ShowAD"));
  g.Frames(1);
  EXPECT_FALSE(Shown(g, "AdertisementWatchDialog"));
  EXPECT_TRUE(Shown(g, "FakeAdManager"));
  EXPECT_TRUE(tc.isPaused) << "the calendar waits while the advert plays";
  EXPECT_FALSE(ads.TimerIsRuning);
  // Half a second is left on either side of the advert's 30 seconds: it is still up after 29.5 and
  // gone by 30.5, so the exact frame on which it ends does not matter.
  g.Seconds(29.5);
  EXPECT_TRUE(Shown(g, "FakeAdManager"));
  EXPECT_FALSE(ads.TimerIsRuning);
  g.Seconds(1.0);
  EXPECT_FALSE(Shown(g, "FakeAdManager"));
  EXPECT_TRUE(ads.TimerIsRuning);
  // Sec counts down from MaxSeconds. The advert ended about half a second ago, so with 60 seconds
  // to give, more than 59 must be left.
  EXPECT_GT(ads.Sec, static_cast<float>(ads.MaxSeconds) - 1.0f) << "a full boost, just begun";
  EXPECT_FALSE(tc.isPaused) << "the calendar goes on, three times as fast";
  g.Frames(1);
  EXPECT_FLOAT_EQ(tc.speed, 3.0f);

  // Ends the boost by hand instead of waiting it out; the frame after it makes the button
  // pressable for the second round.
  ads.OnCompleteTime();
  g.Frames(1);
  ASSERT_TRUE(g.Click("MainScreen/AdBoost"));
  g.Frames(1);
  ASSERT_TRUE(g.Click("AdertisementWatchDialog/ShowAD"));
  EXPECT_TRUE(ads.TimerIsRuning);
  // Read before another frame runs: the click itself starts the boost and writes its full length
  // on the button.
  EXPECT_EQ(ads.AdBoost->text, std::to_string(ads.MaxSeconds) + " Sec");
  g.Frames(1);
  EXPECT_FALSE(Shown(g, "FakeAdManager")) << "the run's advert has been played";
  EXPECT_FALSE(tc.isPaused);
  EXPECT_FALSE(g.Info()) << "a full boost, no apology";
}

// A 60-second boost at speed 2: the calendar runs at 6, the button counts 60 down to 1 and
// is then pressable again, at speed 2.
TEST(TimeBoost, ABoostCountsDownOnTheButtonAndTriplesTheSpeed) {
  TestGame g;
  AdManager& ads = g.m().ads;
  g.m().player.StartTimeSpeed = 2.0f;
  g.m().player.AdTimeBoost = true;  // the run's advert was played: the boost comes at once
  g.Frames(1);
  // The frame has carried StartTimeSpeed over to the calendar. The boost multiplies this speed, so
  // the 6 expected below is 2 * 3.
  ASSERT_FLOAT_EQ(g.m().timeCode.speed, 2.0f);
  ASSERT_TRUE(g.Click("MainScreen/AdBoost"));
  ASSERT_TRUE(g.Click("AdertisementWatchDialog/ShowAD"));
  EXPECT_EQ(ads.AdBoost->text, "60 Sec");
  EXPECT_FALSE(ads.AdBoost->enabled);
  g.Frames(1);
  EXPECT_FLOAT_EQ(g.m().timeCode.speed, 6.0f);
  std::vector<std::string> shown{"60 Sec"};
  // The frame limit keeps the loop finite should the boost never end; at 60 frames a second it
  // amounts to 61 seconds, one more than the boost lasts.
  for (int frame = 0; frame < 61 * 60 && ads.TimerIsRuning; ++frame) {
    g.Frames(1);
    // A text is kept when it differs from the last one kept, so the many frames that show "60 Sec"
    // leave a single entry.
    if (ads.AdBoost->text != shown.back()) shown.push_back(ads.AdBoost->text);
  }
  std::vector<std::string> expected;
  for (int s = 60; s >= 1; --s) expected.push_back(std::to_string(s) + " Sec");
  // The idle label returns with the next availability check.
  g.Seconds(4.5);
  // The frame that ends the boost may leave one more text behind "1 Sec". Anything past the sixty
  // expected entries is cut off, while a skipped or missing second still fails the comparison.
  if (shown.size() > expected.size()) shown.resize(expected.size());
  EXPECT_EQ(shown, expected);
  EXPECT_FALSE(ads.TimerIsRuning);
  EXPECT_TRUE(ads.AdBoost->enabled);
  EXPECT_EQ(ads.AdBoost->text, "Boost Time");
  EXPECT_FLOAT_EQ(g.m().timeCode.speed, 2.0f);
  EXPECT_EQ(ads.Seconds, AdManager::kIdleSeconds);
}

// Both ways of starting a boost are tried ten seconds into a full one, when about 50 of its 60
// seconds are left. A restart would move Sec away from that value, and a boost laid on top of the
// first would raise the speed above 3.
TEST(TimeBoost, ASecondBoostWhileOneRunsChangesNothing) {
  struct Case {
    const char* what;
    bool limitedSecond;
  } cases[] = {{"a full boost again", false}, {"the fallback boost", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame g;
    AdManager& ads = g.m().ads;
    // Starts the boost directly, without the dialog or the advert.
    ads.StartCountDown();
    g.Seconds(10);
    const float left = ads.Sec;
    if (c.limitedSecond) {
      ads.StartLimitedCountDown();
    } else {
      ads.StartCountDown();
    }
    EXPECT_FLOAT_EQ(ads.Sec, left);
    EXPECT_FALSE(g.Info()) << "no apology for a boost not given";
    EXPECT_FLOAT_EQ(g.m().timeCode.speed, 3.0f);
  }
}

TEST(TimeBoost, TheFallbackBoostLastsItsOwnLengthAndApologises) {
  TestGame g;
  AdManager& ads = g.m().ads;
  ads.StartLimitedCountDown();
  EXPECT_EQ(ads.Seconds, 90);
  EXPECT_EQ(g.Info(),
            std::optional<std::string>(
                "Sorry, due to some technical reasons, the rewarded ad failed to show, Although "
                "you will still get a reward.\n2x Time Boost for 90 Seconds"));
  // 85 seconds is well past the 60 of a full boost, so a timer still running shows that the
  // fallback's own 90 are in use; 85 + 6 = 91 then passes the end.
  g.Seconds(85);
  EXPECT_TRUE(ads.TimerIsRuning);
  g.Seconds(6);
  EXPECT_FALSE(ads.TimerIsRuning);
}

TEST(TimeBoost, WithoutNetworkTheButtonSaysSoAndTheDialogRefuses) {
  TestGame g;
  AdManager& ads = g.m().ads;
  g.m().network.reachable = false;
  // A lost connection reaches the button at the next availability check. The checks are four
  // seconds apart, so 4.5 seconds is sure to include one.
  g.Seconds(4.5);
  EXPECT_EQ(ads.AdBoost->text, "No Internet");
  EXPECT_EQ(ads.AdBoost->tint, ads.DisableColor);
  // The frame gives the button back while no boost runs: the dialog says why there is no
  // advert and offers the shorter boost instead.
  g.Frames(1);
  ASSERT_TRUE(g.Click("MainScreen/AdBoost"));
  g.Frames(1);
  EXPECT_EQ(g.Label("AdertisementWatchDialog/ADTxt"),
            "Advertisement is Not Available!\nPlease Check Your Internet\nOr\nTry Again Later");
  EXPECT_FALSE(g.Click("AdertisementWatchDialog/ShowAD"));
  ASSERT_TRUE(g.Click("AdertisementWatchDialog/BoostAnyway"));
  EXPECT_FALSE(Shown(g, "AdertisementWatchDialog"));
  EXPECT_EQ(ads.Seconds, ads.MaxLimitededSeconds);
  EXPECT_EQ(g.Info(),
            std::optional<std::string>(
                "Sorry, due to some technical reasons, the rewarded ad failed to show, Although "
                "you will still get a reward.\n2x Time Boost for 90 Seconds"));
  // Ends the fallback boost and opens the dialog once more, to show that it can also be cancelled
  // while there is no network.
  ads.OnCompleteTime();
  ads.AskToShowAd();
  g.Frames(1);
  ASSERT_TRUE(g.Click("AdertisementWatchDialog/CancelAd"));

  g.m().network.reachable = true;
  g.Seconds(4.5);
  EXPECT_EQ(ads.AdBoost->text, "Boost Time");
  EXPECT_EQ(ads.AdBoost->tint, ads.EnableColor);
  // The dialog is asked for again after the network is back, and must have replaced the refusal
  // text and hidden the fallback button.
  ads.AskToShowAd();
  g.Frames(1);
  EXPECT_EQ(g.Label("AdertisementWatchDialog/ADTxt"),
            "Watch an ad to boost the time speed for 60 seconds(Real-Time)");
  EXPECT_EQ(g.ui().FindAs<ui::Button>("AdertisementWatchDialog/ShowAD")->text, "Watch Ad");
  EXPECT_FALSE(g.ui().Find("AdertisementWatchDialog/BoostAnyway")->IsShown());
  ASSERT_TRUE(g.Click("AdertisementWatchDialog/CancelAd"));
  EXPECT_FALSE(ads.TimerIsRuning) << "cancelled: no boost";
}

TEST(TimeBoost, TheChecksRepeatEveryFourSeconds) {
  TestGame g;
  AdManager& ads = g.m().ads;
  g.Frames(1);
  EXPECT_FALSE(ads.CheckNow) << "the first check starts on the first frame";
  g.m().network.reachable = false;
  g.Seconds(3.5);
  EXPECT_NE(ads.AdBoost->text, "No Internet");
  g.Seconds(1.0);
  EXPECT_EQ(ads.AdBoost->text, "No Internet");
  g.m().network.reachable = true;
  g.Seconds(4.0);
  EXPECT_EQ(ads.AdBoost->text, "Boost Time");
}

// The first call stops the calendar and remembers whether it was stopped already; the second ends
// the advert. The calendar stays stopped afterwards in one case of the four: it was paused before
// and the advert failed.
TEST(TimeCheck, AnAdvertLeavesTheCalendarAsItFoundItUnlessItSucceeds) {
  struct Case {
    const char* what;
    bool pausedBefore;
    bool success;
    bool pausedAfter;
  } cases[] = {
      {"running, advert failed", false, false, false},
      {"running, advert watched", false, true, false},
      {"already paused, advert failed: stays paused", true, false, true},
      {"already paused, advert watched: resumes", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case has a game of its own, so the pause state remembered in one case cannot leak into
    // the next.
    TestGame g;
    TimeCode& tc = g.m().timeCode;
    tc.isPaused = c.pausedBefore;
    g.m().ads.TimeCheck(true, false);
    EXPECT_TRUE(tc.isPaused) << "the calendar stops while an advert plays";
    EXPECT_EQ(g.m().ads.TimeWasPrePaused, c.pausedBefore);
    g.m().ads.TimeCheck(false, c.success);
    EXPECT_EQ(tc.isPaused, c.pausedAfter);
  }
}

TEST(FakeAdvert, ItCountsThirtySecondsOnceAndThenNeverShowsAgain) {
  TestGame g;
  FakeAdManager& fake = *g.m().fakeAd;
  fake.ShowFakeAd();
  g.Frames(1);
  EXPECT_TRUE(fake.FakeAdScreen->IsShown());
  EXPECT_EQ(g.Label("FakeAdManager/AdTimer"), "30 Sec");
  // After 10.5 seconds 19.5 are left, and the label rounds up to 20. The next 21 seconds bring the
  // total to 31.5, past the end of the advert.
  g.Seconds(10.5);
  EXPECT_EQ(g.Label("FakeAdManager/AdTimer"), "20 Sec");
  g.Seconds(21);
  EXPECT_FALSE(fake.FakeAdScreen->IsShown());
  // This flag on the player marks the run's advert as played; setting it beforehand is how a test
  // gets a boost without the advert.
  EXPECT_TRUE(g.m().player.AdTimeBoost);
  fake.ShowFakeAd();
  g.Frames(1);
  EXPECT_FALSE(fake.FakeAdScreen->IsShown()) << "a second time in the same run does nothing";
}

}  // namespace
}  // namespace orv
