#include "rewards/BonusScreens.h"

#include "game/Managers.h"

namespace orv {

namespace {
// The tile label's grey, the card's secondary text.
constexpr ui::Color kGrey{107, 111, 120, 255};
}  // namespace

ClaimBonusPanel::ClaimBonusPanel(ui::Widget& tile, Managers& m, int day)
    : ClaimedItemNumber(day), tile_(tile), m_(m) {
  ClaimNameTxt = &tile.Add<ui::Label>("ClaimNameTxt", "Day " + std::to_string(day + 1));
  // The day's life coins: three tiles to a row leave room for the number alone.
  Btn = &tile.Add<ui::Button>("Btn", std::to_string(IdleManager::BonusCoins(day)),
                              [this] { ClaimButton(); });
  Btn->icon = "coin";
  lastClaimed = !IsClaimable;
}

// Forces one redraw of today's tile.
void ClaimBonusPanel::OnShow() { lastClaimed = !ClaimableNow(); }

bool ClaimBonusPanel::ClaimableNow() {
  // The screen is reached by the bonus button, but a claim must never come early whatever
  // opened it.
  return IsClaimable && m_.idle.BonusAvailableCheck();
}

void ClaimBonusPanel::Draw(bool claimable) {
  Btn->enabled = claimable;
  ClaimNameTxt->color = claimable ? ui::kWhite : kGrey;
}

void ClaimBonusPanel::Update() {
  const int streak = m_.idle.NumberOfDaysBonused;
  if (ClaimedItemNumber < streak) {
    tile_.Hide();
    return;
  }
  if (ClaimedItemNumber > streak) {
    Draw(false);
    return;
  }
  const bool claimable = ClaimableNow();
  if (claimable == lastClaimed) return;
  lastClaimed = claimable;
  Draw(claimable);
}

void ClaimBonusPanel::ClaimButton() {
  if (ClaimedItemNumber != m_.idle.NumberOfDaysBonused || !ClaimableNow()) return;
  m_.idle.ClaimBonus(ClaimedItemNumber);
}

DailyBonusScreen::DailyBonusScreen(ui::Screen& s, Managers& m) : m_(m) {
  DaysCount = &s.Add<ui::Label>("DaysCount", "", ui::TextStyle::Title);
  s.Add<ui::Label>("Intro",
                   "Life-Coins every day, doubling for ten days in a row. Miss two days and "
                   "the streak starts again.",
                   ui::TextStyle::Caption);
  // A row per day, in day order; a row is a scope of its own, so each tile has a Btn.
  auto& tiles = s.Add<ui::List>("ClaimButtons", [] {
    return std::make_unique<ui::Group>("ClaimBonusPanel", ui::Layout::Card);
  });
  tiles.layout = ui::Layout::Grid;
  tiles.columns = 3;
  for (int day = 0; day < 10; ++day) {
    ui::Widget& tile = tiles.AddRow();
    ClaimButtons.push_back(&tile.Attach<ClaimBonusPanel>(tile, m, day));
  }
  BackButton(s, m.buttonMap, Panel::MainScreen);
}

void DailyBonusScreen::OnShow() {
  m_.idle.CheckIfItsTooLate();
  DaysCount->text = "DAY : " + std::to_string(m_.idle.NumberOfDaysBonused + 1);
  for (ClaimBonusPanel* tile : ClaimButtons) tile->Btn->Parent()->Show();
}

ClaimBonusButtonPlayer::ClaimBonusButtonPlayer(ui::Widget& parent, Managers& m) : m_(m) {
  ClaimBonusButtonObj = &PanelButton(parent, "ClaimBonusButtonObj", "Daily Bonus", "giftcard",
                                     m.buttonMap, Panel::DailyBonus);
  ClaimBonusButtonObj->Hide();
}

void ClaimBonusButtonPlayer::OnShow() {
  ClaimBonusButtonObj->SetVisible(m_.idle.NumberOfDaysBonused < 10 &&
                                  m_.idle.BonusAvailableCheck());
}

}  // namespace orv
