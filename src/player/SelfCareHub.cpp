/*
 * Adds the activities hub panel and one panel for each place its tiles open. Each tile names its
 * destination by a Panel value, and the place's own panel is added under that same value. The
 * behaviour attached to each place is handed back through Managers.
 */
#include "player/SelfCareHub.h"

#include "game/Managers.h"
#include "player/Hospital.h"
#include "player/SelfCareScreens.h"

namespace orv {

void BuildSelfCareScreens(ui::Root& root, Managers& m) {
  GameButtonMap& map = m.buttonMap;
  auto& activities = AddPanel(root, map, "ActivitiesHub", "Activities", Panel::ActivitiesHub);
  {
    auto& grid = activities.Add<ui::Group>("Activities", ui::Layout::TileGrid);
    grid.columns = 2;
    PanelButton(grid, "OpenGym", "Gym", "dumbbell", map, Panel::Gym);
    PanelButton(grid, "OpenFood", "Food", "bowl", map, Panel::Food);
    PanelButton(grid, "OpenLibrary", "Library", "book", map, Panel::Library);
    PanelButton(grid, "OpenSalon", "Salon", "scissors", map, Panel::Salon);
    PanelButton(grid, "OpenHospital", "Hospital", "stethoscope", map, Panel::Hospital);
    BackButton(activities, map, Panel::MainScreen);
  }
  auto& gym = AddPanel(root, map, "Gym", "Gym", Panel::Gym);
  // Managers keeps the address of the object that Attach returns by reference, so this pointer is
  // good only while that object lives. The four places below follow the same pattern.
  m.gym = &gym.Attach<Gym>(gym, m);
  auto& food = AddPanel(root, map, "Food", "Food", Panel::Food);
  m.food = &food.Attach<Food>(food, m);
  auto& library = AddPanel(root, map, "Library", "Library", Panel::Library);
  m.library = &library.Attach<Library>(library, m);
  auto& salon = AddPanel(root, map, "Salon", "Salon", Panel::Salon);
  m.salon = &salon.Attach<Salon>(salon, m);
  auto& hospital = AddPanel(root, map, "Hospital", "Hospital", Panel::Hospital);
  m.hospital = &hospital.Attach<Hospital>(hospital, m);
}

}  // namespace orv
