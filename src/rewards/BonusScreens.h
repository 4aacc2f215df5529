#pragma once

#include <vector>

#include "engine/ui/Widget.h"

namespace orv {

struct Managers;

// One day of the streak on the daily bonus screen. Days already claimed hide; today's can
// be pressed once the bonus is due; later days wait, greyed.
class ClaimBonusPanel : public ui::Behaviour {
 public:
  ClaimBonusPanel(ui::Widget& tile, Managers& m, int day);
  void OnShow() override;
  void Update() override;
  void ClaimButton();

  int ClaimedItemNumber;
  bool IsClaimable = true;
  ui::Button* Btn;
  ui::Label* ClaimNameTxt;
  bool lastClaimed = false;

 private:
  // Whether today's tile may be pressed now: its flag, and a bonus that is due.
  bool ClaimableNow();
  void Draw(bool claimable);
  ui::Widget& tile_;
  Managers& m_;
};

// The daily bonus screen: the day of the streak and its ten tiles.
class DailyBonusScreen : public ui::Behaviour {
 public:
  DailyBonusScreen(ui::Screen& screen, Managers& m);
  void OnShow() override;

  std::vector<ClaimBonusPanel*> ClaimButtons;
  ui::Label* DaysCount;

 private:
  Managers& m_;
};

// The main screen's bonus button: there while a claim is due, looked at each time the main
// screen comes into view.
class ClaimBonusButtonPlayer : public ui::Behaviour {
 public:
  // The button goes into `parent`.
  ClaimBonusButtonPlayer(ui::Widget& parent, Managers& m);
  void OnShow() override;

  ui::Button* ClaimBonusButtonObj;

 private:
  Managers& m_;
};

}  // namespace orv
