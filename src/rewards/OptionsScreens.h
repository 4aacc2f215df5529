#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace orv {

struct Managers;

// "LIFE-COINS : " and the count, as every life-coin screen heads itself.
std::string LifeCoinsText(int coins);

// The options screen: the two permanent upgrades bought with life coins, and the way to the
// cash packs and to finishing a course.
class OptionsMenu : public ui::Behaviour {
 public:
  OptionsMenu(ui::Screen& screen, Managers& m);
  void OnShow() override;
  void Update() override;

  void BuyStarterCash();
  void BuyMoreIdleTime();
  void BuyInGameMoney();
  void CompleteEducation();
  // Rewrites the views and the two upgrade buttons.
  void Refresh();

  ui::Label* LifeCoinShow;
  ui::Button* StartCashButton;  // its text is the upgrade's label
  ui::Label* StarterCashViewTxt;
  ui::Button* IdleTimeButton;
  ui::Label* IdleTimeViewTxt;
  // Said once, where reminders cannot be shown on this desktop.
  ui::Label* RemindersNote;
  int lastLifeCoins = -1;

 private:
  Managers& m_;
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
