#pragma once

#include <string>

#include "core/FieldList.h"
#include "engine/ui/Widget.h"

namespace orv {

struct Managers;
class Registry;

// Keeps the always-visible status texts current, each redrawn only when its source changed.
class UIManager {
 public:
  explicit UIManager(Managers& m) : m_(m) {}

  // Finds the labels (built elsewhere) and primes the copies so the first frame draws.
  void Start();
  void Update();

  void Register(Registry& r);
  // The fields: registry name, new-life value, save member.
  template <class V>
  void Fields(V& v) {
    v("UIManager.RelationNumber", RelationNumber);
    v("UIManager.LiningIn", LiningIn);
    v("UIManager.RelationshipLine", RelationshipLine);
  }

  int lastWeekTime = 0;
  ui::Label* TopPanelWeekTime = nullptr;
  ui::Label* MainPanelWeekTime = nullptr;
  float lastIncome = 0.0f;
  float lastExpense = 0.0f;
  float lastProfit = 0.0f;
  float lastBankBalance = 0.0f;
  ui::Label* IncomeText = nullptr;
  ui::Label* ExpenseText = nullptr;
  ui::Label* profitText = nullptr;
  ui::Label* BankBalanceText = nullptr;
  ui::Label* DIncomeText = nullptr;
  ui::Label* DExpenseText = nullptr;
  ui::Label* DBankBalanceText = nullptr;
  ui::Label* PlayerNameText = nullptr;
  ui::Label* AgeText = nullptr;
  ui::Label* MainScreenAgeText = nullptr;
  ui::Label* DobTxt = nullptr;
  int lastAge = 0;
  std::string lastName;
  int lastbirthdate = 0;
  ui::Color PlayColor{58, 134, 255, 255};
  ui::Color PauseColor{244, 162, 89, 255};
  ui::Button* PausePlayTxt = nullptr;  // the pause button: its text and its tint
  bool LastPauseStatus = false;
  ui::Label* MainScreenProperty = nullptr;
  int lastProperty = -1;  // the home last shown; -1 none
  bool lastRented = false;
  std::string LiningIn;
  bool isHomeLess = false;
  ui::Label* RelationshipStatusTxt = nullptr;
  std::string RelationshipLine;
  int RelationNumber = 1;
  int lastRelationCharId = -1;
  bool LastMarriedStatus = false;

 private:
  void WeekTimeText();
  void FinanceTexts();
  void AgeAndName();
  void LivingStatus();
  void RelationshipStatus();
  void PauseButton();

  Managers& m_;
  bool firstFrame_ = true;
};

}  // namespace orv
