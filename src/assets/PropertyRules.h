#pragma once

#include <functional>
#include <string>

#include "assets/PropertyHolder.h"
#include "ui/MessageSink.h"

namespace orv {

struct Managers;

// What the home rules read and change, by reference, so that a rule runs the same with or
// without screens.
struct PropertyDesk {
  PropertyHolder& home;
  const float& balance;
  std::function<void(float)> pay;      // takes money from the balance (the ledger also saves)
  std::function<void(float)> receive;  // adds money to the balance (and saves)
};

// The desk of the game in play.
PropertyDesk PropertyDeskOf(Managers& m);

// Buying the home `id`: with the price in the bank, while homeless or renting (the rented
// home itself too). The home is owned at level 1, from an age of 0.
Verdict BuyCode(PropertyDesk& d, int id);
// Renting the home `id`: with more than its rent in the bank (else nothing is said), while
// homeless or renting another. The first rent is paid now.
Verdict RentCode(PropertyDesk& d, int id);
// Upgrading an owned level-1 home to level 2 for upgrade-cost entry 1; at any other level
// nothing happens.
Verdict UpgradeHouse(PropertyDesk& d);
// Selling the owned home `shownId` for its value; nothing happens for any other.
Verdict SaleHouse(PropertyDesk& d, int shownId);
// Moving out of the rented home `shownId`, with no refund; nothing happens for any other.
Verdict VacateHouse(PropertyDesk& d, int shownId);

// What the current home sells for: 0 rented or with none; else the price and 3 % of it a
// year, added a month at a time, and 70 % of the upgrade paid for the level reached.
float PropertyAgeValue(const PropertyHolder& home);

// Once a month: a home held, owned or rented, grows a month older.
void AgeHome(PropertyHolder& home);

// A number as plain decimal text: 5000 gives "5000", 2500.5 gives "2500.5".
std::string PlainNumber(float value);

}  // namespace orv
