#pragma once

#include "ads/AdMobScript.h"
#include "engine/ui/Widget.h"

namespace orv {

struct Managers;
class Registry;

// The rewarded time boost: the boost button on the main screen, its countdown in real
// seconds, the availability check every 4 seconds, and the pause around an advert. While the
// boost runs the calendar goes three times as fast (the speed is worked out with the
// vehicles').
class AdManager {
 public:
  explicit AdManager(Managers& m);

  // The boost button, into `parent`.
  void Build(ui::Widget& parent);
  // Once a frame of dt seconds: the countdown, then the button.
  void Update(double dt);

  void AskToShowAd();
  // The advert dialog's watch button: the calendar stops and the game's own 30-second advert
  // plays, and when it ends the full boost starts and the calendar goes on. The advert plays
  // once a run; after it the boost is granted without one.
  void WatchAd();
  void StartCountDown();
  void StartLimitedCountDown();
  void OnCompleteTime() { TimerIsRuning = false; }
  // PauseButton true: before an advert; false: after it, AdSuccess telling how it went.
  void TimeCheck(bool PauseButton, bool AdSuccess);
  void AdloadedMessage();
  bool ADIsLoaded() const { return true; }
  void StartAd() {}
  bool InternetAvailbilityCheck() const;
  void CheckAdAvailablity();

  void Register(Registry& r);

  static constexpr int kIdleSeconds = 10;
  static constexpr double kCheckSeconds = 4.0;

  ui::Button* AdBoost = nullptr;  // its text is the button's label, its tint the image's
  ui::Color EnableColor{58, 134, 255, 255};
  ui::Color DisableColor{157, 187, 234, 255};
  bool TimerIsRuning = false;
  float Sec = 0.0f;
  int Seconds = kIdleSeconds;
  int MaxSeconds;
  int MaxLimitededSeconds;
  int lastSec = -1;
  bool CheckNow = true;
  bool TimeWasPrePaused = false;
  bool LoadErrored = false;
  bool InternetIsUP = false;
  AdMobScript adMob;
  ui::Screen* AdvertisementDialog = nullptr;
  // The game's advert is playing for a boost.
  bool AdPlaying = false;

 private:
  void TimerRun(double dt);
  // The advert played for a boost has ended: the boost starts.
  void AdStep();
  void ButtonStep();
  void Begin(int seconds);
  Managers& m_;
};

// The dialog that offers an advert for the boost.
class AdertisementWatchDialog : public ui::Behaviour {
 public:
  AdertisementWatchDialog(ui::Screen& dialog, Managers& m);
  void OnShow() override;
  void Update() override;
  void ShowAD();
  void CancelAd() { dialog_.Hide(); }
  // Offered while no advert can be had: the fallback boost.
  void BoostAnyway();

  ui::Button* watchAdBtn;
  ui::Button* boostAnywayBtn;
  ui::Label* ADTxt;

 private:
  ui::Screen& dialog_;
  Managers& m_;
};

// A stand-alone 30-second advert screen.
class FakeAdManager : public ui::Behaviour {
 public:
  FakeAdManager(ui::Screen& screen, Managers& m);
  void Update() override;
  void ShowFakeAd();

  static constexpr int kLength = 30;
  ui::Label* AdTimer;
  int sec = kLength;
  bool CallNow = true;
  ui::Screen* FakeAdScreen;

 private:
  void Step();
  Managers& m_;
};

// Builds the advert dialog and the fake advert screen.
void BuildAdScreens(ui::Root& root, Managers& m);

}  // namespace orv
