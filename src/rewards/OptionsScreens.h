#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace orv {

struct Managers;

// "LIFE-COINS : " and the count, as every life-coin screen heads itself.
std::string LifeCoinsText(int coins);

// "100%": the interface scale as the options screen shows it.
std::string ScalePercentText(float scale);

// The options screen: the two permanent upgrades bought with life coins, the way to the
// cash packs and to finishing a course, the interface scale (the one Ctrl+= and Ctrl+-
// change) and the privacy policy.
class OptionsMenu : public ui::Behaviour {
 public:
  OptionsMenu(ui::Screen& screen, Managers& m);
  void OnShow() override;
  void Update() override;

  void BuyStarterCash();
  void BuyMoreIdleTime();
  void BuyInGameMoney();
  void CompleteEducation();
  // A step of the interface scale: +1 larger, -1 smaller.
  void StepScale(int direction);
  // Rewrites the views and the two upgrade buttons.
  void Refresh();

  ui::Label* LifeCoinShow;
  ui::Button* StartCashButton;  // its text is the upgrade's label
  ui::Label* StarterCashViewTxt;
  ui::Button* IdleTimeButton;
  ui::Label* IdleTimeViewTxt;
  // Said once, where reminders cannot be shown on this desktop.
  ui::Label* RemindersNote;
  ui::Button* ScaleDown;
  ui::Label* ScaleValue;
  ui::Button* ScaleUp;
  int lastLifeCoins = -1;

 private:
  // The scale row, rewritten when the scale changed, here or by the keys.
  void ShowScale();
  Managers& m_;
  float shownScale_ = -1.0f;
};

// The cash packs: life coins into money in the bank.
class BuyCashMenu : public ui::Behaviour {
 public:
  BuyCashMenu(ui::Screen& dialog, Managers& m);
  void OnShow() override;
  void Update() override;

  void OneLifeCoin() { Buy(0); }
  void FiveLifeCoins() { Buy(1); }
  void TenLifeCOins() { Buy(2); }
  void TwentyLifeCoin() { Buy(3); }
  void CancelButton() { dialog_.Hide(); }

  ui::Label* LCShow;
  int lastLifeCoinsCount = -1;

 private:
  void Buy(int pack);
  ui::Screen& dialog_;
  Managers& m_;
};

// One course in progress, with what finishing it now costs.
class EducationPad : public ui::Behaviour {
 public:
  EducationPad(ui::Widget& row, Managers& m);
  void Update() override;
  // The row gets its course: the cost is the one for the months left now.
  void Bind(int courseId);
  void CompleteNow();

  int educationID = -1;
  int Cost = 0;
  ui::Label* TitleTxt;
  ui::Label* CostTxt;
  ui::Button* CompleteNowButton;
  int lastEducationId = -1;

 private:
  Managers& m_;
};

// Finishing a course early: a row per course in progress, in the order they were taken.
class BuyEducationMenu : public ui::Behaviour {
 public:
  BuyEducationMenu(ui::Screen& dialog, Managers& m);
  void OnShow() override;
  void Update() override;
  void CancelButton() { dialog_.Hide(); }

  ui::Label* LCShow;
  ui::List* SpawnLocation;
  ui::Label* NoCourse;
  int lastActiveEducationCount = -1;
  int lastLifeCoinsCount = -1;

 private:
  ui::Screen& dialog_;
  Managers& m_;
};

}  // namespace orv
