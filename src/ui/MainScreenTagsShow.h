#pragma once

#include "engine/ui/Widget.h"

namespace orv {

class Player;
class FinanceManager;

// The money and condition badges of the main screen.
class MainScreenTagsShow : public ui::Behaviour {
 public:
  // Builds the badges inside `row`.
  MainScreenTagsShow(ui::Widget& row, Player& player, FinanceManager& financeManager);

  void OnShow() override;
  void Update() override;

  ui::Image* Billionaire;
  ui::Image* Millionaire;
  ui::Image* Broke;
  ui::Image* Obesity;
  ui::Image* Depression;
  ui::Image* HomeLess;
  ui::Image* FoodLess;
  ui::Image* Viral;
  ui::Image* Bacterial;
  ui::Image* Fever;
  ui::Image* RoomLess;
  Player& player;
  FinanceManager& financeManager;
  float lastBankBalance;
};

}  // namespace orv
