#pragma once

#include "engine/clock/Scheduler.h"
#include "engine/ui/Widget.h"

namespace orv {

struct Managers;
class OnStartLoading;

// The loading bar: fills at 0.2 a second with a save to read, 0.8 without.
class LoadingScreen : public ui::Behaviour {
 public:
  LoadingScreen(ui::Widget& screen, Managers& m, OnStartLoading& overlay);
  void OnShow() override;
  void Update() override;

  ui::Image* Loading;
  float value = 0.0f;
  float LoadSpeed = 0.8f;
  bool SaveFileAvailable = false;
  bool OneTimeRun = false;

 private:
  Managers& m_;
  OnStartLoading& overlay_;
  double lastTime_ = 0.0;
};

// The age question of a first start.
class AgeSelector : public ui::Behaviour {
 public:
  AgeSelector(ui::Widget& screen, Managers& m, OnStartLoading& overlay);
  void DoneButton();

  ui::InputField* AgeInput;
  ui::Label* AgeHint;

 private:
  Managers& m_;
  OnStartLoading& overlay_;
};

// The overlay over the start panel: the bar, then (first start) the age question and the
// privacy notice, then a fade-out.
class OnStartLoading : public ui::Behaviour {
 public:
  OnStartLoading(ui::Screen& screen, Managers& m);
  void OnShow() override;
  void Update() override;

  bool SaveFileCheck() const;
  bool SaveFileLoadCheck() const;
  void ScreenSelector(int ScreenNumber);
  void FirstRun();
  void SecondPage();
  void FinalPage() { StopLoading(); }
  void StopLoading();

  ui::Widget* SetupScreens[3];
  ui::Image* image;
  bool StopStartScreen = false;
  float localValue = 1.0f;
  bool removed = false;

 private:
  ui::Screen& screen_;
  Managers& m_;
  double lastTime_ = 0.0;
};

// The start panel: Continue the saved life or begin a new one.
class StartPanel : public ui::Behaviour {
 public:
  StartPanel(ui::Screen& screen, Managers& m);
  void OnShow() override;

  bool SaveFileCheck() const;
  bool SaveGameIsAvailable();
  void Resume();
  void StartNewGame();
  // Stops a background load that has not happened yet.
  void CancelLoad();

  ui::Button* ResumeButton;
  bool GameLoaded = false;
  // GameLoaded also ends the wait for a file that could not be read; this says a life came.
  bool LifeRestored = false;

 private:
  ui::Screen& screen_;
  Managers& m_;
  TimerId timer_ = 0;
};

// A minimal first screen: a new life or nothing.
class FirstScreenOnStart : public ui::Behaviour {
 public:
  FirstScreenOnStart(ui::Screen& screen, Managers& m);
  void OnStartNewGame();
  void OnContinueGame() {}

 private:
  ui::Screen& screen_;
  Managers& m_;
};

}  // namespace orv
