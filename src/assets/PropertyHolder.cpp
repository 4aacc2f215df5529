/*
 * Keeps the player's home and what follows from it: garage space, upgrade costs and homelessness.
 * Other code changes the home id, level or rented flag, and Update notices this by comparing id
 * and level with those of its last check. HomeExpenseChange does its own comparison for the
 * ledger, so the two do not disturb each other.
 */
#include "assets/PropertyHolder.h"

#include <algorithm>

#include "core/FieldVisitors.h"
#include "engine/registry/Registry.h"

namespace orv {

const char* LocationName(PropertyLocation where) {
  switch (where) {
    case PropertyLocation::OnHills:
      return "On the hills";
    case PropertyLocation::InCity:
      return "In the city";
    case PropertyLocation::CountrySide:
      return "In the countryside";
    case PropertyLocation::PrivateIsland:
      return "On a private island";
  }
  // A number outside the enum gives an empty text.
  return "";
}

const Property* PropertyHolder::At(int id) const {
  // Negative ids, kNoHome among them, are turned away before the cast to an unsigned index.
  if (id < 0 || static_cast<std::size_t>(id) >= properties.size()) return nullptr;
  return &properties[static_cast<std::size_t>(id)];
}

const Property* PropertyHolder::Home() const { return At(myProperty); }

int PropertyHolder::CurrentHomeRooms() const {
  const Property* home = Home();
  return home ? home->NumberOfRooms : 0;
}

float PropertyHolder::UpgradeCostFor(int k) const {
  const Property* home = Home();
  // Each step is 5 % of the price: for a home of 100000, entry 2 costs 10000.
  return home ? home->PropertyCost * 5.0f / 100.0f * static_cast<float>(k) : 0.0f;
}

void PropertyHolder::upgradecostUpdate() {
  if (!HasHome()) {
    std::fill(UpgradeCosts.begin(), UpgradeCosts.end(), 0.0f);
    return;
  }
  // The list may be empty or come from a save, so it is brought to four entries before they are
  // written by index.
  UpgradeCosts.resize(4);
  for (int k = 1; k <= 4; ++k) UpgradeCosts[static_cast<std::size_t>(k - 1)] = UpgradeCostFor(k);
}

int PropertyHolder::GarageSpaceFor() const {
  const Property* home = Home();
  if (!home) return 0;
  if (Level == 2) return home->Garagelvl2;
  if (Level == 1) return home->BaseGarage;
  // An owned home still at level 0 has no spaces until Update raises it to level 1.
  return itsRented ? home->BaseGarage : 0;
}

void PropertyHolder::GarageSpaceOfUpgradableProperty() { TotalGarageSpace = GarageSpaceFor(); }

void PropertyHolder::Update(bool& IsHomeLess) {
  bool changed = Level != lastLevel || myProperty != lastProperty;
  // An id the catalogue does not hold (a save made with a longer one) is no home.
  if (myProperty != kNoHome && !Home()) {
    myProperty = kNoHome;
    changed = true;
  }
  if (changed) {
    GarageSpaceOfUpgradableProperty();
    if (HasHome()) upgradecostUpdate();
    IsHomeLess = !HasHome();
    lastProperty = myProperty;
    // Stored before the level is put right below, so a correction counts as a change on the next
    // frame. An owned home at level 0 gets 0 spaces now, becomes level 1, and gets its base garage
    // a frame later.
    lastLevel = Level;
  }
  // The garage follows a level put right here on the next frame.
  if (!HasHome()) {
    if (Level >= 2) Level = 0;
  } else if (itsRented) {
    if (Level != 0) Level = 0;
  } else if (Level <= 0) {
    Level = 1;
  }
}

std::optional<float> PropertyHolder::HomeExpenseChange() {
  // Asking uses up the change: a second call gives nullopt until the home or the rented flag
  // changes again. A lost home gives 0, which is not the same as no change.
  if (myProperty == ledgerHome_ && itsRented == ledgerRented_) return std::nullopt;
  ledgerHome_ = myProperty;
  ledgerRented_ = itsRented;
  const Property* home = Home();
  if (!home) return 0.0f;
  return itsRented ? home->Rent : home->PropertyMaintenanceCost;
}

void PropertyHolder::StartNewLife() {
  ResetForNewLife(*this);
  myProperty = properties.empty() ? kNoHome : 0;
  itsRented = true;
  // kUnseen differs from any id or level in use, so the next Update recalculates even if the new
  // life starts in the same home.
  lastProperty = kUnseen;
  lastLevel = kUnseen;
}

void PropertyHolder::Register(Registry& r) {
  BindFields(r, *this);
  r.Op("PropertyHolder.upgradecostUpdate", [this] { upgradecostUpdate(); });
  r.Op("PropertyHolder.GarageSpaceOfUpgradableProperty",
       [this] { GarageSpaceOfUpgradableProperty(); });
  r.Computed("PropertyHolder.CurrentHomeRooms", [this] { return Value::Of(CurrentHomeRooms()); });
}

}  // namespace orv
