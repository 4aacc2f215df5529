#pragma once

#include <functional>
#include <string>
#include <vector>

#include "casino/BlackJackRules.h"
#include "engine/clock/Scheduler.h"
#include "engine/ui/Widget.h"

namespace orv {

struct Managers;
class Registry;

// The casino table: a stake from the list, two cards each, the player's hits and stand, the
// dealer's own rule, and the payout. Every card lies face up and both totals are shown, so
// the player decides with the dealer's hand in sight. Deals and the dealer's draws come a few
// real seconds apart, on the frame clock's timers. Leaving the table in a game gives up its
// stake.
class BlackJack : public ui::Behaviour {
 public:
  // Seconds after Play at which the four opening cards come (player, dealer, player,
  // dealer), and the player's turn begins.
  static constexpr double kDeals[4] = {0.3, 0.6, 0.9, 1.2};
  static constexpr double kTurnAfter = 1.6;
  // From the stand to the dealer's first move, and between the dealer's draws.
  static constexpr double kStandDelay = 0.3;
  static constexpr double kDealerDelay = 0.5;

  BlackJack(ui::Screen& s, Managers& m);

  void OnShow() override;
  void OnHide() override;

  void IncreaseBet();
  void DecreaseBet();
  void ResetBet();
  void OnStartGame();
  void UserHitButton();
  void UserStandButton();

  void Register(Registry& r);

  std::vector<float> eligableBetAmounts;
  int ElementOfEligableAmounts = 0;
  float selectedBetAmount = 0.0f;
  BlackJackGame game;
  bool itsPlayercheckbackup = false;
  CardDeck Cards;
  // The cover over the table: solid between games, clear during one.
  ui::Color FadeColor{0, 0, 0, 120};
  ui::Color Transparent{0, 0, 0, 0};
  ui::Color cover = FadeColor;

  ui::Button* Hit = nullptr;
  ui::Button* Stands = nullptr;
  ui::Button* Play = nullptr;
  ui::Button* Reset = nullptr;
  ui::Button* plus = nullptr;
  ui::Button* minus = nullptr;
  ui::Label* BetValue = nullptr;
  ui::Label* comPoints = nullptr;
  ui::Label* userPoints = nullptr;
  ui::Label* TurnTextObject = nullptr;
  ui::Label* TextFade = nullptr;
  ui::Widget* GameFadeScreen = nullptr;
  ui::Widget* CardHolderPlayer = nullptr;
  ui::Widget* CardHolderCom = nullptr;

 private:
  void ShowStake();
  void NextCardTo(bool itsPlayer);
  void WaitTurnIndicator(bool cond);
  void GameBetSwitch();
  void TurnPasstoCom();
  void ComHitbutton();
  void ClearCards();
  void After(double seconds, std::function<void()> step);
  void CancelTimers();

  Managers& m_;
  CasinoDesk desk_;
  std::vector<TimerId> timers_;
  // From the stand to the settlement the player has no move, whatever the table switch.
  bool dealerTurn_ = false;
};

// The table's panel, and its tile on the money hub.
void BuildCasinoScreens(ui::Root& root, Managers& m);

}  // namespace orv
