#pragma once

#include <vector>

#include "engine/ui/Widget.h"

namespace orv {

class Registry;

// The full panels. The numbers are fixed: scripts and the registry name a panel by its
// number (`show 2`, GameButtonMap.ActivePanel == 2).
enum class Panel : int {
  ActivitiesHub = 1,
  MainScreen = 2,
  BusinessHome = 3,
  FamilyHub = 4,
  Gym = 5,
  Food = 6,
  ChildrenList = 7,
  BusinessDetail = 8,
  Library = 9,
  Salon = 10,
  Hospital = 11,
  Education = 12,  // the courses
  JobBoard = 13,   // the fields
  Resume = 14,
  FinanceReport = 15,
  LoanApplication = 16,
  LicenceOffice = 17,
  PropertyShop = 18,
  MyVehicles = 19,
  JobList = 20,  // the jobs of one field
  VehicleShop = 21,
  AssetsHub = 22,
  CareerHub = 23,
  LoanOverview = 24,
  HeistSetUp = 25,
  Casino = 26,   // blackjack
  Options = 27,  // life coins
  DailyBonus = 28,
  WeekSchedule = 29,
  MeetPeople = 30,
  Adoption = 31,
  MyHome = 32,
  MoneyHub = 33,
  LifeLog = 34,
  PastLives = 35,
  ContactList = 36,
  Profile = 37,
  HeistMiniGame = 41,
};

constexpr int PanelNumber(Panel p) { return static_cast<int>(p); }

// The panel switcher: shows exactly one full screen at a time.
class GameButtonMap {
 public:
  static constexpr int kPanelSlots = 42;  // panel numbers 0..41

  GameButtonMap() : PanelMenu(kPanelSlots, nullptr) {}

  // Puts a screen into a slot; a later screen in the same slot replaces it.
  void SetPanel(Panel panel, ui::Screen* screen);
  // An empty slot does nothing.
  void ActivatePanel(Panel panel);
  // By number, as scripts and the registry give it: an empty slot or a number outside the
  // table does nothing.
  void ActivatePanel(int number);
  // The number of the shown panel, or -1.
  int ActivePanel() const;
  // The screen in a panel's slot, or null.
  ui::Screen* PanelScreen(Panel panel) const;

  void Register(Registry& r);

  std::vector<ui::Screen*> PanelMenu;
};

// A full panel of the game: a screen added to the root and put into its slot.
ui::Screen& AddPanel(ui::Root& root, GameButtonMap& map, const char* name, const char* title,
                     Panel panel);
// A dialog of the game: a screen over the panels, hidden until it is shown. Attach its
// controller after, so that building it calls no OnHide.
ui::Screen& AddDialog(ui::Root& root, const char* name, const char* title = "");
// A button that switches to another full panel.
ui::Button& PanelButton(ui::Widget& parent, const std::string& name, const std::string& text,
                        const char* icon, GameButtonMap& map, Panel panel);
// The "Back" button of a panel: a cancel that returns to the panel above it.
ui::Button& BackButton(ui::Widget& parent, GameButtonMap& map, Panel to);

}  // namespace orv
