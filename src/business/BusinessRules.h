#pragma once

#include <functional>

#include "business/BusinessHolder.h"
#include "ui/MessageSink.h"

namespace orv {

struct Managers;

// What the business rules read and change of one life, by reference, so that a rule runs
// the same from a screen, a test or a batch of lives.
struct BusinessDesk {
  BusinessHolder& business;
  int& weekTime;        // the player's free hours this week: a change of hours moves it at once
  const int& smart;     // the player's IQ
  const float& balance;
  std::function<void(float)> pay;  // takes money from the balance (the ledger also saves)
};

// The desk of the game in play.
BusinessDesk BusinessDeskOf(Managers& m);

// Buying business `id`: the price first, then 50 free hours, then the IQ. On success it is
// paid and owned, every business goes through one extra month of the simulation, and its
// hours come out of the week's free hours at once. A business already owned is not sold
// twice (silently).
Verdict BuyBusiness(BusinessDesk& d, int id);

// The upgrades the confirmation carries, by their identifier.
enum class BusinessUpgrade { Staff = 1, Management = 2, NewBranch = 3 };

// The prices of the three upgrades of one business, from its purchase price.
struct UpgradeCosts {
  float staff = 0.0f;
  float management = 0.0f;
  float branch = 0.0f;
};
// `branchBefore` is kept when the business already has more branches than the table knows.
UpgradeCosts UpgradeCostsOf(float price, int branches, float branchBefore);

// Performs an upgrade of business `id` at `cost` once more checked against the balance:
// a refusal (the balance dropped, nothing of that kind left to buy, an unknown identifier)
// is silent and changes nothing. Asks the detail screen to redraw when it goes ahead.
Verdict PerformUpgrade(BusinessDesk& d, int id, int purchaseID, float cost);

// What the promotion sliders offer: a discount d in percent and an advertising level a.
struct Promotion {
  int LocalDiscount = 0;
  int PopularityDiscount = 0;
  int PopularityAdvertise = 0;
  int TotalBoost = 0;
  float CostOfAdvertise = 0.0f;
};
Promotion PromotionOf(const BusinessHolder& b, int id, float d, float a);
// Sets the business's booster, discount and advertising budget when the balance covers the
// first month's advertising (which the month's result pays, not the balance).
Verdict ApplyPromotion(BusinessDesk& d, int id, const Promotion& p);

// Closes an open business, or reopens a closed one when the week has its hours (a short
// message when it has not). The weekly hours are recomputed in every case, and the week's
// free hours follow them at once.
Verdict OpenShutBusiness(BusinessDesk& d, int id);

}  // namespace orv
