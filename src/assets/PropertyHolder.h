#pragma once

#include <vector>

#include "core/FieldList.h"

namespace orv {

class Registry;

// The player's home. Its rules join with the property screens; for now it is the record the
// save carries.
class PropertyHolder {
 public:
  static constexpr int kNoHome = -100;
  void Register(Registry& r);
  // The fields: registry name, new-life value, save member.
  template <class V>
  void Fields(V& v) {
    v("PropertyHolder.myProperty", myProperty,
      Saved("myPropertyID").Loaded(NoHomeIfNegative).Stored(NoHomeIfNegative));
    v("PropertyHolder.Level", Level, Reset(0), Saved("Level"));
    v("PropertyHolder.itsRented", itsRented, Saved("itsRented"));
    v("PropertyHolder.propertyAge", propertyAge, Reset(0), Saved("propertyAge"));
    v("PropertyHolder.TotalGarageSpace", TotalGarageSpace, Reset(0), Saved("TotalGarageSpace"));
    v("PropertyHolder.UpgradeCosts", UpgradeCosts, Saved("UpgradeCosts"));
  }
  bool HasHome() const { return myProperty >= 0; }
  // Any negative id is no home, and no home is kept as kNoHome.
  static int NoHomeIfNegative(int id) { return id < 0 ? kNoHome : id; }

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
  // The fields: registry name, new-life value, save member.
  template <class V>
  void Fields(V& v) {
    v("VehicleHolder.MyVehicleList", MyVehicleList, Reset(Empty), Saved("MyVehicleListIDs"));
    v("VehicleHolder.ActiveAndRunning", ActiveAndRunning, Reset(Empty), Saved("ActiveAndRunning"));
    v("VehicleHolder.vehicleAge", vehicleAge, Saved("vehicleAge"));
    v("VehicleHolder.totalTimeBoost", totalTimeBoost, Reset(0), Saved("totalTimeBoost"));
  }

  std::vector<int> MyVehicleList;  // VehicleIDs, in the order bought
  std::vector<bool> ActiveAndRunning;
  std::vector<int> vehicleAge;
  int totalTimeBoost = 0;
};

}  // namespace orv
