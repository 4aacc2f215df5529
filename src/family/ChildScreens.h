#pragma once

#include <functional>
#include <vector>

#include "engine/ui/Widget.h"
#include "family/ChildRules.h"

namespace orv {

struct Managers;

// One row of the child list: the child's name, strength, age, birthday and monthly cost,
// redrawn only when the slot, its strength or its cost changes. Its Profile button opens the
// child's profile, where a small child can be given up.
class Children : public ui::Behaviour {
 public:
  // The two hooks are the list's, read when pressed (they may be wired after the rows).
  Children(ui::Widget& row, Managers& m, const std::function<void(int)>& spendTime,
           const std::function<void(int)>& gift);
  void Bind(int slot);
  void Update() override;
  void OpenProfile();

  int characterID = -1;
  int lastID = -2;
  int lastStrength = -1;
  float lastExp = -1.0f;
  int lastAge = -1;
  ui::Image* Face;
  ui::Label* NameText;
  ui::Slider* StrengthBar;
  ui::Label* AgeText;
  ui::Label* BirthdayText;
  ui::Label* ExpenseText;
  ui::Button* SpendTime;
  ui::Button* Gift;
  ui::Button* adoptOut;
  ui::Button* Insult;
  ui::Button* Profile;

 private:
  void Draw();
  Managers& m_;
  const std::function<void(int)>& spendTime_;
  const std::function<void(int)>& gift_;
};

// The child list (panel 7): a row per child in contact, the count and the month's total.
class ChildrenList : public ui::Behaviour {
 public:
  ChildrenList(ui::Screen& screen, Managers& m);
  void OnShow() override;
  void Update() override;
  // The slots the rows stand for, in slot order; called when the roster's lists change.
  void Refresh();

  // The time dialog and the gift panels belong to the contacts; until they are wired these
  // buttons stay disabled.
  std::function<void(int)> spendTime;
  std::function<void(int)> gift;

  ui::Label* ChildCount;
  ui::Label* TotalChildCareExpenses;
  ui::Label* NoChildren;
  ui::List* ChildList;
  std::vector<int> slots;

 private:
  Managers& m_;
  int lastCount_ = -1;
  float lastTotal_ = -1.0f;
};

// The adoption screen (panel 31): one profile at a time, a few a month.
class ChildAdoption : public ui::Behaviour {
 public:
  ChildAdoption(ui::Screen& screen, Managers& m);
  void OnShow() override;
  // The requirement line follows the player's age and the month's money.
  void Update() override;
  void NextProfile();
  void AdoptNow();

  AdoptionProfile profile;
  ui::Image* Face;
  ui::Label* NameText;
  ui::Label* AgeText;
  ui::Label* GenderText;
  ui::Label* LeftThisMonth;
  // What adopting asks, in the refusal's colour while the player falls short of it.
  ui::Label* Requirement;

 private:
  void Draw();
  AdoptionDesk Desk() const;
  Managers& m_;
  int shownBar_ = -1;
};

// Builds panels 7 and 31.
void BuildChildScreens(ui::Root& root, Managers& m);

}  // namespace orv
