/*
 * Adds a row of hidden badge images and sets their visibility from the bank balance and the
 * player's flags. The money badges are worked out again only when the balance differs from the
 * last one seen, while the condition badges copy their flags on every update.
 */
#include "ui/MainScreenTagsShow.h"

#include <cmath>

#include "money/FinanceManager.h"
#include "player/Player.h"

namespace orv {

namespace {
ui::Image* Badge(ui::Widget& row, const char* name) {
  // One name gives both strings: "Fever" names the widget and asks for "badge/Fever".
  auto& b = row.Add<ui::Image>(name, std::string("badge/") + name);
  b.Hide();
  return &b;
}
}  // namespace

// Members initialise in the order the header declares them, so that order, not this list, decides
// how the badges are added to the row.
MainScreenTagsShow::MainScreenTagsShow(ui::Widget& row, Player& p, FinanceManager& f)
    : Billionaire(Badge(row, "Billionaire")),
      Millionaire(Badge(row, "Millionaire")),
      Broke(Badge(row, "Broke")),
      Obesity(Badge(row, "Obesity")),
      Depression(Badge(row, "Depression")),
      HomeLess(Badge(row, "HomeLess")),
      FoodLess(Badge(row, "FoodLess")),
      Viral(Badge(row, "Viral")),
      Bacterial(Badge(row, "Bacterial")),
      Fever(Badge(row, "Fever")),
      RoomLess(Badge(row, "RoomLess")),
      player(p),
      financeManager(f),
      lastBankBalance(std::nanf("")) {}

// A value the balance can never equal, so the first frame after showing draws the badges.
void MainScreenTagsShow::OnShow() { lastBankBalance = std::nanf(""); }

void MainScreenTagsShow::Update() {
  const float balance = financeManager.BankBalance;
  if (balance != lastBankBalance) {
    lastBankBalance = balance;
    if (balance > 1000000.0f) {
      const bool billion = balance > 100000000.0f;
      Billionaire->SetVisible(billion);
      Millionaire->SetVisible(!billion);
      Broke->Hide();
    } else {
      // From 100 up to and including 1,000,000 no money badge shows; 99.5 shows Broke.
      Broke->SetVisible(balance < 100.0f);
      Millionaire->Hide();
      Billionaire->Hide();
    }
  }
  RoomLess->SetVisible(player.RoomLess);
  Obesity->SetVisible(player.Obesity);
  Depression->SetVisible(player.depression);
  HomeLess->SetVisible(player.IsHomeLess);
  FoodLess->SetVisible(player.IsFoodless);
  Viral->SetVisible(player.Viral);
  Bacterial->SetVisible(player.Bacterial);
  Fever->SetVisible(player.Fever);
}

}  // namespace orv
