/*
 * Plays blackjack at the casino table of a headless game and checks when cards arrive, which
 * buttons answer, what is shown and what happens to the balance. The cards are rigged through the
 * game's random queue, which is used up in order, so RigDeal has to come before Play. Seconds then
 * moves the game on to the moment a test looks at. The later tests turn to the data behind the
 * table: where the stake list comes from, how a faulty casino file is reported, and which card the
 * deck gives for an unknown suit or rank.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "casino/BlackJack.h"
#include "game/Managers.h"
#include "support/DataFiles.h"
#include "support/TestGame.h"

namespace orv {
namespace {

using testing::TestGame;

// A game at the table with the calendar stopped (no other draw takes a rigged value).
struct TableGame : TestGame {
  TableGame() {
    // The pause comes before the first frame, so the calendar has no chance to draw. The tests
    // then count from a balance of 1000.
    m().timeCode.isPaused = true;
    m().finance.BankBalance = 1000.0f;
    m().buttonMap.ActivatePanel(Panel::Casino);
    Frames(1);
  }
  BlackJack& table() { return *m().blackJack; }
  // Rigs the four opening cards: player, dealer, player, dealer (suit draw, rank index).
  void RigDeal(const std::vector<std::pair<int, int>>& cards) {
    // Each card uses two queued values, the suit first and then the rank, so swapping the pushes
    // would shift every card after it.
    for (auto [suit, rank] : cards) {
      random.Push(suit);
      random.Push(rank);
    }
  }
  // Picks the stake at index `i` of the list and presses Play.
  void Play(int stakeIndex) {
    // Each press moves one step on from the current stake, so the index is right only while the
    // first stake is selected, as it is when the table opens.
    for (int i = 0; i < stakeIndex; ++i) ASSERT_TRUE(Click("BlackJack/plus"));
    ASSERT_TRUE(Click("BlackJack/Play"));
  }
  bool Enabled(const std::string& button) {
    return ui().FindAs<ui::Button>("BlackJack/" + button)->enabled;
  }
  // The cards come back in the order they were dealt. A child that is not a playing card would
  // show up as a null pointer.
  std::vector<ui::PlayingCard*> Cards(const std::string& holder) {
    std::vector<ui::PlayingCard*> out;
    for (ui::Widget* w : ui().Find("BlackJack/" + holder)->Children())
      out.push_back(dynamic_cast<ui::PlayingCard*>(w));
    return out;
  }
};

TEST(BlackJackTable, CardsComeAtTheirTimesAndThePlayerMovesAfter) {
  TableGame t;
  // Player 10 + 7, dealer 9 + 8: no natural.
  t.RigDeal({{0, 10}, {25, 9}, {0, 7}, {25, 8}});
  t.Play(2);  // $100
  // The stake leaves the balance as soon as Play is pressed, before any card lies on the table.
  EXPECT_EQ(t.m().finance.BankBalance, 900.0f);
  EXPECT_FALSE(t.Enabled("Play"));
  EXPECT_FALSE(t.Enabled("plus"));
  EXPECT_FALSE(t.Enabled("Hit"));
  // The first card falls between 0.25 and 0.35 seconds, and one more is expected every 0.3
  // seconds, to the player and the dealer in turn. Hit stays disabled even at 1.25, when all four
  // cards lie there.
  const struct {
    double at;  // seconds after Play
    std::size_t player, dealer;
  } steps[] = {{0.25, 0, 0}, {0.35, 1, 0}, {0.65, 1, 1}, {0.95, 2, 1}, {1.25, 2, 2}};
  double now = 0.0;
  for (const auto& s : steps) {
    // Seconds moves on by a span, while the table lists times since Play, so the difference is
    // passed: from 0.25 to 0.35 is 0.1.
    t.Seconds(s.at - now);
    now = s.at;
    EXPECT_EQ(t.Cards("CardHolderPlayer").size(), s.player) << s.at;
    EXPECT_EQ(t.Cards("CardHolderCom").size(), s.dealer) << s.at;
    EXPECT_FALSE(t.Enabled("Hit")) << s.at;
  }
  // Both of the dealer's cards lie face up, and its total is shown, before the player moves.
  const struct {
    std::size_t card;
    const char* rank;
    const char* sprite;
  } dealt[] = {{0, "9", "card/spade/9"}, {1, "8", "card/spade/8"}};
  for (const auto& d : dealt) {
    ui::PlayingCard* card = t.Cards("CardHolderCom")[d.card];
    EXPECT_FALSE(card->faceDown) << d.card;
    EXPECT_EQ(card->rank, d.rank);
    EXPECT_EQ(card->suit, ui::Suit::Spade);
    EXPECT_EQ(card->sprite, d.sprite);
  }
  EXPECT_TRUE(t.ui().Find("BlackJack/comPoints")->IsShown());
  EXPECT_EQ(t.Label("BlackJack/comPoints"), "Points : 17");
  t.Seconds(1.7 - now);
  EXPECT_TRUE(t.Enabled("Hit"));
  EXPECT_TRUE(t.Enabled("Stands"));
  EXPECT_TRUE(t.ui().Find("BlackJack/TurnTextObject")->IsShown());
  EXPECT_EQ(t.Label("BlackJack/userPoints"), "Points : 17");
  EXPECT_EQ(t.Label("BlackJack/comPoints"), "Points : 17");

  // Standing on 17 against 17: the dealer stands and the stake comes back.
  ASSERT_TRUE(t.Click("BlackJack/Stands"));
  EXPECT_FALSE(t.Enabled("Hit"));
  t.Seconds(0.4);
  EXPECT_EQ(t.Info(), std::optional<std::string>("Draw"));
  // The draw gives the stake of 100 back to the 900 left after Play.
  EXPECT_EQ(t.m().finance.BankBalance, 1000.0f);
  EXPECT_FALSE(t.Cards("CardHolderCom")[1]->faceDown);
  EXPECT_EQ(t.Cards("CardHolderCom")[1]->sprite, "card/spade/8");
  EXPECT_TRUE(t.ui().Find("BlackJack/comPoints")->IsShown());
  EXPECT_TRUE(t.Enabled("Play"));
  EXPECT_FALSE(t.Enabled("Stands"));
}

TEST(BlackJackTable, ANaturalPaysAtTheTurnAndLeavesNoMove) {
  TableGame t;
  // An ace and a rank of 11, a face card worth 10, make 21 for the player against the dealer's 17.
  t.RigDeal({{0, 1}, {25, 9}, {0, 11}, {25, 8}});
  t.Play(2);
  t.Seconds(1.5);
  // At 1.5 seconds all four cards are dealt, but nothing is paid or announced until the player's
  // turn would begin, shortly before 1.7.
  EXPECT_EQ(t.m().finance.BankBalance, 900.0f);
  EXPECT_EQ(t.Info(), std::nullopt);
  t.Seconds(0.2);
  EXPECT_EQ(t.Info(), std::optional<std::string>("You Got BlackJack"));
  // The 900 left after the stake gets back the 100 and wins one and a half times as much: 900 +
  // 100 + 150 = 1150.
  EXPECT_EQ(t.m().finance.BankBalance, 1150.0f);
  EXPECT_FALSE(t.Enabled("Hit"));
  EXPECT_FALSE(t.Enabled("Stands"));
  EXPECT_TRUE(t.Enabled("Play"));
}

TEST(BlackJackTable, TheDealerDrawsHalfASecondApartAndThePlayerWaits) {
  TableGame t;
  // Player 10 + 8 against the dealer's 9 + 8; the dealer draws a 2.
  t.RigDeal({{0, 10}, {25, 9}, {0, 8}, {25, 8}, {50, 2}});
  t.Play(2);
  t.Seconds(1.7);
  ASSERT_TRUE(t.Click("BlackJack/Stands"));
  t.Seconds(0.35);
  EXPECT_EQ(t.Cards("CardHolderCom").size(), 3u);
  EXPECT_EQ(t.table().game.totalComPoints, 19);
  // 19 leads 18: the dealer stands and wins; no move is left to the player meanwhile.
  EXPECT_FALSE(t.Enabled("Hit"));
  EXPECT_FALSE(t.Click("BlackJack/Hit"));
  // The win is settled in a later step than the draw, so the result is read after another half
  // second. The balance stays at 900 because the stake was already taken.
  t.Seconds(0.5);
  EXPECT_EQ(t.Info(), std::optional<std::string>("You Loss"));
  EXPECT_EQ(t.Cards("CardHolderCom").size(), 3u);
  EXPECT_EQ(t.m().finance.BankBalance, 900.0f);
}

TEST(BlackJackTable, LeavingInAGameGivesUpTheStake) {
  TableGame t;
  // The dealer would bust on its next card; the player leaves before standing is settled.
  t.RigDeal({{0, 10}, {25, 9}, {0, 8}, {25, 6}, {50, 10}});
  t.Play(2);
  t.Seconds(1.7);
  ASSERT_TRUE(t.Click("BlackJack/Stands"));
  t.m().buttonMap.ActivatePanel(Panel::MoneyHub);
  // Far longer than the dealer needs for a draw, so any step left running would have shown itself
  // by now.
  t.Seconds(3.0);
  EXPECT_EQ(t.Info(), std::nullopt);
  EXPECT_EQ(t.m().finance.BankBalance, 900.0f);
  EXPECT_EQ(t.Cards("CardHolderCom").size(), 2u) << "the dealer played on without the player";
  // The suit and the rank of the fifth card are still queued, which proves that no card was drawn
  // after the player left.
  EXPECT_EQ(t.random.Queued(), 2u);
  // Back at the table: a new game can start at once, from the first stake.
  t.m().buttonMap.ActivatePanel(Panel::Casino);
  t.Frames(1);
  EXPECT_EQ(t.Label("BlackJack/BetValue"), "$000");
  EXPECT_TRUE(t.Enabled("Play"));
  EXPECT_FALSE(t.Enabled("Hit"));
  ASSERT_TRUE(t.Click("BlackJack/Play"));
  // The first stake is 0, so Play can be pressed but refuses to start a game without a stake.
  EXPECT_EQ(t.Info(), std::optional<std::string>("You Need Money To Play"));
}

TEST(BlackJackTable, TheStakeListComesFromTheDataOrTheTable) {
  // The data's own list.
  TableGame shipped;
  EXPECT_EQ(shipped.table().eligableBetAmounts.size(), 13u);
  // The list is a ring: minus from the first stake leads to the last, and plus from there back to
  // the first.
  ASSERT_TRUE(shipped.Click("BlackJack/minus"));
  EXPECT_EQ(shipped.table().selectedBetAmount, 10000000.0f);
  EXPECT_EQ(shipped.Label("BlackJack/BetValue"), "$10.00M");
  ASSERT_TRUE(shipped.Click("BlackJack/plus"));
  EXPECT_EQ(shipped.Label("BlackJack/BetValue"), "$000");
  ASSERT_TRUE(shipped.Click("BlackJack/plus"));
  ASSERT_TRUE(shipped.Click("BlackJack/plus"));
  ASSERT_TRUE(shipped.Click("BlackJack/Reset"));
  EXPECT_EQ(shipped.table().ElementOfEligableAmounts, 0);

  // A file without a list: the table's own.
  const auto none = testing::Parse(
      testing::Edited("casino.json", [](nlohmann::json& j) { j.erase("eligableBetAmounts"); }));
  ASSERT_TRUE(none.data) << none.error;
  // The loaded data stays empty. It is the table that puts its own list in place when the game is
  // made.
  EXPECT_TRUE(none.data->casino.eligableBetAmounts.empty());
  TestGame fallback(*none.data);
  EXPECT_EQ(fallback.m().blackJack->eligableBetAmounts, DefaultBetAmounts());

  // A list of the designer's.
  const auto two = testing::Parse(testing::Edited("casino.json", [](nlohmann::json& j) {
    j["eligableBetAmounts"] = {25, 75};
  }));
  ASSERT_TRUE(two.data) << two.error;
  TestGame own(*two.data);
  own.m().buttonMap.ActivatePanel(Panel::Casino);
  // Opening the panel selects the first amount of the designer's list, so a single minus wraps to
  // the other one.
  EXPECT_EQ(own.m().blackJack->selectedBetAmount, 25.0f);
  ASSERT_TRUE(own.Click("BlackJack/minus"));
  EXPECT_EQ(own.m().blackJack->selectedBetAmount, 75.0f);
}

TEST(BlackJackTable, ABadCasinoFileIsRefusedByName) {
  struct Case {
    std::function<void(nlohmann::json&)> edit;
    std::string says;
  };
  // Each edit spoils one thing in a file that is otherwise sound. A bad element is named with its
  // index, while a missing face is blamed on the whole list, since no single entry is at fault.
  const Case cases[] = {
      {[](nlohmann::json& j) {
         j["eligableBetAmounts"] = {50, -1};
       },
       "data/casino.json: field eligableBetAmounts[1]"},
      {[](nlohmann::json& j) { j["eligableBetAmounts"] = {"a lot"}; },
       "data/casino.json: field eligableBetAmounts[0]"},
      {[](nlohmann::json& j) { j["CardFaces"].erase(0); }, "data/casino.json: field CardFaces"},
      {[](nlohmann::json& j) { j["CardFaces"][3] = ""; }, "data/casino.json: field CardFaces[3]"},
  };
  for (const Case& c : cases) {
    const auto loaded = testing::Parse(testing::Edited("casino.json", c.edit));
    EXPECT_FALSE(loaded.data);
    // Looks for the file and field within the message, so the rest of its wording may change
    // freely.
    EXPECT_NE(loaded.error.find(c.says), std::string::npos) << loaded.error;
  }
}

TEST(BlackJackTable, TheDeckFallsBackToTheHeartAce) {
  const CardDeck deck(CasinoSettings{}.CardFaces);
  EXPECT_EQ(deck.GetCard(CardType::Club, 12).sprite, "card/club/Q");
  EXPECT_EQ(deck.GetCard(CardType::Diamond, 1).rank, "A");
  // Ranks 13 and -1 both give the ace of hearts, whatever suit was asked for. Without a suit, a
  // known rank is kept and just the suit becomes hearts.
  EXPECT_EQ(deck.GetCard(CardType::Spade, 13).sprite, "card/heart/A");
  EXPECT_EQ(deck.GetCard(CardType::Club, -1).sprite, "card/heart/A");
  EXPECT_EQ(deck.GetCard(CardType::None, 4).sprite, "card/heart/4");
}

}  // namespace
}  // namespace orv
