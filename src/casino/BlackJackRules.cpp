/*
 * Plays one card game as plain functions over a BlackJackGame, which holds all its state, and a
 * CasinoDesk, through which money and messages pass. A stake is bought in, the table is cleared,
 * cards are dealt with the hand summed after each one, and the checks settle the result. GameOver
 * ties these steps together: the settling functions return at once when it is set, so one game is
 * not paid twice. The stake leaves the bank at the buy-in, so a payout includes it and a loss
 * needs no deduction.
 */
#include "casino/BlackJackRules.h"

#include "engine/random/Random.h"
#include "game/Managers.h"

namespace orv {

const std::vector<float>& DefaultBetAmounts() {
  static const std::vector<float> kAmounts = {
      0.0f,     50.0f,      100.0f,     500.0f,     1000.0f,    5000.0f,    10000.0f,
      50000.0f, 1000000.0f, 5000000.0f, 1000000.0f, 5000000.0f, 10000000.0f};
  return kAmounts;
}

CasinoDesk CasinoDeskOf(Managers& m) {
  // The desk refers to the live balance and its lambdas hold m by reference, so m must outlive the
  // desk.
  return CasinoDesk{m.finance.BankBalance,
                    [&m](float amount) { m.finance.DeductThisAmount(amount); },
                    [&m](float amount) { m.finance.AddThisAmount(amount); }, m.dialogs};
}

int CardValue(int CardNumber) {
  if (CardNumber == 1) return 11;
  if (CardNumber >= 2 && CardNumber <= 10) return CardNumber;
  return 10;
}

int HandTotal(std::vector<int>& values) {
  int total = 0;
  for (int v : values) total += v;
  if (total <= 21) return total;
  for (int& v : values) {
    if (v == 11) v = 1;
  }
  // For example 11, 5 and 9 make 25, so the ace becomes 1 and the total is 15.
  total = 0;
  for (int v : values) total += v;
  return total;
}

int NextStakeIndex(int index, std::size_t count) {
  if (count == 0) return 0;
  const int last = static_cast<int>(count) - 1;
  // With 13 stakes, 11 goes to 12 and 12 to 0; an index outside the list also restarts at 0.
  return index >= last || index < 0 ? 0 : index + 1;
}

int PreviousStakeIndex(int index, std::size_t count) {
  if (count == 0) return 0;
  const int last = static_cast<int>(count) - 1;
  return index <= 0 || index > last ? last : index - 1;
}

Verdict CheckAndBuyTokens(CasinoDesk& d, BlackJackGame& g, float stake) {
  if (stake <= 0.0f) return Verdict::No("You Need Money To Play");
  if (stake > d.balance) return Verdict::No("Insufficient Bank Balance");
  g.FixedBetAmount = stake;
  d.deduct(stake);
  return Verdict::Yes();
}

void GameSetup(BlackJackGame& g) {
  // FixedBetAmount is not cleared here, so a stake bought before the setup survives it.
  g.GameOver = false;
  g.UsedCardType.fill(CardType::None);
  g.UsedCardNumber.fill(-1);
  g.CurrentCardNumber = 0;
  g.playerPoints.clear();
  g.ComPoints.clear();
  g.totalPlayerPoints = 0;
  g.totalComPoints = 0;
  g.Type = CardType::None;
  g.CardNumber = -1;
}

namespace {
bool OnTable(const BlackJackGame& g, CardType type, int number) {
  for (int i = 0; i < g.CurrentCardNumber; ++i) {
    const auto at = static_cast<std::size_t>(i);
    if (g.UsedCardType[at] == type && g.UsedCardNumber[at] == number) return true;
  }
  return false;
}

CardType SuitOf(int r) {
  if (r < 25) return CardType::Heart;
  if (r < 50) return CardType::Spade;
  if (r < 75) return CardType::Diamond;
  return CardType::Club;
}
}  // namespace

bool NextCard(BlackJackGame& g, Random& random, bool itsPlayer) {
  // The limit also keeps the array index below in range and leaves the redraw loop undealt cards
  // to find.
  if (g.GameOver || g.CurrentCardNumber >= kTableCards) return false;
  do {
    g.Type = SuitOf(random.Int(0, 100));
    g.CardNumber = random.Int(0, kDrawnRanks);
  } while (OnTable(g, g.Type, g.CardNumber));
  const auto at = static_cast<std::size_t>(g.CurrentCardNumber);
  g.UsedCardType[at] = g.Type;
  g.UsedCardNumber[at] = g.CardNumber;
  ++g.CurrentCardNumber;
  if (itsPlayer) {
    g.playerPoints.push_back(CardValue(g.CardNumber));
    g.totalPlayerPoints = HandTotal(g.playerPoints);
  } else {
    g.ComPoints.push_back(CardValue(g.CardNumber));
    g.totalComPoints = HandTotal(g.ComPoints);
  }
  return true;
}

void BlackJackCheck(BlackJackGame& g, CasinoDesk& d) {
  // A game already settled (or given up) is never paid again.
  if (g.GameOver || g.CurrentCardNumber > 4) return;
  if (g.totalPlayerPoints == 21) {
    d.sink.ShowLowInfoBox("You Got BlackJack");
    d.add(2.5f * g.FixedBetAmount);
    g.GameOver = true;
  }
  // Tested even after the player's 21: with a stake of 100 and 21 on both sides, the player still
  // gets 250.
  if (g.totalComPoints == 21) {
    d.sink.ShowLowInfoBox("Dealer's Got BlackJack");
    g.GameOver = true;
  }
}

void BustChecker(BlackJackGame& g, CasinoDesk& d) {
  if (g.GameOver) return;
  if (g.totalPlayerPoints > 21) {
    d.sink.ShowLowInfoBox("You Busted");
    g.GameOver = true;
  } else if (g.totalComPoints > 21) {
    d.sink.ShowLowInfoBox("Dealer Busted");
    d.add(2.0f * g.FixedBetAmount);
    g.GameOver = true;
  }
}

bool DealerDraws(const BlackJackGame& g) {
  const int com = g.totalComPoints;
  const int player = g.totalPlayerPoints;
  if (com > 17) return false;
  // On 17 against 18 the dealer draws; on 16 against 16 the dealer stands.
  return (player >= com && player != com) || (player == com && com <= 10);
}

void WinCheck(BlackJackGame& g, CasinoDesk& d) {
  if (g.GameOver) return;
  const int com = g.totalComPoints;
  const int player = g.totalPlayerPoints;
  if (player == com) {
    d.sink.ShowLowInfoBox("Draw");
    d.add(g.FixedBetAmount);
  } else if (player > com && player <= 21) {
    d.sink.ShowLowInfoBox("You Wins");
    d.add(2.0f * g.FixedBetAmount);
  } else if (com > player && com <= 21) {
    d.sink.ShowLowInfoBox("You Loss");
  } else {
    // Reached when the higher hand is above 21; the game stays open, since BustChecker settles
    // that case.
    return;
  }
  g.GameOver = true;
}

}  // namespace orv
