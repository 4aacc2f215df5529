#pragma once

#include <optional>
#include <vector>

#include "assets/Property.h"
#include "core/FieldList.h"

namespace orv {

class Registry;

// The player's home: at most one, rented or owned (and then perhaps upgraded), or none.
// The rules that change it are in PropertyRules; the holder keeps what follows from the home
// and its level (garage space, upgrade costs, the player's homelessness) in step every frame.
class PropertyHolder {
 public:
  static constexpr int kNoHome = -100;
  // A home no id is equal to: the next check runs whatever the home.
  static constexpr int kUnseen = -1000;

  explicit PropertyHolder(const std::vector<Property>& catalogue) : properties(catalogue) {}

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
  // Any negative id is no home, and no home is kept as kNoHome.
  static int NoHomeIfNegative(int id) { return id < 0 ? kNoHome : id; }

  // The current home's record; null with none (an id the catalogue does not hold is none).
  const Property* Home() const;
  bool HasHome() const { return Home() != nullptr; }
  // The record of a catalogue id; null outside the catalogue.
  const Property* At(int id) const;
  // The rooms of the current home; 0 with none.
  int CurrentHomeRooms() const;

  // The upgrade cost table of the current home: 5, 10, 15 and 20 % of its price; with no
  // home the entries held become 0.
  void upgradecostUpdate();
  // The garage spaces of the current home at its level.
  void GarageSpaceOfUpgradableProperty();
  int GarageSpaceFor() const;
  // Entry k (1..4) of the upgrade table the current home has; 0 with none.
  float UpgradeCostFor(int k) const;
  // Every frame: what follows from the home (garage space, upgrade costs, the player's
  // homelessness) is brought up to date when the home or the level changed, then the level
  // is brought back to what the home allows.
  void Update(bool& IsHomeLess);
  // A new life: the first home of the catalogue, rented from scratch; the next check runs.
  void StartNewLife();

  const std::vector<Property>& properties;  // the catalogue, in shop order
  int myProperty = kNoHome;                 // PropertyID, or kNoHome
  int Level = 0;                            // 0 rented, 1 owned, 2 owned and upgraded
  bool itsRented = false;
  int propertyAge = 0;  // months held
  int TotalGarageSpace = 0;
  std::vector<float> UpgradeCosts;
  // The home and level at the last check; at first those of a game with no life yet.
  int lastProperty = kNoHome;
  int lastLevel = 0;

  // The ledger's monthly amount for the home, when the home or its rented flag changed since
  // the ledger last asked: the rent when rented, the maintenance when owned, 0 with none.
  std::optional<float> HomeExpenseChange();

 private:
  int ledgerHome_ = kNoHome;
  bool ledgerRented_ = false;
};

}  // namespace orv
