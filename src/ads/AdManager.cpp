/*
 * Runs a timed boost and the screens that lead to it. The boost button opens a dialog whose
 * choices come back to AdManager: one goes through the advert screen, the other starts a shorter
 * countdown directly. The advert screen reports its end only through m_.player.AdTimeBoost, which
 * AdManager polls once a frame while AdPlaying is set. Both AdManager and the advert screen wait
 * through m_.clock callbacks, each with a flag that keeps a second callback from being queued.
 * BuildAdScreens has to run before the dialog or the advert can appear.
 */
#include "ads/AdManager.h"

#include <string>

#include "engine/registry/Registry.h"
#include "game/Managers.h"

namespace orv {

// Both lengths are copied from the design data here, so m.data must already be filled in.
AdManager::AdManager(Managers& m)
    : MaxSeconds(m.data.vehicles.MaxSeconds),
      MaxLimitededSeconds(m.data.vehicles.MaxLimitededSeconds),
      m_(m) {}

// The timer can run without this having been called, which is why the other methods test AdBoost
// for null.
void AdManager::Build(ui::Widget& parent) {
  // The button offers the boost in the advert dialog.
  AdBoost = &parent.Add<ui::Button>("AdBoost", "Boost Time", [this] { AskToShowAd(); });
  AdBoost->icon = "clock";
  AdBoost->tint = EnableColor;
}

void AdManager::Update(double dt) {
  // AdStep goes first, so a boost it starts already loses this frame's dt in TimerRun and is on
  // the button in the same frame.
  AdStep();
  TimerRun(dt);
  ButtonStep();
  if (CheckNow) CheckAdAvailablity();
}

void AdManager::TimerRun(double dt) {
  if (!TimerIsRuning) return;
  Sec -= static_cast<float>(dt);
  // The cast drops the fraction: 89.98 counts as 89, and anything below 1 counts as 0 and ends the
  // boost.
  Seconds = static_cast<int>(Sec);
  if (Seconds <= 0) OnCompleteTime();
}

void AdManager::ButtonStep() {
  if (TimerIsRuning && Seconds > 0) {
    // The label is rebuilt only when the whole second changes, not on every frame.
    if (Seconds != lastSec) {
      lastSec = Seconds;
      if (AdBoost) AdBoost->text = std::to_string(Seconds) + " Sec";
    }
    if (AdBoost) AdBoost->enabled = false;
    return;
  }
  // Between boosts Seconds rests at kIdleSeconds instead of the 0 the countdown ended on. The
  // label is left to the availability check.
  Seconds = kIdleSeconds;
  if (AdBoost) AdBoost->enabled = true;
}

void AdManager::CheckAdAvailablity() {
  // CheckNow stays false until the callback has run. Without it Update would queue another check
  // on every frame of the four-second wait.
  CheckNow = false;
  m_.clock.After(kCheckSeconds, [this] {
    // A running boost owns the button, so a check that falls due then leaves the countdown label
    // alone and only rearms itself.
    if (!TimerIsRuning && AdBoost) {
      if (!InternetAvailbilityCheck()) {
        AdBoost->tint = DisableColor;
        AdBoost->text = "No Internet";
        AdBoost->enabled = false;
      } else if (ADIsLoaded()) {
        AdBoost->tint = EnableColor;
        AdBoost->text = "Boost Time";
        AdBoost->enabled = true;
      } else {
        AdBoost->text = "Loading...";
      }
    }
    CheckNow = true;
  });
}

bool AdManager::InternetAvailbilityCheck() const { return m_.network.Reachable(); }

// Sets the exact and the whole seconds together. ButtonStep reads both TimerIsRuning and Seconds,
// so it has to come after them.
void AdManager::Begin(int seconds) {
  TimerIsRuning = true;
  Sec = static_cast<float>(seconds);
  Seconds = seconds;
  // The label shows the full length at once, not from the next whole second down.
  ButtonStep();
}

void AdManager::StartCountDown() {
  if (TimerIsRuning) return;
  Begin(MaxSeconds);
}

void AdManager::StartLimitedCountDown() {
  // This return also skips the message, so no reward is announced while a boost is already
  // running.
  if (TimerIsRuning) return;
  Begin(MaxLimitededSeconds);
  m_.dialogs.ShowLowInfoBox(
      "Sorry, due to some technical reasons, the rewarded ad failed to show, Although you will "
      "still get a reward.\n2x Time Boost for 90 Seconds");
}

// PausedResume is called both to stop and to restart the calendar, so this method must decide when
// to leave it alone. Already paused before the advert: no call, only a note in TimeWasPrePaused.
// Afterwards, a calendar that was paused before and an advert cut short mean it stays paused; in
// the other cases it is switched again, so a finished advert restarts even a calendar the player
// had paused.
void AdManager::TimeCheck(bool PauseButton, bool AdSuccess) {
  TimeCode& tc = m_.timeCode;
  if (PauseButton) {
    if (tc.isPaused) {
      TimeWasPrePaused = true;
      return;
    }
    TimeWasPrePaused = false;
    tc.PausedResume();
    return;
  }
  if (TimeWasPrePaused && !AdSuccess) return;
  tc.PausedResume();
}

void AdManager::WatchAd() {
  if (TimerIsRuning || AdPlaying) return;
  // There is no advert service: the adapter's call does nothing.
  adMob.ShowRewardedVideo();
  FakeAdManager* fake = m_.fakeAd;
  // With no advert screen built, or the advert already seen to its end, the boost starts at once
  // and the calendar is never stopped.
  if (!fake || m_.player.AdTimeBoost) {
    StartCountDown();
    return;
  }
  TimeCheck(true, false);
  AdPlaying = true;
  fake->ShowFakeAd();
}

void AdManager::AdStep() {
  // WatchAd sets AdPlaying only after finding m_.fakeAd non-null, and the screen test below relies
  // on that.
  if (!AdPlaying) return;
  // The reward flag is tested before the screen. A finished advert both sets the flag and hides
  // its screen, so the other order would take it for one cut short.
  if (m_.player.AdTimeBoost) {
    AdPlaying = false;
    StartCountDown();
    TimeCheck(false, true);
  } else if (!m_.fakeAd->FakeAdScreen->IsShown()) {
    // Taken off the screen before its end: no boost, and the calendar as it was.
    AdPlaying = false;
    TimeCheck(false, false);
  }
}

void AdManager::AskToShowAd() {
  if (AdvertisementDialog) AdvertisementDialog->Show();
}

void AdManager::AdloadedMessage() { m_.dialogs.ShowMiniDialog("ADLoaded!"); }

void AdManager::Register(Registry& r) {
  r.Bind("AdManager.TimerIsRuning", TimerIsRuning);
  r.Bind("AdManager.Sec", Sec);
  r.Bind("AdManager.Seconds", Seconds);
  r.Bind("AdManager.MaxSeconds", MaxSeconds);
  r.Bind("AdManager.MaxLimitededSeconds", MaxLimitededSeconds);
  r.Bind("AdManager.CheckNow", CheckNow);
  r.Bind("AdManager.TimeWasPrePaused", TimeWasPrePaused);
  r.Bind("AdManager.AdPlaying", AdPlaying);
  // This flag belongs to m_.network, not to AdManager.
  r.Bind("Reachability.reachable", m_.network.reachable);
  r.Op("AdManager.AskToShowAd", [this] { AskToShowAd(); });
  r.Op("AdManager.StartCountDown", [this] { StartCountDown(); });
  r.Op("AdManager.StartLimitedCountDown", [this] { StartLimitedCountDown(); });
  r.Op("AdManager.OnCompleteTime", [this] { OnCompleteTime(); });
  r.Op("AdManager.TimeCheck", [this](bool pause, bool success) { TimeCheck(pause, success); });
  r.Op("AdManager.AdloadedMessage", [this] { AdloadedMessage(); });
  r.Op("AdManager.InternetAvailbilityCheck", [this] { return InternetAvailbilityCheck(); });
}

AdertisementWatchDialog::AdertisementWatchDialog(ui::Screen& dialog, Managers& m)
    : dialog_(dialog), m_(m) {
  dialog.title = "Time boost";
  ADTxt = &dialog.Add<ui::Label>("ADTxt");
  auto& row = dialog.Add<ui::Group>("Buttons", ui::Layout::Row);
  dialog.cancel = &row.Add<ui::Button>("CancelAd", "Cancel", [this] { CancelAd(); });
  dialog.cancel->role = ui::ButtonRole::Cancel;
  watchAdBtn = &row.Add<ui::Button>("ShowAD", "Watch Ad", [this] { ShowAD(); });
  boostAnywayBtn = &row.Add<ui::Button>("BoostAnyway", "Boost anyway", [this] { BoostAnyway(); });
  // Hidden until OnShow has looked at the connection.
  boostAnywayBtn->Hide();
}

// The connection is looked at only here, so a change while the dialog is open shows the next time
// it opens. Both branches set the watch button, because the widget keeps its state from the last
// showing.
void AdertisementWatchDialog::OnShow() {
  const bool online = m_.ads.InternetAvailbilityCheck();
  // Without an advert to watch the player is offered the shorter boost instead.
  boostAnywayBtn->SetVisible(!online);
  if (online) {
    watchAdBtn->enabled = true;
    ADTxt->text = "Watch an ad to boost the time speed for " + std::to_string(m_.ads.MaxSeconds) +
                  " seconds(Real-Time)";
  } else {
    watchAdBtn->enabled = false;
    ADTxt->text =
        "Advertisement is Not Available!\nPlease Check Your Internet\nOr\nTry Again Later";
  }
}

void AdertisementWatchDialog::Update() { watchAdBtn->text = "Watch Ad"; }

void AdertisementWatchDialog::ShowAD() {
  dialog_.Hide();
  m_.ads.WatchAd();
}

void AdertisementWatchDialog::BoostAnyway() {
  dialog_.Hide();
  m_.ads.StartLimitedCountDown();
}

FakeAdManager::FakeAdManager(ui::Screen& screen, Managers& m) : FakeAdScreen(&screen), m_(m) {
  screen.title = "Advert";
  screen.Add<ui::Label>("Notice", "Your reward is on its way.");
  AdTimer =
      &screen.Add<ui::Label>("AdTimer", std::to_string(kLength) + " Sec", ui::TextStyle::Title);
}

void FakeAdManager::ShowFakeAd() {
  if (m_.player.AdTimeBoost) return;
  // Starts over from the full length, so an advert taken off early gives no credit towards the
  // next one.
  sec = kLength;
  AdTimer->text = std::to_string(sec) + " Sec";
  FakeAdScreen->Show();
}

// One-second steps back to back while the screen is up.
void FakeAdManager::Update() {
  // CallNow is false while a step is pending, which keeps one step in flight at a time. At zero
  // seconds the chain ends until ShowFakeAd refills sec.
  if (!CallNow || sec <= 0) return;
  CallNow = false;
  m_.clock.After(1.0, [this] { Step(); });
}

void FakeAdManager::Step() {
  sec -= 1;
  AdTimer->text = std::to_string(sec) + " Sec";
  // From 30, the thirtieth step reaches 0 and grants the reward, which AdManager::AdStep picks up
  // on its next run.
  if (sec <= 0) {
    m_.player.AdTimeBoost = true;
    FakeAdScreen->Hide();
  }
  CallNow = true;
}

// Until this has run, AskToShowAd does nothing and WatchAd grants the boost without an advert.
void BuildAdScreens(ui::Root& root, Managers& m) {
  auto& dialog = AddDialog(root, "AdertisementWatchDialog");
  dialog.Attach<AdertisementWatchDialog>(dialog, m);
  m.ads.AdvertisementDialog = &dialog;
  auto& fake = AddDialog(root, "FakeAdManager");
  m.fakeAd = &fake.Attach<FakeAdManager>(fake, m);
}

}  // namespace orv
