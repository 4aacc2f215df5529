#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/VehicleScreens.h"
#include "assets/Vehicles.h"
#include "support/TestGame.h"

namespace orv::testing {

inline Vehicles MakeVehicle(std::string name, VehicleType kind, int boost, float price,
                            float upkeep = 100.0f) {
  Vehicles v;
  v.key = name;
  v.VehicleName = std::move(name);
  v.Category = kind;
  v.vehicleImage = VehicleSprite(kind);
  v.BoostPercentage = boost;
  v.CostPrice = price;
  v.MaintainCost = upkeep;
  return v;
}

// A small catalogue: two cars, a boat and a plane, the shop offering each in its category.
enum SmallGarage { kHatch = 0, kSedan, kBoat, kPlane };
inline DesignData WithSmallGarage() {
  DesignData d = BuiltInData();
  VehicleData& vd = d.vehicles;
  vd.vehicles = {MakeVehicle("Hatch", VehicleType::Automobile, 20, 10000.0f, 100.0f),
                 MakeVehicle("Sedan", VehicleType::Automobile, 30, 20000.0f, 250.0f),
                 MakeVehicle("Boat", VehicleType::Watercraft, 50, 40000.0f, 400.0f),
                 MakeVehicle("Plane", VehicleType::AirCraft, 100, 200000.0f, 2000.0f)};
  for (std::size_t i = 0; i < vd.vehicles.size(); ++i)
    vd.vehicles[i].VehicleID = static_cast<int>(i);
  vd.shops = {{"Cars", VehicleType::Automobile, kHatch, {kHatch, kSedan}},
              {"Boats", VehicleType::Watercraft, kBoat, {kBoat}},
              {"Aircraft", VehicleType::AirCraft, kPlane, {kPlane}}};
  vd.MaxSeconds = 60;
  vd.MaxLimitededSeconds = 90;
  return d;
}

// A headless game on the small catalogue, with a home whose garage holds `garage`.
struct VehicleGame : TestGame {
  explicit VehicleGame(int garage = 2) : TestGame(WithSmallGarage()) {
    m().property.TotalGarageSpace = garage;
    m().finance.BankBalance = 1000000.0f;
    Frames(1);
  }
  std::vector<int>& Owned() { return m().vehicles.MyVehicleList; }
  float Speed() { return m().timeCode.speed; }
  // Puts a vehicle on the shop card and presses Buy.
  void Buy(int id) {
    Show(21);
    m().vehicleShop->VehicleID = id;
    Frames(1);
    Click("VehicleShop/OnCickBuyCarButton");
    Frames(1);
  }
  void Show(int panel) {
    m().buttonMap.ActivatePanel(panel);
    Frames(1);
  }
};

}  // namespace orv::testing
