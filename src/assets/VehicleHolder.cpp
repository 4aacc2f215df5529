/*
 * Keeps the list of owned vehicles and what follows from it: ages, total boost and the rows of the
 * my-vehicles screen. Other code edits the owned list directly; Update finds the change by
 * comparing it with a copy and rebuilds the rest. Ids are positions in the catalogue, so Start has
 * to fill that before an id or an age table can be checked.
 */
#include "assets/VehicleHolder.h"

#include <algorithm>

#include "core/FieldVisitors.h"
#include "core/PlayLimits.h"
#include "engine/registry/Registry.h"
#include "game/Managers.h"

namespace orv {

void VehicleHolder::Start() {
  vehicleList = m_.data.vehicles.vehicles;
  // The id is overwritten with the position, which is how VehicleAt and vehicleAge look a vehicle
  // up.
  for (std::size_t i = 0; i < vehicleList.size(); ++i)
    vehicleList[i].VehicleID = static_cast<int>(i);
  vehicleAge.assign(vehicleList.size(), 0);
  if (!savedVehicles.empty() && !savedVehicleAge.empty()) {
    vehicleAge = AgesForCatalogue(savedVehicleAge);
    for (int id : KnownVehicles(savedVehicles)) {
      if (!Owns(id)) MyVehicleList.push_back(id);
    }
  }
  built_ = false;
}

bool VehicleHolder::Owns(int id) const {
  return std::find(MyVehicleList.begin(), MyVehicleList.end(), id) != MyVehicleList.end();
}

std::vector<int> VehicleHolder::KnownVehicles(const std::vector<int>& ids) const {
  std::vector<int> out;
  for (int id : ids) {
    if (Known(id) && std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
  }
  return out;
}

std::vector<int> VehicleHolder::AgesForCatalogue(std::vector<int> ages) const {
  ages.resize(vehicleList.size(), 0);
  return ages;
}

void VehicleHolder::Update() {
  // The rebuild goes first because totalTimeBoost is an input of the speed computed next; the
  // other way round a purchase would reach the speed a frame late.
  if (!built_ || MyVehicleList != lastOwned_) RebuildOwned();
  m_.timeSpeed.Update();
}

// The total counts every owned vehicle, whatever its category and whatever was chosen.
void VehicleHolder::RebuildOwned() {
  built_ = true;
  lastOwned_ = MyVehicleList;
  ActiveAndRunning.assign(MyVehicleList.size(), false);
  totalTimeBoost = 0;
  for (int id : MyVehicleList) {
    if (Known(id)) totalTimeBoost += VehicleAt(id).BoostPercentage;
  }
  if (MyVehicleRows) MyVehicleRows->SetCount(MyVehicleList.size());
  if (EmptyListNotice) EmptyListNotice->SetVisible(MyVehicleList.empty());
  if (TotalBoostText) {
    TotalBoostText->text = "Total Time Boost : " + std::to_string(totalTimeBoost) + "%";
  }
}

void VehicleHolder::AgeOwned(int months) {
  // A table shorter than the catalogue is filled up with zeros, so that the indexing below stays
  // within it.
  if (vehicleAge.size() < vehicleList.size()) vehicleAge.resize(vehicleList.size(), 0);
  for (int id : MyVehicleList) {
    if (!Known(id)) continue;
    int& age = vehicleAge[static_cast<std::size_t>(id)];
    age = std::min(age + months, limits::kMaxMonths);
  }
}

void VehicleHolder::StopAdBoost() { m_.ads.TimerIsRuning = false; }

void VehicleHolder::Register(Registry& r) {
  BindFields(r, *this);
  r.Op("VehicleHolder.StopAdBoost", [this] { StopAdBoost(); });
}

}  // namespace orv
