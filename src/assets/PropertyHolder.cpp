#include "assets/PropertyHolder.h"

#include "engine/registry/Registry.h"

namespace orv {

void PropertyHolder::Register(Registry& r) {
  r.Bind("PropertyHolder.myProperty", myProperty);
  r.Bind("PropertyHolder.Level", Level);
  r.Bind("PropertyHolder.itsRented", itsRented);
  r.Bind("PropertyHolder.propertyAge", propertyAge);
  r.Bind("PropertyHolder.TotalGarageSpace", TotalGarageSpace);
  r.Bind("PropertyHolder.UpgradeCosts", UpgradeCosts);
}

void VehicleHolder::Register(Registry& r) {
  r.Bind("VehicleHolder.MyVehicleList", MyVehicleList);
  r.Bind("VehicleHolder.ActiveAndRunning", ActiveAndRunning);
  r.Bind("VehicleHolder.vehicleAge", vehicleAge);
  r.Bind("VehicleHolder.totalTimeBoost", totalTimeBoost);
}

}  // namespace orv
