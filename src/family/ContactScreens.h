#pragma once

#include <vector>

#include "engine/ui/Widget.h"

namespace orv {

struct Managers;

// The happiness line: how much of the player's happiness comes from relationships.
class FriendsPartInHappy : public ui::Behaviour {
 public:
  FriendsPartInHappy(ui::Label& label, Managers& m);
  void OnShow() override;
  void Update() override;

  ui::Label* label;
  int lastContribution = -1;

 private:
  Managers& m_;
};

// One contact of the list: the gendered label, the relation and the strength bar; pressing it
// opens the profile.
class ContactPadButton : public ui::Behaviour {
 public:
  ContactPadButton(ui::Widget& row, Managers& m);
  void Bind(int slot);
  void Update() override;
  void OnSelectThisContact();

  int characterID = -1;
  ui::Label* ContactPad;  // the name as the player says it: "(Wife)", "(Son)"
  ui::Label* NameRelation;
  ui::Slider* slider;
  int lastRelation = -1;
  int lastStrength = -1;
  int lastPregnant = -1;
  FriendsPartInHappy* happyLine = nullptr;

 private:
  Managers& m_;
};

// The contact list: a virtual list of everyone in contact who is not a child (the children
// have their own list).
class ContactList : public ui::Behaviour {
 public:
  ContactList(ui::Screen& screen, Managers& m);
  void OnShow() override;
  void Update() override;
  // The slots listed, in slot order.
  const std::vector<int>& Shown() const { return shown_; }

  ui::List* contacts;
  FriendsPartInHappy* happyLine;

 private:
  void Refill();
  Managers& m_;
  std::vector<int> shown_;
  std::vector<int> scratch_;
};

// How many hours a week to spend with someone.
class SpendTimeWithCharacterDialog : public ui::Behaviour {
 public:
  SpendTimeWithCharacterDialog(ui::Screen& dialog, Managers& m);
  // Shows the dialog for a slot.
  void Open(int id);
  void OnShow() override;
  void Update() override;
  void IncreaseTime();
  void DecreaseTime();
  void OkButton();
  void CancelButton();

  int CharacterID = -1;
  int lastCharacterID = -1;
  int minTime = 1;
  int maxTime = 0;
  int selectedTime = 0;
  ui::Label* Question;
  ui::Label* TimeShowText;

 private:
  void ShowTime();
  ui::Screen& dialog_;
  Managers& m_;
};

void ShowSpendTimeWithCharacterDialog(Managers& m, int id);

}  // namespace orv
