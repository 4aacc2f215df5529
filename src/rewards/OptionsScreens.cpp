/*
 * Builds the options screen and the two dialogs it opens, where life coins pay for cash packs and
 * for finishing courses. Widgets are made once in the constructors; from then on the screens keep
 * the last value they drew, compare it with the live one in Update and rewrite on a difference. A
 * press builds a CoinDesk from the managers, hands it to a purchase rule and passes the outcome to
 * Tell. The two upgrades also save and refresh on the spot, while the dialogs leave their coin
 * label to the next Update.
 */
#include "rewards/OptionsScreens.h"

#include <cmath>

#include "game/Managers.h"
#include "money/MoneyFormat.h"
#include "rewards/UpgradeRules.h"

namespace orv {

namespace {
const char* const kFull = "Full Upgraded";

// Besides adding the button, records it in dialog.cancel, so the screen itself knows which button
// dismisses it.
ui::Button& CancelOf(ui::Screen& dialog, std::function<void()> close) {
  auto& b = dialog.Add<ui::Button>("CancelButton", "Cancel", std::move(close));
  b.role = ui::ButtonRole::Cancel;
  dialog.cancel = &b;
  return b;
}
}  // namespace

std::string LifeCoinsText(int coins) { return "LIFE-COINS : " + std::to_string(coins); }

// Rounds to the nearest percent: 1.256 gives 126%, where the cast alone would cut it to 125%.
std::string ScalePercentText(float scale) {
  return std::to_string(static_cast<int>(std::lround(scale * 100.0f))) + "%";
}

OptionsMenu::OptionsMenu(ui::Screen& s, Managers& m) : m_(m) {
  LifeCoinShow = &s.Add<ui::Label>("LifeCoinShow", "", ui::TextStyle::Title);
  s.Add<ui::Label>("Intro",
                   "Life-Coins stay from one life to the next: one each new year, more from "
                   "the daily bonus.",
                   ui::TextStyle::Caption);

  auto& cash = s.Add<ui::Group>("StartCashCard", ui::Layout::Card);
  cash.Add<ui::Label>("StartCashCaption", "Start cash of every new life", ui::TextStyle::Caption);
  StarterCashViewTxt = &cash.Add<ui::Label>("StarterCashViewTxt", "", ui::TextStyle::Balance);
  StartCashButton = &cash.Add<ui::Button>("StartCashButton", "", [this] { BuyStarterCash(); });
  StartCashButton->icon = "coin";

  auto& idle = s.Add<ui::Group>("IdleTimeCard", ui::Layout::Card);
  idle.Add<ui::Label>("IdleTimeCaption", "Time away that still counts", ui::TextStyle::Caption);
  IdleTimeViewTxt = &idle.Add<ui::Label>("IdleTimeViewTxt", "", ui::TextStyle::Balance);
  IdleTimeButton = &idle.Add<ui::Button>("IdleTimeButton", "", [this] { BuyMoreIdleTime(); });
  IdleTimeButton->icon = "clock";

  auto& shop = s.Add<ui::Group>("Shop", ui::Layout::TileGrid);
  shop.columns = 2;
  shop.Add<ui::Button>("BuyInGameMoney", "Cash packs", [this] { BuyInGameMoney(); }).icon = "coin";
  shop.Add<ui::Button>("CompleteEducation", "Finish a course", [this] { CompleteEducation(); })
      .icon = "cap";

  auto& scale = s.Add<ui::Group>("InterfaceScale", ui::Layout::ScaleSetting);
  scale.Add<ui::Label>("InterfaceScaleCaption", "Interface scale", ui::TextStyle::Caption);
  ScaleDown = &scale.Add<ui::Button>("ScaleDown", "\u2212", [this] { StepScale(-1); });
  ScaleValue = &scale.Add<ui::Label>("ScaleValue");
  ScaleUp = &scale.Add<ui::Button>("ScaleUp", "+", [this] { StepScale(+1); });
  ScaleDown->role = ScaleUp->role = ui::ButtonRole::Secondary;

  // The privacy policy, to read again whenever the player wants.
  auto& privacy = s.Add<ui::Button>("ShowPrivacyPolicyDialog", "Privacy policy",
                                    [&m] { m.dialogs.ShowPrivacyPolicyDialog(); });
  privacy.role = ui::ButtonRole::Secondary;

  RemindersNote = &s.Add<ui::Label>("RemindersNote", "Reminders are not available on this desktop",
                                    ui::TextStyle::Caption);
  // Asked once, at construction; neither OnShow nor Refresh looks again.
  RemindersNote->SetVisible(!m.reminders.Available());
  BackButton(s, m.buttonMap, Panel::MainScreen);
  // Has to stay after the widgets are made, as Refresh writes through the pointers set above.
  Refresh();
}

void OptionsMenu::OnShow() { Refresh(); }

// Coins can change while this screen is up, so the count is watched here. Start cash and idle
// minutes are not: a change to either alone shows at the next Refresh.
void OptionsMenu::Update() {
  if (m_.player.LifeCoins != lastLifeCoins) Refresh();
  // Exact comparison of floats is enough, since shownScale_ is a plain copy of an earlier Get().
  if (m_.displayScale.Get() != shownScale_) ShowScale();
}

void OptionsMenu::StepScale(int direction) {
  m_.displayScale.Step(direction);
  ShowScale();
}

// Stores the scale it draws, which keeps Update from rewriting the row until the scale moves
// again. A step button is greyed when no step is left in its direction.
void OptionsMenu::ShowScale() {
  const DisplayScale& scale = m_.displayScale;
  shownScale_ = scale.Get();
  ScaleValue->text = ScalePercentText(shownScale_);
  ScaleDown->enabled = scale.CanStep(-1);
  ScaleUp->enabled = scale.CanStep(+1);
}

void OptionsMenu::Refresh() {
  const Player& p = m_.player;
  // Recorded first thing, or Update would see a difference and refresh again each time.
  lastLifeCoins = p.LifeCoins;
  LifeCoinShow->text = LifeCoinsText(p.LifeCoins);
  StarterCashViewTxt->text = MoneyForamt(p.StartCash);
  IdleTimeViewTxt->text = std::to_string(m_.idle.MaxRealMinutes) + " Min";
  ShowScale();
  // Full once no purchase is offered any more, so a label never offers what a press refuses.
  const bool cashOffered = StartCashOffered(p.StartCash);
  StartCashButton->enabled = cashOffered;
  StartCashButton->text = cashOffered
                              ? "Start Cash(" + MoneyForamt(p.StartCash * 2.0f) + ")\n" +
                                    std::to_string(StartCashPrice(p.StartCash)) + " Life Coins"
                              : kFull;
  // The label names twice the present minutes, but the price is looked up from the present value:
  // at 60 it reads "Idle Time(120 Min)" with the price for 60.
  const int minutes = m_.idle.MaxRealMinutes;
  const bool idleOffered = IdleTimeOffered(minutes);
  IdleTimeButton->enabled = idleOffered;
  IdleTimeButton->text = idleOffered ? "Idle Time(" + std::to_string(minutes * 2) + " Min)\n" +
                                           std::to_string(IdleTimePrice(minutes)) + " Life Coins"
                                     : kFull;
}

void OptionsMenu::BuyStarterCash() {
  CoinDesk desk = CoinDeskOf(m_);
  // The orv:: is needed: inside the class the plain name finds this method, which takes no
  // argument, and hides the free function.
  Tell(m_.dialogs, orv::BuyStarterCash(desk));
  // Saved and refreshed whether or not it went ahead.
  m_.saves.SaveGame();
  Refresh();
}

void OptionsMenu::BuyMoreIdleTime() {
  CoinDesk desk = CoinDeskOf(m_);
  Tell(m_.dialogs, orv::BuyMoreIdleTime(desk));
  m_.saves.SaveGame();
  Refresh();
}

void OptionsMenu::BuyInGameMoney() { m_.dialogs.ShowOptionBuyMoneyDialog(); }

void OptionsMenu::CompleteEducation() { m_.dialogs.ShowOptionBuyEduactionDialog(); }

BuyCashMenu::BuyCashMenu(ui::Screen& d, Managers& m) : dialog_(d), m_(m) {
  d.title = "Cash packs";
  LCShow = &d.Add<ui::Label>("LCShow", "", ui::TextStyle::Title);
  auto& packs = d.Add<ui::Group>("Packs");
  // In the order of kCashPacks; the header's named methods pass the same indices to Buy, so all
  // three must change together.
  const char* const names[4] = {"OneLifeCoin", "FiveLifeCoins", "TenLifeCOins", "TwentyLifeCoin"};
  for (int i = 0; i < 4; ++i) {
    const CashPack& pack = kCashPacks[i];
    // The index is captured by value because the loop variable is gone when the button is pressed.
    auto& b = packs.Add<ui::Button>(
        names[i], MoneyForamt(pack.money) + " for " + std::to_string(pack.coins) + " Life-Coins",
        [this, i] { Buy(i); });
    b.icon = "coin";
  }
  CancelOf(d, [this] { CancelButton(); });
}

// No count of zero or more equals -1, so the next Update rewrites the label.
void BuyCashMenu::OnShow() { lastLifeCoinsCount = -1; }

void BuyCashMenu::Update() {
  if (m_.player.LifeCoins == lastLifeCoinsCount) return;
  lastLifeCoinsCount = m_.player.LifeCoins;
  LCShow->text = LifeCoinsText(lastLifeCoinsCount);
}

// The index goes straight into kCashPacks, so it must be 0 to 3. The dialog stays open for another
// purchase.
void BuyCashMenu::Buy(int pack) {
  CoinDesk desk = CoinDeskOf(m_);
  Tell(m_.dialogs, BuyCashPack(desk, kCashPacks[pack]));
}

EducationPad::EducationPad(ui::Widget& row, Managers& m) : m_(m) {
  TitleTxt = &row.Add<ui::Label>("TitleTxt");
  CostTxt = &row.Add<ui::Label>("CostTxt", "", ui::TextStyle::Caption);
  CompleteNowButton =
      &row.Add<ui::Button>("CompleteNowButton", "Complete Now", [this] { CompleteNow(); });
  CompleteNowButton->icon = "cap";
}

// Fixes Cost for as long as the row keeps this binding. CompleteNow hands on that same figure, so
// it matches the one shown, while Update only looks again at whether the button may be pressed.
void EducationPad::Bind(int courseId) {
  educationID = courseId;
  lastEducationId = courseId;
  const int left = m_.education.TimeLeft[static_cast<std::size_t>(courseId)];
  Cost = CompleteCourseCost(left);
  TitleTxt->text = m_.education.CourseAt(courseId).CourseTitle;
  CostTxt->text = "COST : " + std::to_string(Cost) + " LIFE-COINS";
  CompleteNowButton->enabled = CourseCompletable(left);
}

void EducationPad::Update() {
  // A row not yet bound holds -1, which as an unsigned index would fall far outside TimeLeft.
  if (educationID < 0) return;
  CompleteNowButton->enabled =
      CourseCompletable(m_.education.TimeLeft[static_cast<std::size_t>(educationID)]);
}

void EducationPad::CompleteNow() {
  CoinDesk desk = CoinDeskOf(m_);
  Tell(m_.dialogs, CompleteCourseNow(desk, educationID, Cost));
  // Greys the button straight away if the course can no longer be completed.
  Update();
}

BuyEducationMenu::BuyEducationMenu(ui::Screen& d, Managers& m) : dialog_(d), m_(m) {
  d.title = "Finish a course now";
  LCShow = &d.Add<ui::Label>("LCShow", "", ui::TextStyle::Title);
  NoCourse = &d.Add<ui::Label>("NoCourse", "No course in progress", ui::TextStyle::Caption);
  auto pad = [&m] {
    auto row = std::make_unique<ui::Group>("EducationPad", ui::Layout::Card);
    row->Attach<EducationPad>(*row, m);
    return row;
  };
  // A reference, not a copy: the binder below reads the live list whenever it runs, while the size
  // passed here is just the starting count.
  const auto& active = m.education.ActiveCourse;
  SpawnLocation = &d.Add<ui::List>(
      "SpawnLocation", pad, active.size(), [&active](ui::Widget& row, std::size_t i) {
        // The cast is unchecked and relies on pad having attached an EducationPad to the row.
        static_cast<EducationPad*>(row.GetBehaviour())->Bind(active[i]);
      });
  CancelOf(d, [this] { CancelButton(); });
}

void BuyEducationMenu::OnShow() {
  // Opening again gives every row its course anew, at the months left now.
  lastActiveEducationCount = -1;
  lastLifeCoinsCount = -1;
}

void BuyEducationMenu::Update() {
  const int count = static_cast<int>(m_.education.ActiveCourse.size());
  // With no courses, 0 still differs from the -1 set by OnShow, so the NoCourse label gets its
  // turn too.
  if (count != lastActiveEducationCount) {
    lastActiveEducationCount = count;
    SpawnLocation->SetCount(static_cast<std::size_t>(count));
    NoCourse->SetVisible(count == 0);
  }
  if (m_.player.LifeCoins != lastLifeCoinsCount) {
    lastLifeCoinsCount = m_.player.LifeCoins;
    LCShow->text = LifeCoinsText(lastLifeCoinsCount);
  }
}

}  // namespace orv
