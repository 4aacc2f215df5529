#pragma once

#include <string>
#include <vector>

#include "engine/ui/Widget.h"
#include "ui/QuickGuide.h"

namespace orv {

struct Managers;
class CrimeManager;
class TimeCode;
class Registry;

// The heist set-up: the player's bands, the heist bought, the door unlockers and the start.
class HeistSetupPanel : public ui::Behaviour {
 public:
  HeistSetupPanel(ui::Screen& screen, Managers& m);
  void OnShow() override;
  void Update() override;

  void SetUpNewHeist();
  void PlayHeist();
  void LockPickSelectButton(bool increment);
  void BuyLockPicks();
  void HelpButton();

  ui::Widget* HesitPanel = nullptr;  // shown: the white cover while no heist is set up
  ui::Label* SetupNewHeistTxt = nullptr;
  ui::Label* SetupCostTxt = nullptr;
  ui::Label* GuardCountTxt = nullptr;
  ui::Label* MaxLootTxt = nullptr;
  int LockPickToBuy = 1;
  ui::Label* LockPickTxt = nullptr;
  ui::Label* BuyLockPickText = nullptr;
  ui::Label* playerStatTxt = nullptr;
  ui::Button* StartButton = nullptr;
  int lastFitness = -1;
  int LastIQ = -1;
  float LastMaxLoot = -1.0f;
  int LastTotalGuard = -1;
  int lastLockPicks = -1;

 private:
  void SetCover(bool heistSetUp);
  Managers& m_;
};

// The heist help: one page at a time; the calendar waits while it is open.
class HeistHelpPanel : public PagedHelp {
 public:
  HeistHelpPanel(ui::Screen& screen, TimeCode& calendar);

  TimeCode& calendar;
};

// The prison overlay: the years served, read each time it opens.
class CrimeDialog : public ui::Behaviour {
 public:
  CrimeDialog(ui::Screen& screen, const CrimeManager& crime);
  void OnShow() override;

  ui::Label* YearPassText = nullptr;
  const CrimeManager& crimeMan;
};

// The heist set-up panel, its help, the prison overlay and the heist's input blocker.
void BuildCrimeScreens(ui::Root& root, Managers& m);
// The overlays go above the panels and the dialogs; built after them.
void BuildCrimeOverlays(ui::Root& root, Managers& m);
// Each frame: the heist's running state from the heist screen.
void UpdateHeistRunning(Managers& m);

}  // namespace orv
