#pragma once

#include <string>
#include <vector>

namespace orv {

enum class VehicleType : int { Automobile = 1, Watercraft = 2, AirCraft = 3 };

// One record of the vehicle catalogue; its id is its index.
struct Vehicles {
  int VehicleID = 0;
  std::string key;  // how the data file refers to it
  std::string VehicleName;
  VehicleType Category = VehicleType::Automobile;
  std::string vehicleImage;  // sprite id
  int BoostPercentage = 0;
  float MaintainCost = 0.0f;
  float CostPrice = 0.0f;
};

// One category of the vehicle shop: its rows, in order, and the record its card opens on.
struct VehicleShop {
  std::string Title;
  VehicleType Category = VehicleType::Automobile;
  int FirstVechileId = 0;
  std::vector<int> rows;
};

// The vehicle catalogue with its shop, and the lengths of the rewarded time boost.
struct VehicleData {
  std::vector<Vehicles> vehicles;
  std::vector<VehicleShop> shops;
  int MaxSeconds = 60;
  int MaxLimitededSeconds = 90;
};

// The picture of a vehicle of this kind, as the client draws it.
inline const char* VehicleSprite(VehicleType t) {
  switch (t) {
    case VehicleType::Watercraft:
      return "boat";
    case VehicleType::AirCraft:
      return "plane";
    default:
      return "car";
  }
}

}  // namespace orv
