#pragma once

#include <vector>

namespace orv {

class Registry;

// The player's home. Its rules join with the property screens; for now it is the record the
// save carries.
class PropertyHolder {
 public:
  static constexpr int kNoHome = -100;
  void Register(Registry& r);
  bool HasHome() const { return myProperty >= 0; }

  int myProperty = kNoHome;  // PropertyID, or kNoHome
  int Level = 0;
  bool itsRented = false;
  int propertyAge = 0;
  int TotalGarageSpace = 0;
  std::vector<float> UpgradeCosts;
};

// Owned vehicles and their boost. The same: a record until the vehicle rules join.
class VehicleHolder {
 public:
  void Register(Registry& r);

  std::vector<int> MyVehicleList;  // VehicleIDs, in the order bought
  std::vector<bool> ActiveAndRunning;
  std::vector<int> vehicleAge;
  int totalTimeBoost = 0;
};

}  // namespace orv
