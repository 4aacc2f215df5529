/*
 * Checks the blackjack rules on their own, with no screen or clock. A test opens a table with a
 * bank balance, buys in for a stake, and has cards dealt from a queue of rigged draws; it then
 * calls one rule and compares the balance, the messages and the game's state. The stake leaves the
 * bank at the buy-in, so a bank of 1000 with a stake of 100 stands at 900 before any payout.
 * Buying in comes first, then the setup, then the cards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "casino/BlackJackRules.h"
#include "engine/random/Random.h"

namespace orv {
namespace {

// Rigged draws for one card: the suit's draw (0 heart, 25 spade, 50 diamond, 75 club) and
// the rank index.
struct Deal {
  int suit;
  // Index 0 is the king and 1 the ace; the ranks from 2 up stand for themselves.
  int rank;
};

// The suit goes in before the rank because a card takes its two draws in that order. Swapped, a
// rank would be read as a suit draw.
void Rig(ScriptedRandom& random, const std::vector<Deal>& deals) {
  for (const Deal& d : deals) {
    random.Push(d.suit);
    random.Push(d.rank);
  }
}

// A table with a bank, a recorded info box and the game in play.
struct Table {
  explicit Table(float bank = 1000.0f) : balance(bank) {}
  float balance;
  RecordedMessages messages;
  // The desk's initialiser uses the balance and the messages, so both must stay declared above it:
  // members are initialised in order of declaration. The two callbacks hold this table's address,
  // so a table must not be copied or moved.
  CasinoDesk desk{balance,
                  [this](float a) {
                    // A charge above the balance changes nothing, so the balance can't go below
                    // zero here.
                    if (a <= balance) balance -= a;
                  },
                  [this](float a) { balance += a; }, messages};
  BlackJackGame game;
  ScriptedRandom random{7};

  // Buys in for `stake` and deals the hands given, player's cards first in each pair as the
  // table deals them.
  void Start(float stake, const std::vector<Deal>& player, const std::vector<Deal>& dealer) {
    // A failed ASSERT leaves only this function, not the test that called it, and it needs a
    // function returning void.
    ASSERT_TRUE(CheckAndBuyTokens(desk, game, stake).ok);
    GameSetup(game);
    // Runs to the longer hand, and the shorter one simply drops out. With three player cards and
    // two for the dealer, the order is player, dealer, player, dealer, player.
    for (std::size_t i = 0; i < std::max(player.size(), dealer.size()); ++i) {
      if (i < player.size()) {
        Rig(random, {player[i]});
        ASSERT_TRUE(NextCard(game, random, true));
      }
      if (i < dealer.size()) {
        Rig(random, {dealer[i]});
        ASSERT_TRUE(NextCard(game, random, false));
      }
    }
    ASSERT_TRUE(random.TakeErrors().empty());
  }
};

TEST(BlackJackRules, CardValuesByRankIndex) {
  // The ace starts at 11; the king at index 0 and the ranks 10 and 11 all count 10.
  const int expected[] = {10, 11, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10};
  for (int rank = 0; rank < kDrawnRanks; ++rank) EXPECT_EQ(CardValue(rank), expected[rank]) << rank;
}

// HandTotal also rewrites the hand: once the sum passes 21, each 11 in it becomes 1 together, not
// one at a time. Two aces make 22 and so drop to 2, not 12. A hand without an ace, such as 10, 9
// and 5, just stays at 24.
TEST(BlackJackRules, HandTotalsCountEveryAceOneOnceTheHandPasses21) {
  struct Case {
    std::vector<int> values;
    int total;
    std::vector<int> after;  // the hand's values from then on
  };
  const Case cases[] = {
      {{11, 11}, 2, {1, 1}},
      {{11, 10}, 21, {11, 10}},
      {{11, 5, 10}, 16, {1, 5, 10}},
      {{10, 5, 11}, 16, {10, 5, 1}},
      // An ace already counted 1 stays so; a new ace is 11 until the hand passes 21 again.
      {{1, 5, 10, 11}, 17, {1, 5, 10, 1}},
      {{1, 5, 11}, 17, {1, 5, 11}},
      {{10, 9, 5}, 24, {10, 9, 5}},
  };
  for (const Case& c : cases) {
    // Works on a copy, since the call changes its argument and the failure message needs the
    // original hand.
    std::vector<int> values = c.values;
    EXPECT_EQ(HandTotal(values), c.total) << ::testing::PrintToString(c.values);
    EXPECT_EQ(values, c.after) << ::testing::PrintToString(c.values);
  }
}

TEST(BlackJackRules, StakesWrapAtBothEnds) {
  const std::size_t n = DefaultBetAmounts().size();
  ASSERT_EQ(n, 13u);
  EXPECT_EQ(DefaultBetAmounts().front(), 0.0f);
  EXPECT_EQ(DefaultBetAmounts().back(), 10000000.0f);
  EXPECT_EQ(PreviousStakeIndex(0, n), 12);
  EXPECT_EQ(NextStakeIndex(12, n), 0);
  EXPECT_EQ(NextStakeIndex(3, n), 4);
  EXPECT_EQ(PreviousStakeIndex(3, n), 2);
}

// The stake is tested against zero before it is tested against the bank, and a stake equal to the
// whole balance is accepted. A refusal must leave both the balance and the recorded bet as they
// were.
TEST(BlackJackRules, BuyingInNeedsAStakeTheBankCovers) {
  struct Case {
    float stake;
    float bank;
    bool ok;
    const char* text;
  };
  const Case cases[] = {
      {0.0f, 1000.0f, false, "You Need Money To Play"},
      {-50.0f, 1000.0f, false, "You Need Money To Play"},
      {1000.01f, 1000.0f, false, "Insufficient Bank Balance"},
      {1000.0f, 1000.0f, true, nullptr},
      {50.0f, 1000.0f, true, nullptr},
  };
  for (const Case& c : cases) {
    Table t(c.bank);
    const Verdict v = CheckAndBuyTokens(t.desk, t.game, c.stake);
    EXPECT_EQ(v.ok, c.ok) << c.stake;
    if (c.text) {
      EXPECT_EQ(v.text, std::optional<std::string>(c.text));
      EXPECT_EQ(t.balance, c.bank);
      EXPECT_EQ(t.game.FixedBetAmount, 0.0f);
    } else {
      EXPECT_EQ(t.balance, c.bank - c.stake);
      EXPECT_EQ(t.game.FixedBetAmount, c.stake);
    }
  }
}

TEST(BlackJackRules, ACardAlreadyOnTheTableIsDrawnAgain) {
  Table t;
  t.Start(100.0f, {{0, 1}}, {});
  // The heart ace again, then the heart ace once more, then the club king.
  Rig(t.random, {{10, 1}, {24, 1}, {80, 0}});
  // Draws 10 and 24 both fall in the heart range, so the first two pairs are the ace already dealt
  // and are thrown away; 80 gives the club king. The discarded cards don't count towards the cards
  // on the table, and all six queued values are used.
  ASSERT_TRUE(NextCard(t.game, t.random, false));
  EXPECT_EQ(t.game.Type, CardType::Club);
  EXPECT_EQ(t.game.CardNumber, 0);
  EXPECT_EQ(t.game.CurrentCardNumber, 2);
  EXPECT_EQ(t.game.ComPoints, std::vector<int>({10}));
  EXPECT_EQ(t.random.Queued(), 0u);
}

TEST(BlackJackRules, NoCardForAGameOverOrAFullTable) {
  Table t;
  t.Start(100.0f, {}, {});
  // Twenty different cards go out; the twenty-first does not, and no draw is made for it.
  for (int i = 0; i < kTableCards; ++i) {
    // Four suits for each rank, so no card repeats and none needs a second draw: i = 7 gives suit
    // draw 75 and rank 1, the club ace.
    Rig(t.random, {{25 * (i % 4), i / 4}});
    ASSERT_TRUE(NextCard(t.game, t.random, i % 2 == 0)) << i;
  }
  // This card isn't on the table yet, so the refusal comes from the full table and not from a
  // duplicate. Both values are still queued afterwards.
  Rig(t.random, {{75, 11}});
  EXPECT_FALSE(NextCard(t.game, t.random, true));
  EXPECT_EQ(t.random.Queued(), 2u);
  EXPECT_EQ(t.game.CurrentCardNumber, kTableCards);

  Table over;
  over.Start(100.0f, {}, {});
  over.game.GameOver = true;
  EXPECT_FALSE(NextCard(over.game, over.random, true));
  EXPECT_TRUE(over.game.playerPoints.empty());
}

TEST(BlackJackRules, NaturalsPayTwoAndAHalfStakesOnce) {
  struct Case {
    std::vector<Deal> player, dealer;
    std::vector<std::string> told;
    float bank;  // after the check, from 1000 with a stake of 100
    bool over;
  };
  // From 900 after the stake, a natural pays 250 and gives 1150. When both sides have one, both
  // messages appear and the player is still paid in full. Two aces count 2, not 21, so the game
  // goes on.
  const Case cases[] = {
      {{{0, 1}, {25, 0}}, {{50, 5}, {75, 9}}, {"You Got BlackJack"}, 1150.0f, true},
      {{{0, 5}, {25, 9}}, {{50, 1}, {75, 11}}, {"Dealer's Got BlackJack"}, 900.0f, true},
      {{{0, 1}, {25, 10}},
       {{50, 1}, {75, 11}},
       {"You Got BlackJack", "Dealer's Got BlackJack"},
       1150.0f,
       true},
      {{{0, 1}, {25, 1}}, {{50, 5}, {75, 9}}, {}, 900.0f, false},
  };
  for (const Case& c : cases) {
    Table t;
    t.Start(100.0f, c.player, c.dealer);
    BlackJackCheck(t.game, t.desk);
    EXPECT_EQ(t.messages.infos, c.told);
    EXPECT_EQ(t.balance, c.bank);
    EXPECT_EQ(t.game.GameOver, c.over);
    // Checked again (the stand runs it too), nothing more is paid.
    BlackJackCheck(t.game, t.desk);
    EXPECT_EQ(t.balance, c.bank);
  }
  // Only the first four cards make a natural.
  Table late;
  late.Start(100.0f, {{0, 5}, {25, 3}, {50, 3}}, {{75, 9}, {75, 8}});
  ASSERT_EQ(late.game.totalPlayerPoints, 11);
  // The player's 5, 3 and 3 make 11, and this 10 brings 21, but as the sixth card on the table.
  Rig(late.random, {{0, 10}});
  ASSERT_TRUE(NextCard(late.game, late.random, true));
  ASSERT_EQ(late.game.totalPlayerPoints, 21);
  BlackJackCheck(late.game, late.desk);
  EXPECT_TRUE(late.messages.infos.empty());
  EXPECT_FALSE(late.game.GameOver);
}

TEST(BlackJackRules, BustsEndTheGame) {
  Table player;
  // 10, 8 and 5 make 23. The stake was already taken, so losing it needs no further charge.
  player.Start(100.0f, {{0, 10}, {25, 8}, {50, 5}}, {{75, 9}, {75, 8}});
  BustChecker(player.game, player.desk);
  EXPECT_EQ(player.messages.infos, std::vector<std::string>({"You Busted"}));
  EXPECT_EQ(player.balance, 900.0f);
  EXPECT_TRUE(player.game.GameOver);

  Table dealer;
  // The dealer's 9, 6 and 8 make 23, and the player gets two stakes: 900 plus 200.
  dealer.Start(100.0f, {{0, 10}, {25, 8}}, {{75, 9}, {75, 6}, {50, 8}});
  BustChecker(dealer.game, dealer.desk);
  EXPECT_EQ(dealer.messages.infos, std::vector<std::string>({"Dealer Busted"}));
  EXPECT_EQ(dealer.balance, 1100.0f);
  EXPECT_TRUE(dealer.game.GameOver);
  // The settlement after a bust pays nothing more.
  WinCheck(dealer.game, dealer.desk);
  EXPECT_EQ(dealer.balance, 1100.0f);
  EXPECT_EQ(dealer.messages.infos.size(), 1u);
}

TEST(BlackJackRules, TheDealersRule) {
  struct Case {
    int dealer, player;
    bool draws;
  };
  // The dealer draws when behind on 17 or less, but stands on 18 even against 20. When level, it
  // draws on 9 and 10 and stands from 11 up, and when ahead it stands even on 5.
  const Case cases[] = {
      {17, 17, false}, {17, 18, true},  {12, 12, false}, {9, 9, true},   {10, 10, true},
      {11, 11, false}, {16, 15, false}, {18, 20, false}, {17, 21, true}, {5, 4, false},
  };
  for (const Case& c : cases) {
    BlackJackGame g;
    g.totalComPoints = c.dealer;
    g.totalPlayerPoints = c.player;
    EXPECT_EQ(DealerDraws(g), c.draws) << c.dealer << " against " << c.player;
  }
}

TEST(BlackJackRules, TheSettlement) {
  struct Case {
    int player, dealer;
    const char* told;
    float paid;  // of a stake of 100
  };
  const Case cases[] = {
      {17, 17, "Draw", 100.0f},
      {20, 18, "You Wins", 200.0f},
      {18, 20, "You Loss", 0.0f},
  };
  for (const Case& c : cases) {
    Table t;
    // No cards are dealt: the settlement goes by the two totals, which are set by hand below. What
    // is paid includes the stake, so a win of 200 is a gain of 100.
    t.Start(100.0f, {}, {});
    t.game.totalPlayerPoints = c.player;
    t.game.totalComPoints = c.dealer;
    WinCheck(t.game, t.desk);
    EXPECT_EQ(t.messages.infos, std::vector<std::string>({c.told}));
    EXPECT_EQ(t.balance, 900.0f + c.paid);
    EXPECT_TRUE(t.game.GameOver);
  }
}

}  // namespace
}  // namespace orv
