/*
 * Plays one blackjack game at a time as a chain of clock timers over a single BlackJackGame. A
 * press of Play buys the stake, clears the table and books the opening deals; the player's presses
 * then draw cards or hand over to the dealer, whose draws book one another until the game is
 * settled. The money and card rules are functions called from here, and they report an ending
 * through game.GameOver. After each rule that may end the game, GameBetSwitch must run to carry
 * that flag over to the buttons, the cover and the timers.
 */
#include "casino/BlackJack.h"

#include <algorithm>
#include <string>

#include "engine/registry/Registry.h"
#include "game/Managers.h"
#include "money/MoneyFormat.h"

namespace orv {

namespace {
// None has no picture suit and falls to hearts, the same fallback CardDeck::GetCard has for the
// face.
ui::Suit SuitOf(CardType t) {
  switch (t) {
    case CardType::Spade:
      return ui::Suit::Spade;
    case CardType::Diamond:
      return ui::Suit::Diamond;
    case CardType::Club:
      return ui::Suit::Club;
    default:
      return ui::Suit::Heart;
  }
}

std::string PointsText(int total) { return "Points : " + std::to_string(total); }
}  // namespace

BlackJack::BlackJack(ui::Screen& s, Managers& m)
    : Cards(m.data.casino.CardFaces), m_(m), desk_(CasinoDeskOf(m)) {
  eligableBetAmounts = m.data.casino.eligableBetAmounts;
  // ShowStake indexes the list without a check, so it must hold at least one stake; OnShow repeats
  // the test because the list is a public field.
  if (eligableBetAmounts.empty()) eligableBetAmounts = DefaultBetAmounts();
  auto& table = s.Add<ui::Group>("Table", ui::Layout::Felt);
  table.Add<ui::Label>("DealerCaption", "Dealer", ui::TextStyle::Caption);
  CardHolderCom = &table.Add<ui::Group>("CardHolderCom", ui::Layout::Row);
  comPoints = &table.Add<ui::Label>("comPoints", PointsText(0));
  TurnTextObject = &table.Add<ui::Label>("TurnTextObject", "Your turn", ui::TextStyle::Title);
  TurnTextObject->Hide();
  GameFadeScreen = &table.Add<ui::Group>("GameFadeScreen");
  TextFade = &GameFadeScreen->Add<ui::Label>("TextFade", "Choose a stake and press Play");
  CardHolderPlayer = &table.Add<ui::Group>("CardHolderPlayer", ui::Layout::Row);
  userPoints = &table.Add<ui::Label>("userPoints", PointsText(0));
  table.Add<ui::Label>("PlayerCaption", "You", ui::TextStyle::Caption);

  auto& stake = s.Add<ui::Group>("Stake", ui::Layout::Card);
  stake.Add<ui::Label>("StakeCaption", "Stake", ui::TextStyle::Caption);
  BetValue = &stake.Add<ui::Label>("BetValue", MoneyForamt(0.0f), ui::TextStyle::Balance);
  auto& steps = stake.Add<ui::Group>("StakeSteps", ui::Layout::Row);
  minus = &steps.Add<ui::Button>("minus", "-", [this] { DecreaseBet(); });
  minus->role = ui::ButtonRole::Secondary;
  Reset = &steps.Add<ui::Button>("Reset", "Reset", [this] { ResetBet(); });
  Reset->role = ui::ButtonRole::Secondary;
  plus = &steps.Add<ui::Button>("plus", "+", [this] { IncreaseBet(); });
  plus->role = ui::ButtonRole::Secondary;

  auto& moves = s.Add<ui::Group>("Moves", ui::Layout::Row);
  Play = &moves.Add<ui::Button>("Play", "Play", [this] { OnStartGame(); });
  Hit = &moves.Add<ui::Button>("Hit", "Hit", [this] { UserHitButton(); });
  Stands = &moves.Add<ui::Button>("Stands", "Stand", [this] { UserStandButton(); });
  Stands->role = ui::ButtonRole::Secondary;
  BackButton(s, m.buttonMap, Panel::MoneyHub);
  // Built hidden: the first showing opens the table.
  Hit->enabled = false;
  Stands->enabled = false;
}

// Leaves game.GameOver alone: it starts out true, and OnHide sets it again on the way out.
void BlackJack::OnShow() {
  ElementOfEligableAmounts = 0;
  if (eligableBetAmounts.empty()) eligableBetAmounts = DefaultBetAmounts();
  ShowStake();
  game.UsedCardType.fill(CardType::None);
  // Rank index 0 is a real card worth ten, so an empty entry needs -1.
  game.UsedCardNumber.fill(-1);
  cover = FadeColor;
  GameFadeScreen->Show();
  TextFade->Show();
  Play->enabled = Reset->enabled = plus->enabled = minus->enabled = true;
  Hit->enabled = Stands->enabled = false;
}

// Cancelling comes with leaving so that no deal or dealer draw lands on a hidden table. Setting
// GameOver lets the next Play pass the guard in OnStartGame.
void BlackJack::OnHide() {
  CancelTimers();
  // The stake was taken when the game began; walking away leaves it on the table.
  game.GameOver = true;
  dealerTurn_ = false;
  TurnTextObject->Hide();
}

// Needs ElementOfEligableAmounts to be inside the list. The label and the amount OnStartGame buys
// with are set together, so the player pays what is shown.
void BlackJack::ShowStake() {
  selectedBetAmount = eligableBetAmounts[static_cast<std::size_t>(ElementOfEligableAmounts)];
  BetValue->text = MoneyForamt(selectedBetAmount);
}

void BlackJack::IncreaseBet() {
  // Wraps: with five stakes, index 4 is followed by 0.
  ElementOfEligableAmounts = NextStakeIndex(ElementOfEligableAmounts, eligableBetAmounts.size());
  ShowStake();
}

void BlackJack::DecreaseBet() {
  ElementOfEligableAmounts =
      PreviousStakeIndex(ElementOfEligableAmounts, eligableBetAmounts.size());
  ShowStake();
}

void BlackJack::ResetBet() {
  ElementOfEligableAmounts = 0;
  ShowStake();
}

// A press during a game is ignored, or it would take a second stake. Buying comes before any
// clearing, so a refusal leaves the last game's cards and totals in view.
void BlackJack::OnStartGame() {
  if (!game.GameOver) return;
  const Verdict bought = CheckAndBuyTokens(desk_, game, selectedBetAmount);
  if (!bought.ok) {
    Tell(desk_.sink, bought);
    return;
  }
  CancelTimers();
  dealerTurn_ = false;
  ClearCards();
  GameSetup(game);
  comPoints->text = PointsText(0);
  userPoints->text = PointsText(0);
  WaitTurnIndicator(false);
  for (int i = 0; i < 4; ++i) {
    // Worked out now and captured by value, since the timers fire after the loop has ended. Steps
    // 0 and 2 go to the player, 1 and 3 to the dealer.
    const bool toPlayer = i % 2 == 0;
    After(kDeals[i], [this, toPlayer] { NextCardTo(toPlayer); });
  }
  // By now all four cards are out, so the natural check inside this call can end the game before
  // the player gets a move.
  After(kTurnAfter, [this] { WaitTurnIndicator(true); });
}

// NextCard leaves the drawn card in game.Type and game.CardNumber, which pick the picture here. If
// it deals nothing, the row and the totals stay as they were. Busts are not tested here; the
// callers that need it run BustChecker afterwards.
void BlackJack::NextCardTo(bool itsPlayer) {
  itsPlayercheckbackup = itsPlayer;
  if (!NextCard(game, m_.random, itsPlayer)) return;
  ui::Widget& row = itsPlayer ? *CardHolderPlayer : *CardHolderCom;
  const CardFace& face = Cards.GetCard(game.Type, game.CardNumber);
  const std::string name =
      std::string(itsPlayer ? "PlayerCard" : "ComCard") + std::to_string(row.ChildCount());
  auto& card = row.Add<ui::PlayingCard>(name, face.sprite);
  card.suit = SuitOf(face.suit);
  card.rank = face.rank;
  if (itsPlayer) {
    userPoints->text = PointsText(game.totalPlayerPoints);
  } else {
    comPoints->text = PointsText(game.totalComPoints);
  }
}

void BlackJack::WaitTurnIndicator(bool cond) {
  BlackJackCheck(game, desk_);
  GameBetSwitch();
  const bool turn = cond && !game.GameOver;
  TurnTextObject->SetVisible(turn);
  // Must follow GameBetSwitch, which turns both buttons on whenever a game is in play outside the
  // dealer's turn. Without this line the player could hit during the opening deal.
  Hit->enabled = Stands->enabled = turn;
}

void BlackJack::GameBetSwitch() {
  const bool over = game.GameOver;
  Hit->enabled = Stands->enabled = !over && !dealerTurn_;
  cover = over ? FadeColor : Transparent;
  GameFadeScreen->SetVisible(over);
  TextFade->SetVisible(over);
  Play->enabled = Reset->enabled = plus->enabled = minus->enabled = over;
  if (over) {
    TurnTextObject->Hide();
    dealerTurn_ = false;
    // Steps still waiting must not run on into a finished game.
    CancelTimers();
  }
}

// Only a total above 21 ends the game here; on exactly 21 the player still has to stand.
void BlackJack::UserHitButton() {
  if (game.GameOver || dealerTurn_) return;
  NextCardTo(true);
  BustChecker(game, desk_);
  GameBetSwitch();
}

void BlackJack::UserStandButton() {
  if (game.GameOver || dealerTurn_) return;
  WaitTurnIndicator(false);
  // Set before any dealer draw, because each one calls GameBetSwitch, which would otherwise give
  // the player Hit and Stand back.
  dealerTurn_ = true;
  GameBetSwitch();
  After(kStandDelay, [this] { TurnPasstoCom(); });
}

// Makes at most one draw per call and books itself again 0.5 seconds later. With the player on 19
// and the dealer on 15, a 3 makes 18: still behind but above 17, so the next call settles through
// WinCheck.
void BlackJack::TurnPasstoCom() {
  if (!game.GameOver && DealerDraws(game)) {
    ComHitbutton();
    // A dealer bust has already been paid by BustChecker, so the chain stops here and WinCheck
    // does not settle the game again.
    if (!game.GameOver) After(kDealerDelay, [this] { TurnPasstoCom(); });
    return;
  }
  WinCheck(game, desk_);
  GameBetSwitch();
}

void BlackJack::ComHitbutton() {
  NextCardTo(false);
  BustChecker(game, desk_);
  GameBetSwitch();
}

void BlackJack::ClearCards() {
  for (ui::Widget* w : CardHolderPlayer->Children()) w->Destroy();
  for (ui::Widget* w : CardHolderCom->Children()) w->Destroy();
}

// Every delayed step of the table has to be booked through here, as CancelTimers reaches only the
// ids kept in timers_.
void BlackJack::After(double seconds, std::function<void()> step) {
  // Fired timers are forgotten as new ones come; cancelling those does nothing.
  std::erase_if(timers_, [this](TimerId id) { return !m_.clock.IsPending(id); });
  timers_.push_back(m_.clock.After(seconds, std::move(step)));
}

void BlackJack::CancelTimers() {
  for (TimerId id : timers_) m_.clock.Cancel(id);
  timers_.clear();
}

void BlackJack::Register(Registry& r) {
  r.Bind("BlackJack.eligableBetAmounts", eligableBetAmounts);
  r.Bind("BlackJack.ElementOfEligableAmounts", ElementOfEligableAmounts);
  // The upper bound is taken from the list's size at this call: six stakes give 0 to 5.
  r.Range("BlackJack.ElementOfEligableAmounts", 0, static_cast<int>(eligableBetAmounts.size()) - 1);
  r.Bind("BlackJack.selectedBetAmount", selectedBetAmount);
  r.Bind("BlackJack.FixedBetAmount", game.FixedBetAmount);
  r.Bind("BlackJack.playerPoints", game.playerPoints);
  r.Bind("BlackJack.ComPoints", game.ComPoints);
  r.Bind("BlackJack.totalPlayerPoints", game.totalPlayerPoints);
  r.Bind("BlackJack.totalComPoints", game.totalComPoints);
  r.Bind("BlackJack.UsedCardType", game.UsedCardType);
  r.Bind("BlackJack.UsedCardNumber", game.UsedCardNumber);
  r.Bind("BlackJack.CurrentCardNumber", game.CurrentCardNumber);
  r.Bind("BlackJack.GameOver", game.GameOver);
  r.Op("BlackJack.IncreaseBet", [this] { IncreaseBet(); });
  r.Op("BlackJack.DecreaseBet", [this] { DecreaseBet(); });
  r.Op("BlackJack.ResetBet", [this] { ResetBet(); });
}

void BuildCasinoScreens(ui::Root& root, Managers& m) {
  auto& s = AddPanel(root, m.buttonMap, "BlackJack", "Blackjack", Panel::Casino);
  m.blackJack = &s.Attach<BlackJack>(s, m);
  s.Hide();
  // The table is one of the money hub's tiles.
  if (ui::Screen* hub = m.buttonMap.PanelScreen(Panel::MoneyHub)) {
    if (ui::Widget* tiles = hub->Find("MoneyActions"))
      PanelButton(*tiles, "OpenCasino", "Casino", "cards", m.buttonMap, Panel::Casino);
  }
}

}  // namespace orv
