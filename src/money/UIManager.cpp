/*
 * Copies game state into the status labels once per frame. Each part compares the live value with
 * the copy it last drew and rewrites its labels on a difference, so the formatting work is done on
 * change only. The label pointers are set by the code that builds the screens, and a null one is
 * skipped. Start must run before the first Update, because it primes the copies and firstFrame_ so
 * that values equal to the defaults are drawn too.
 */
#include "money/UIManager.h"

#include <cstdio>

#include "core/FieldVisitors.h"
#include "core/MonthNames.h"
#include "engine/registry/Registry.h"
#include "game/Managers.h"
#include "money/MoneyFormat.h"

namespace orv {

namespace {
// At least two digits after any sign: -3 gives "-03" ("%02d" alone would give "-3").
std::string TwoDigits(int v) {
  char buf[24];
  // Widened before the sign is dropped, because negating the smallest int would overflow an int.
  const long long wide = v;
  std::snprintf(buf, sizeof buf, "%s%02lld", wide < 0 ? "-" : "", wide < 0 ? -wide : wide);
  return buf;
}
void SetText(ui::Label* l, const std::string& text) {
  if (l) l->text = text;
}
}  // namespace

void UIManager::Start() {
  lastRelationCharId = -1;
  LastPauseStatus = !m_.timeCode.isPaused;
  // RelationshipStatus does not look at firstFrame_. The inverted flag is what keeps it from
  // returning early in the first frame when there is no partner and the id is already -1.
  LastMarriedStatus = !m_.characters.PlayerIsMarried;
  // Copies no value can equal, so that the first frame draws every text.
  firstFrame_ = true;
}

// The flag is cleared last, after every part has had its unconditional draw. Cleared sooner, a
// later part would leave its label empty where the real value equals the default copy, such as a
// bank balance of 0.
void UIManager::Update() {
  WeekTimeText();
  FinanceTexts();
  AgeAndName();
  LivingStatus();
  RelationshipStatus();
  PauseButton();
  firstFrame_ = false;
}

void UIManager::WeekTimeText() {
  const int wt = m_.player.WeekTime;
  if (wt == lastWeekTime && !firstFrame_) return;
  // The new value is not recorded while either label is missing, so the difference remains and is
  // drawn once both exist.
  if (!TopPanelWeekTime || !MainPanelWeekTime) return;
  lastWeekTime = wt;
  TopPanelWeekTime->text = TwoDigits(wt) + " H";
  MainPanelWeekTime->text = TwoDigits(wt) + "H";
}

// The copies are updated even where SetText skips a null label, so a label bound after the first
// frame stays empty until its figure next changes.
void UIManager::FinanceTexts() {
  const FinanceManager& f = m_.finance;
  if (f.totalExpense != lastExpense || firstFrame_) {
    lastExpense = f.totalExpense;
    SetText(ExpenseText, MoneyForamt(lastExpense));
    SetText(DExpenseText, MoneyForamt(lastExpense));
  }
  if (f.totalIncome != lastIncome || firstFrame_) {
    lastIncome = f.totalIncome;
    SetText(IncomeText, MoneyForamt(lastIncome));
    SetText(DIncomeText, MoneyForamt(lastIncome));
  }
  if (f.TotalProfit != lastProfit || firstFrame_) {
    lastProfit = f.TotalProfit;
    SetText(profitText, MoneyForamt(lastProfit));
  }
  if (f.BankBalance != lastBankBalance || firstFrame_) {
    lastBankBalance = f.BankBalance;
    SetText(BankBalanceText, MoneyForamt(lastBankBalance));
    SetText(DBankBalanceText, MoneyForamt(lastBankBalance));
  }
}

void UIManager::AgeAndName() {
  const Player& p = m_.player;
  if (p.age != lastAge || firstFrame_) {
    lastAge = p.age;
    SetText(AgeText, TwoDigits(p.age));
    SetText(MainScreenAgeText, "Age : " + TwoDigits(p.age));
  }
  if (p.PlayerName != lastName || firstFrame_) {
    lastName = p.PlayerName;
    SetText(PlayerNameText, p.PlayerName);
  }
  if (p.Birthdate != lastbirthdate || firstFrame_) {
    lastbirthdate = p.Birthdate;
    SetText(DobTxt, "BirthDate : " + std::to_string(p.Birthdate) + "-" + MonthName(p.BirthMonth));
  }
}

void UIManager::LivingStatus() {
  if (!MainScreenProperty) return;
  const PropertyHolder& home = m_.property;
  if (const Property* p = home.Home()) {
    // The isHomeLess test redraws the line when a home is found again. A rented home named Flat
    // reads "Living In-Status : Flat(On-Rent)".
    if (p->PropertyID != lastProperty || home.itsRented != lastRented || isHomeLess) {
      LiningIn = "Living In-Status : " + p->PropertyName + "(" +
                 (home.itsRented ? "On-Rent" : "Owned") + ")";
      lastProperty = p->PropertyID;
      lastRented = home.itsRented;
      isHomeLess = false;
    }
  } else if (!isHomeLess) {
    LiningIn = std::string("Living In-Status : ") + "Home-Less";
    lastProperty = -1;
    isHomeLess = true;
  }
  // Assigned each frame and not just on a change, so the label follows LiningIn whatever set it
  // last.
  MainScreenProperty->text = LiningIn;
}

void UIManager::RelationshipStatus() {
  if (!RelationshipStatusTxt) return;
  CharacterHolder& roster = m_.characters;
  if (roster.partnerID == lastRelationCharId && roster.PlayerIsMarried == LastMarriedStatus) return;
  lastRelationCharId = roster.partnerID;
  // Copied before the loop below may raise the roster's flag. If the flag was false and a life
  // partner is found, false is stored here, the next frame sees a difference and runs once more,
  // and after that the early return holds.
  LastMarriedStatus = roster.PlayerIsMarried;
  RelationshipLine = "Relationship-Status : ";
  RelationNumber = 1;
  std::string status = "Single";
  // The first partner entry in list order decides and ends the search; other relation types are
  // passed over. With no such entry the status stays "Single" and the number 1.
  for (RelationType r : roster.relationType) {
    if (r == RelationType::LifePartner) {
      status = "Married";
      RelationNumber = 3;
      roster.PlayerIsMarried = true;
      break;
    }
    if (r == RelationType::InRelationShip) {
      status = "In a Relationship";
      RelationNumber = 2;
      break;
    }
  }
  RelationshipLine += status;
  RelationshipStatusTxt->text = RelationshipLine;
}

// Compared with what the button shows, not with the flag last seen: screens set the flag
// directly (the start panel, the guide, a new life), also before this panel's first frame.
void UIManager::PauseButton() {
  const bool paused = m_.timeCode.isPaused;
  LastPauseStatus = paused;
  if (!PausePlayTxt) return;
  // The text names what a press will do, not the present state.
  const char* text = paused ? "Resume Time" : "Pause Time";
  const ui::Color tint = paused ? PauseColor : PlayColor;
  if (PausePlayTxt->text == text && PausePlayTxt->tint == tint) return;
  PausePlayTxt->text = text;
  PausePlayTxt->tint = tint;
}

void UIManager::Register(Registry& r) {
  r.Op("MoneyForamt", [](float amount) { return MoneyForamt(amount); });
  BindFields(r, *this);
}

}  // namespace orv
