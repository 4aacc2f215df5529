/*
 * Holds the rules for buying, valuing and selling vehicles and the wording of the boost status,
 * with no screen involved. Each rule works on a desk of references to one life's data and answers
 * with a verdict that the screens pass on. The garage card and the my-vehicles card value a
 * vehicle by different formulas, so the two sales can pay different sums.
 */
#include "assets/VehicleRules.h"

#include <algorithm>

#include "game/Managers.h"
#include "money/MoneyFormat.h"

namespace orv {

VehicleDesk VehicleDeskOf(Managers& m) {
  // The lists, ages and balance are references into the managers, but the garage space is a copy,
  // so a desk is made afresh for each action.
  return VehicleDesk{m.vehicles.vehicleList,
                     m.vehicles.MyVehicleList,
                     m.vehicles.vehicleAge,
                     m.finance.BankBalance,
                     m.property.TotalGarageSpace,
                     [&m](float amount) { m.finance.DeductThisAmount(amount); },
                     [&m](float amount) { m.finance.AddThisAmount(amount); }};
}

bool Owns(const std::vector<int>& owned, int id) {
  return std::find(owned.begin(), owned.end(), id) != owned.end();
}

bool KnownVehicle(const std::vector<Vehicles>& catalogue, int id) {
  return id >= 0 && static_cast<std::size_t>(id) < catalogue.size();
}

Verdict requirmentCheck(const VehicleDesk& d, int id) {
  if (!KnownVehicle(d.catalogue, id)) return Verdict::No();
  if (d.catalogue[static_cast<std::size_t>(id)].CostPrice > d.balance) {
    return Verdict::No("Insufficient Funds");
  }
  // One place must be free: with 3 places, 2 owned vehicles pass and 3 do not. A price equal to
  // the balance passes the test above.
  if (static_cast<int>(d.owned.size()) >= d.garageSpace) return Verdict::No("Out of garage space!");
  return Verdict::Yes();
}

Verdict BuyVehicle(VehicleDesk& d, int id) {
  Verdict allowed = requirmentCheck(d, id);
  if (!allowed.ok) return allowed;
  if (!Owns(d.owned, id)) {
    if (static_cast<std::size_t>(id) >= d.ages.size()) d.ages.resize(d.catalogue.size(), 0);
    // The age slot belongs to the id, not to one purchase, so a vehicle sold and bought again must
    // start from 0.
    d.ages[static_cast<std::size_t>(id)] = 0;
    d.pay(d.catalogue[static_cast<std::size_t>(id)].CostPrice);
    d.owned.push_back(id);
  }
  return Verdict::Yes();
}

float DepriciateValue(const Vehicles& v, int ageMonths) {
  float value = v.CostPrice;
  const float monthly = v.CostPrice * 8.0f / 100.0f / 12.0f;
  // A price of 12000 loses 12000 * 8 / 100 / 12 = 80 a month: 11040 is left after 12 months and
  // nothing after about 150, where the loop ends early.
  for (int i = 0; i < ageMonths && value > 0.0f; ++i) value -= monthly;
  return value < 0.0f ? 0.0f : value;
}

float SaleValueCalc(const VehicleDesk& d, int id) {
  if (id < 0 || static_cast<std::size_t>(id) >= d.ages.size() || !KnownVehicle(d.catalogue, id)) {
    return 0.0f;
  }
  const float price = d.catalogue[static_cast<std::size_t>(id)].CostPrice;
  const float age = static_cast<float>(d.ages[static_cast<std::size_t>(id)]);
  // A price of 10000 at 20 months gives 10000 - 1000 = 9000. Past 200 months the result is
  // negative, which PaidForSale turns into 0.
  return price + age * -0.5f * price / 100.0f;
}

namespace {
bool Remove(std::vector<int>& owned, int id) {
  auto it = std::find(owned.begin(), owned.end(), id);
  if (it == owned.end()) return false;
  owned.erase(it);
  return true;
}
int AgeOf(const VehicleDesk& d, int id) {
  return static_cast<std::size_t>(id) < d.ages.size() ? d.ages[static_cast<std::size_t>(id)] : 0;
}
}  // namespace

Verdict SellFromGarage(VehicleDesk& d, int id) {
  // The catalogue check comes first so that an unknown id leaves the owned list untouched.
  // Removing before paying means a second sale of the same id finds nothing and pays nothing.
  if (!KnownVehicle(d.catalogue, id) || !Remove(d.owned, id)) return Verdict::No();
  d.receive(DepriciateValue(d.catalogue[static_cast<std::size_t>(id)], AgeOf(d, id)));
  return Verdict::Yes();
}

Verdict SellFromMyVehicles(VehicleDesk& d, int id, float value) {
  if (!Remove(d.owned, id)) return Verdict::No();
  const float paid = PaidForSale(value);
  d.receive(paid);
  return Verdict::Yes("Vehicle Sold For " + MoneyForamt(paid));
}

BoostStatus LicenseAndSpaceStatus(bool licence, bool space) {
  const std::string inactive = "Total Time Boost Status : InActive";
  if (licence && space) return {"Total Time Boost Status : Active", true, false, false};
  // With both missing there is no single place to send the player, so help stays off; with one
  // missing, ItsLicense picks the courses or the homes.
  if (!licence && !space) {
    return {"Driving Licence Required\nGarage Space Required\n" + inactive, false, false, false};
  }
  if (!licence) {
    return {"Driving Licence Required\n" + inactive + "\nCAREER/EDUCATION/COURSES/DRIVING(COURSE)",
            false, true, true};
  }
  return {"Garage Space Required\n" + inactive, false, true, false};
}

}  // namespace orv
