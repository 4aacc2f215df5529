#pragma once

#include <functional>
#include <string>
#include <vector>

#include "assets/Vehicles.h"
#include "ui/MessageSink.h"

namespace orv {

struct Managers;

// What the vehicle rules read and change of one life, by reference, so that a rule runs the
// same with or without screens.
struct VehicleDesk {
  const std::vector<Vehicles>& catalogue;
  std::vector<int>& owned;  // ids, in the order bought
  std::vector<int>& ages;   // months, by id
  const float& balance;
  int garageSpace;
  std::function<void(float)> pay;      // takes money from the balance (the ledger also saves)
  std::function<void(float)> receive;  // adds money to the balance (and saves)
};

// The desk of the game in play.
VehicleDesk VehicleDeskOf(Managers& m);

bool Owns(const std::vector<int>& owned, int id);
bool KnownVehicle(const std::vector<Vehicles>& catalogue, int id);

// Money first, then the garage; a licence is not needed to buy.
Verdict requirmentCheck(const VehicleDesk& d, int id);
// Buying: a vehicle already owned passes the checks and costs nothing. A yes means the
// my-vehicles screen comes next.
Verdict BuyVehicle(VehicleDesk& d, int id);

// The garage card's value: 8 % of the price a year, straight, never below 0.
float DepriciateValue(const Vehicles& v, int ageMonths);
// The my-vehicles card's value: 0.5 % of the price a month, with no floor; 0 for an id
// outside the age table.
float SaleValueCalc(const VehicleDesk& d, int id);
// What a sale on the my-vehicles card pays for a vehicle of that value: a vehicle worth less
// than nothing is given away, never paid for by the seller.
inline float PaidForSale(float value) { return value > 0.0f ? value : 0.0f; }

// Selling from the garage card, silently, for its value. No for a vehicle not owned.
Verdict SellFromGarage(VehicleDesk& d, int id);
// Selling from the my-vehicles card for `value` (what the card shows), with its message.
Verdict SellFromMyVehicles(VehicleDesk& d, int id, float value);

// The my-vehicles card's boost status for the licence and the garage.
struct BoostStatus {
  std::string text;
  bool active = false;      // the boost runs
  bool help = false;        // the help button leads somewhere
  bool ItsLicense = false;  // it leads to the courses (else to the homes)
};
BoostStatus LicenseAndSpaceStatus(bool licence, bool space);

}  // namespace orv
