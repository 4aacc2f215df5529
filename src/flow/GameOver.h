#pragma once

#include "engine/ui/Widget.h"
#include "flow/PastLives.h"

namespace orv {

struct Managers;

// The end of a life: time stands still, the face shows the age reached and the summary of the
// life, which goes into the past lives once; a new life waits.
class GameOverPanel : public ui::Behaviour {
 public:
  GameOverPanel(ui::Screen& panel, Managers& m);
  void OnShow() override;
  void Update() override;
  void StartNewLifeButton();
  // The summary of the life and its row among the past lives; the panel's first frame does
  // it, once the frame's month is booked.
  void ShowSummary();

  ui::Image* imageHolder;
  ui::Label* Summary;
  LifeFigures figures;
  int LastAge = -1;

 private:
  ui::Screen& panel_;
  Managers& m_;
  bool summaryDue_ = false;
};

// Giving up the current life for a new one.
class StartNewLifePrompt : public ui::Behaviour {
 public:
  StartNewLifePrompt(ui::Screen& prompt, Managers& m);
  void StartLifeButton();
  void CancleButton() { prompt_.Hide(); }

 private:
  ui::Screen& prompt_;
  Managers& m_;
};

}  // namespace orv
