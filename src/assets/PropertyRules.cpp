/*
 * Holds the rules for buying, renting, upgrading, selling and leaving a home, and for its value
 * and age. Each deal checks its conditions first, then moves any money through the desk's
 * functions, then changes the holder, so a refusal changes nothing. The returned Verdict carries
 * the message for the player, and the holder's next Update works out garage space and
 * homelessness.
 */
#include "assets/PropertyRules.h"

#include <charconv>

#include "game/Managers.h"
#include "money/MoneyFormat.h"

namespace orv {

namespace {
const char* const kNoFunds = "Insufficient Funds";
const char* const kOneHome = "You can not live in more than one property";
const char* const kOwnIt = "You already own the property";

// Moving in: a new home starts its age again.
void MoveIn(PropertyHolder& h, int id, bool rented) {
  h.myProperty = id;
  h.itsRented = rented;
  if (!rented) h.Level = 1;
  h.propertyAge = 0;
}
}  // namespace

PropertyDesk PropertyDeskOf(Managers& m) {
  // The balance is a reference and the functions keep a reference to m, so the desk sees the
  // current balance and must not outlive m.
  return PropertyDesk{m.property, m.finance.BankBalance,
                      [&m](float amount) { m.finance.DeductThisAmount(amount); },
                      [&m](float amount) { m.finance.AddThisAmount(amount); }};
}

Verdict BuyCode(PropertyDesk& d, int id) {
  const Property* home = d.home.At(id);
  if (!home) return Verdict::No();
  // Having exactly the price is enough. Funds are checked before ownership, so an owner who is
  // short of money hears about the funds.
  if (d.balance < home->PropertyCost) return Verdict::No(kNoFunds);
  PropertyHolder& h = d.home;
  // Buying the home now rented passes both branches and turns the rental into ownership.
  if (id != h.myProperty) {
    if (h.HasHome() && !h.itsRented) return Verdict::No(kOneHome);
  } else if (!h.itsRented) {
    return Verdict::No(kOwnIt);
  }
  d.pay(home->PropertyCost);
  MoveIn(h, id, false);
  return Verdict::Yes("Congratulation\nYou are the owner of this property now");
}

Verdict RentCode(PropertyDesk& d, int id) {
  const Property* home = d.home.At(id);
  if (!home) return Verdict::No();
  // The balance must exceed the rent: with a rent of 500, 500 is refused and 501 accepted.
  if (!(d.balance > home->Rent)) return Verdict::No();
  PropertyHolder& h = d.home;
  if (id != h.myProperty) {
    if (h.HasHome() && !h.itsRented) return Verdict::No(kOneHome);
  } else {
    return Verdict::No(h.itsRented ? "You are already renting this property." : kOwnIt);
  }
  d.pay(home->Rent);
  // The level falls to 0 with the holder's next check.
  MoveIn(h, id, true);
  return Verdict::Yes("Congratulation\nYou are renting this property now");
}

Verdict UpgradeHouse(PropertyDesk& d) {
  PropertyHolder& h = d.home;
  if (h.Level != 1 || !h.HasHome() || h.itsRented) return Verdict::No();
  // Before the holder has filled its table, the same 5 % of the price is worked out directly.
  const float cost = h.UpgradeCosts.empty() ? h.UpgradeCostFor(1) : h.UpgradeCosts[0];
  if (!(d.balance >= cost)) return Verdict::No(kNoFunds);
  d.pay(cost);
  h.Level = 2;
  return Verdict::Yes("Property Upgraded Successfully");
}

float PropertyAgeValue(const PropertyHolder& h) {
  const Property* home = h.Home();
  if (!home || h.itsRented) return 0.0f;
  const float cost = home->PropertyCost;
  // A home of 120000 gains 300 a month, so after 12 months it is worth 123600. At level 2, 70 % of
  // the 6000 upgrade adds 4200, giving 127800.
  const float monthly = cost * 3.0f / 100.0f / 12.0f;
  float value = cost;
  // Month by month, as the value has always grown (the sum in single precision).
  for (int i = 0; i < h.propertyAge; ++i) value += monthly;
  if (value < 0.0f) value = 0.0f;
  if (h.Level >= 2) {
    // Level 2 maps to entry 0, the one UpgradeHouse charges; the size test covers a table that is
    // too short.
    const std::size_t entry = static_cast<std::size_t>(h.Level - 2);
    if (entry < h.UpgradeCosts.size()) value += h.UpgradeCosts[entry] * 70.0f / 100.0f;
  }
  return value;
}

Verdict SaleHouse(PropertyDesk& d, int shownId) {
  PropertyHolder& h = d.home;
  // The id on the card must still be the current home, so a card that is out of date sells
  // nothing.
  if (!h.HasHome() || shownId != h.myProperty || h.itsRented) return Verdict::No();
  // Worked out before the home is cleared, since the value is 0 without a home.
  const float value = PropertyAgeValue(h);
  d.receive(value);
  // The level stays: it falls back only with the next purchase or rent.
  h.myProperty = PropertyHolder::kNoHome;
  return Verdict::Yes("Property Sold For " + MoneyForamt(value));
}

Verdict VacateHouse(PropertyDesk& d, int shownId) {
  PropertyHolder& h = d.home;
  if (!h.HasHome() || shownId != h.myProperty || !h.itsRented) return Verdict::No();
  h.myProperty = PropertyHolder::kNoHome;
  h.itsRented = false;
  return Verdict::Yes("Please Buy Or Rent The Property");
}

void AgeHome(PropertyHolder& h) {
  if (h.HasHome()) h.propertyAge += 1;
}

std::string PlainNumber(float value) {
  char buf[64];
  // Gives the shortest fixed-point text that reads back as the same float. Text longer than the
  // buffer gives "0".
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  return r.ec == std::errc() ? std::string(buf, r.ptr) : std::string("0");
}

}  // namespace orv
