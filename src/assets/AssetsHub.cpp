/*
 * Builds the assets hub and the two home panels, and attaches to each home panel the behaviour
 * that fills it and keeps it current. The tiles and the back button move between panels through
 * the shared button map.
 */
#include "assets/AssetsHub.h"

#include "assets/PropertyScreens.h"
#include "game/Managers.h"

namespace orv {

void BuildAssetsScreens(ui::Root& root, Managers& m) {
  GameButtonMap& map = m.buttonMap;
  auto& hub = AddPanel(root, map, "AssetsHub", "Assets", Panel::AssetsHub);
  {
    auto& grid = hub.Add<ui::Group>("Assets", ui::Layout::TileGrid);
    grid.columns = 2;
    PanelButton(grid, "OpenMyHome", "My home", "house", map, Panel::MyHome);
    PanelButton(grid, "OpenPropertyShop", "Homes", "house", map, Panel::PropertyShop);
    PanelButton(grid, "OpenVehicleShop", "Vehicles", "car", map, Panel::VehicleShop);
    PanelButton(grid, "OpenMyVehicles", "My vehicles", "car", map, Panel::MyVehicles);
    BackButton(hub, map, Panel::MainScreen);
  }
  auto& shop = AddPanel(root, map, "PropertyShowCase", "Homes", Panel::PropertyShop);
  // The shop takes its row count from the catalogue here, so the catalogue must be loaded first.
  shop.Attach<PropertyShowCase>(shop, m);
  auto& home = AddPanel(root, map, "CurrentPropertyShowCase", "My home", Panel::MyHome);
  home.Attach<CurrentPropertyShowCase>(home, m);
}

}  // namespace orv
