#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

#include "casino/CardDeck.h"
#include "ui/MessageSink.h"

namespace orv {

struct Managers;
class Random;

// Cards one game may put on the table: fewer than half of the 48 that can be drawn, so a
// game never runs out.
inline constexpr int kTableCards = 20;
// Rank index 12 is in the deck's pictures but never dealt.
inline constexpr int kDrawnRanks = 12;

// The stakes the table offers when the design data gives none (the large ones twice).
const std::vector<float>& DefaultBetAmounts();

// One game at the table, from its stake to its settlement. Nothing of it is saved.
struct BlackJackGame {
  float FixedBetAmount = 0.0f;  // taken from the bank when the game began
  std::vector<int> playerPoints;
  std::vector<int> ComPoints;
  int totalPlayerPoints = 0;
  int totalComPoints = 0;
  CardType Type = CardType::None;  // the card just drawn
  int CardNumber = -1;
  std::array<CardType, kTableCards> UsedCardType{};
  std::array<int, kTableCards> UsedCardNumber{};
  int CurrentCardNumber = 0;
  bool GameOver = true;  // nothing is in play until a stake is bought in
};

// What the table needs of the rest of the game: the bank and the player's info box.
struct CasinoDesk {
  const float& balance;
  std::function<void(float)> deduct;  // the ledger's DeductThisAmount (it saves)
  std::function<void(float)> add;     // the ledger's AddThisAmount (it saves)
  MessageSink& sink;
};

// The desk of the game in play.
CasinoDesk CasinoDeskOf(Managers& m);

// What a rank index is worth: 1 is an ace (11), 2..10 their number, 0 and 11 ten.
int CardValue(int CardNumber);
// The hand's total. Once it would pass 21, every ace of the hand still worth 11 counts 1
// from then on (the hand's values are changed), and the total is summed again.
int HandTotal(std::vector<int>& values);

// The next and previous stake of a list of `count`, wrapping at both ends.
int NextStakeIndex(int index, std::size_t count);
int PreviousStakeIndex(int index, std::size_t count);

// Buying in: refuses a stake of 0 or less and one above the balance; otherwise takes the
// stake from the bank and fixes it for the game.
Verdict CheckAndBuyTokens(CasinoDesk& d, BlackJackGame& g, float stake);
// Clears the table for a new game: no cards, empty hands, the game in play.
void GameSetup(BlackJackGame& g);
// Deals one card to the player or the dealer, drawing again any card already on the table
// this game; a game that is over, or a table holding kTableCards, deals nothing.
bool NextCard(BlackJackGame& g, Random& random, bool itsPlayer);
// The natural check, while at most four cards are out: the player's 21 pays 2.5 times the
// stake, the dealer's 21 ends the game too (both are told when both have it).
void BlackJackCheck(BlackJackGame& g, CasinoDesk& d);
// A hand above 21 ends the game: the player's loses the stake, the dealer's pays twice it.
void BustChecker(BlackJackGame& g, CasinoDesk& d);
// The dealer draws on 17 or less while behind, or on a tie of 10 or less.
bool DealerDraws(const BlackJackGame& g);
// Settles a game the dealer stood in: a draw returns the stake, a win pays twice it.
void WinCheck(BlackJackGame& g, CasinoDesk& d);

}  // namespace orv
