#pragma once

#include <map>
#include <string>

#include "engine/ui/Widget.h"
#include "family/ProfileRules.h"

namespace orv {

struct Managers;

// The profile of one character: details, and the interactions the relation offers.
class CharacterShowProfile : public ui::Behaviour {
 public:
  CharacterShowProfile(ui::Screen& screen, Managers& m);
  void OnShow() override;
  void Update() override;

  void Code_Gift();
  void Code_ExpensiveGift();
  void Code_SpendTime();
  void Code_GetInrelationShip();
  void Code_GetBackInRelationship();
  void Code_BreakUp();
  void Code_GetMarriedPurpose();
  void Code_Divorce();
  void Code_Unfriend();
  void Code_Insult();
  void Code_TryForBaby();
  void TryForChildren();
  void Code_AbandonChild();

  int characterID = 0;
  int lastCharacterId = -1;
  int lastAge = -1;
  int lastStrength = -1;
  int lastRelation = -1;
  int lastRelationAge = -1;
  bool comMale = false;
  bool playMale = false;
  int ComSxPrefer = 0;
  int PlayerSxPrefer = 0;
  float ExpensiveGiftCost = 0.0f;

  ui::Image* Portrait;
  ui::Label* NameText;
  ui::Label* RelationText;
  ui::Label* AgeText;
  ui::Label* BirthdayText;
  ui::Label* OccupationText;
  ui::Label* OrientationText;
  ui::Label* IncomeText;
  ui::Label* RelationAgeText;
  ui::Slider* StrengthBar;
  // The thirteen interaction buttons by name.
  std::map<std::string, ui::Button*> buttons;
  ui::Button* TryForBabyBtn = nullptr;
  // Back to the list the character is in: the children's for a child, the contacts' else.
  ui::Button* Back = nullptr;

 private:
  // Rewrites the details when what they show changed; false when the profile closed.
  bool RefreshDetails();
  void SetButtons();
  SocialDesk Desk();
  Managers& m_;
  float lastGiftCost_ = -1.0f;
};

}  // namespace orv
