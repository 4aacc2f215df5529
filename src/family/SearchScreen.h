#pragma once

#include "engine/ui/Widget.h"
#include "family/SearchRules.h"

namespace orv {

struct Managers;

// Meeting people: a profile near the player's age, a few browses a month, a friend request.
class CharacterSearchCase : public ui::Behaviour {
 public:
  CharacterSearchCase(ui::Screen& screen, Managers& m);
  void OnShow() override;
  void NextProfileButton();
  void FriendRequestSentNew();
  void SendFriendRequest();
  // Shows the profile drawn.
  void ScreenUpdate();

  SearchState state;
  ui::Image* Portrait;
  ui::Label* NameText;
  ui::Label* AgeText;
  ui::Label* GenderText;
  ui::Label* JobText;
  ui::Label* SalaryText;
  ui::Label* OrientationText;
  ui::Slider* IQBar;
  ui::Slider* LooksBar;

 private:
  Managers& m_;
};

}  // namespace orv
