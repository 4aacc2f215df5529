/*
 * Declares the character creation screen and the pads of its avatar picker, which report a choice
 * by writing the screen's selectedAvtarID for Update to pick up.
 */
#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace orv {

struct Managers;

// One avatar in the picker.
class AvtarPads : public ui::Behaviour {
 public:
  // Writing "class" in the parameter declares PlayerCreation ahead of its definition below; the
  // screen_ member relies on that too.
  AvtarPads(ui::Widget& row, Managers& m, class PlayerCreation& screen, int id);
  void OnSelectAvatar();

  int Id;
  ui::Image* Face;
  ui::Label* GenderTxt;

 private:
  // A reference to the screen that made the pad, which has to outlive it.
  PlayerCreation& screen_;
};

// The character creation screen: avatar, name, preference and the guide switch.
class PlayerCreation : public ui::Behaviour {
 public:
  PlayerCreation(ui::Screen& screen, Managers& m);
  void OnShow() override;
  void Update() override;

  void browseAvatar() { AvtarPanel->Show(); }
  void SelectSexualPrefrence(int num);
  void ShowGuidButton();
  void OnClickSetName();
  void RandomNameGenerator();
  void OnClickFinished();

  int selectedAvtarID = 0;
  // The avatar last drawn; -1 matches no avatar, so the first Update draws one.
  int lastID = -1;
  ui::Image* AvatarImage;
  std::string CharacterName;
  // The switch as shown, copied to the player only on finishing.
  bool ShowGuide = true;
  // Runs from 1 to 3, in the order of the three highlight buttons below.
  int sexualPreference = 1;
  ui::Button* ShowGuideColor;
  ui::Button* HetroHighLight;
  ui::Button* HomoHighLight;
  ui::Button* BiHighLight;
  ui::InputField* firstNamesInput;
  ui::Widget* AvtarPanel;
  ui::List* AvtarHolder;
  ui::Color OnColor{67, 170, 139, 255};
  ui::Color OffColor{107, 111, 120, 255};

 private:
  void DrawGuide();
  void DrawPreference();
  bool SelectedIsFemale() const;
  ui::Screen& screen_;
  Managers& m_;
};

}  // namespace orv
