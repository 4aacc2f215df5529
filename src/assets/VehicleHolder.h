#pragma once

#include <vector>

#include "assets/Vehicles.h"
#include "core/FieldList.h"
#include "engine/ui/Widget.h"

namespace orv {

struct Managers;
class Registry;

// Owned vehicles, their ages and their total boost. Every frame it brings the owned list's
// rows and the total in step with what is owned, then has the calendar speed worked out.
class VehicleHolder {
 public:
  explicit VehicleHolder(Managers& m) : m_(m) {}

  // Coming into service: the catalogue's ids, the age table, the preset garage.
  void Start();
  // Once a frame: the owned list when it changed, then the calendar speed.
  void Update();
  // The owned vehicles grow `months` older.
  void AgeOwned(int months);
  // Clears the running flag of the rewarded boost.
  void StopAdBoost();

  bool Owns(int id) const;
  bool Known(int id) const { return id >= 0 && static_cast<std::size_t>(id) < vehicleList.size(); }
  const Vehicles& VehicleAt(int id) const { return vehicleList[static_cast<std::size_t>(id)]; }
  int OwnedCount() const { return static_cast<int>(MyVehicleList.size()); }

  // A save names vehicles by id: those the catalogue does not have are dropped, and a
  // vehicle is listed once.
  std::vector<int> KnownVehicles(const std::vector<int>& ids) const;
  // One age per catalogue record; what a save holds beyond the catalogue is dropped.
  std::vector<int> AgesForCatalogue(std::vector<int> ages) const;

  void Register(Registry& r);
  // The fields: registry name, new-life value, save member.
  template <class V>
  void Fields(V& v) {
    v("VehicleHolder.MyVehicleList", MyVehicleList, Reset(Empty),
      Saved("MyVehicleListIDs").Loaded([this](const std::vector<int>& ids) {
        return KnownVehicles(ids);
      }));
    v("VehicleHolder.ActiveAndRunning", ActiveAndRunning, Reset(Empty), Saved("ActiveAndRunning"));
    v("VehicleHolder.vehicleAge", vehicleAge,
      Saved("vehicleAge").Loaded([this](const std::vector<int>& ages) {
        return AgesForCatalogue(ages);
      }));
    v("VehicleHolder.totalTimeBoost", totalTimeBoost, Reset(0), Saved("totalTimeBoost"));
    v("VehicleHolder.LicenceIsActive", LicenceIsActive);
    v("VehicleHolder.SpaceAvailabe", SpaceAvailabe);
    v("VehicleHolder.TotalTimeBoosteAvailable", TotalTimeBoosteAvailable);
    v("VehicleHolder.CurrentAutoMobile", CurrentAutoMobile);
    v("VehicleHolder.CurrentBoat", CurrentBoat);
    v("VehicleHolder.CurrentPlane", CurrentPlane);
  }

  static constexpr int kNone = -1;

  std::vector<Vehicles> vehicleList;  // the catalogue
  std::vector<int> MyVehicleList;     // VehicleIDs, in the order bought
  std::vector<bool> ActiveAndRunning;
  std::vector<int> vehicleAge;  // months, by VehicleID
  int totalTimeBoost = 0;
  // The vehicle last chosen on the shop card, per category (kNone: none).
  int CurrentAutoMobile = kNone;
  int CurrentBoat = kNone;
  int CurrentPlane = kNone;
  // What the last speed computation found.
  bool LicenceIsActive = false;
  bool SpaceAvailabe = false;
  bool TotalTimeBoosteAvailable = false;
  // A preset garage: none is configured.
  std::vector<int> savedVehicles;
  std::vector<int> savedVehicleAge;

  // The my-vehicles screen's parts that follow the owned list.
  ui::List* MyVehicleRows = nullptr;
  ui::Widget* EmptyListNotice = nullptr;
  ui::Label* TotalBoostText = nullptr;

 private:
  void RebuildOwned();

  Managers& m_;
  // The owned list as last rebuilt; the first frame (and the first after a restore) builds.
  std::vector<int> lastOwned_;
  bool built_ = false;
};

}  // namespace orv
