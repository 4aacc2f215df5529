// The vehicle rules on a desk of plain values: buying, the two values and the two sales.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VehicleGame.h"
#include "assets/VehicleRules.h"

namespace orv {
namespace {

using testing::kBoat;
using testing::kHatch;
using testing::kPlane;
using testing::kSedan;

// Holds the plain values a VehicleDesk works on and records every payment, so a test can check
// both the resulting state and the money moved. Tests set the fields, take a desk and call a rule
// on it.
struct Garage {
  std::vector<Vehicles> catalogue = testing::WithSmallGarage().vehicles.vehicles;
  std::vector<int> owned;
  // One age in months for each of the four catalogue vehicles, indexed by id and kept whether or
  // not the vehicle is owned.
  std::vector<int> ages = std::vector<int>(4, 0);
  float balance = 50000.0f;
  int space = 2;
  std::vector<float> paid, received;

  // The desk shares the garage's lists: a purchase through it shows up in owned, and an age
  // written here later is seen by the rule. The callbacks capture this, so the garage must outlive
  // any desk taken from it.
  VehicleDesk Desk() {
    return VehicleDesk{catalogue,
                       owned,
                       ages,
                       balance,
                       space,
                       [this](float x) {
                         paid.push_back(x);
                         balance -= x;
                       },
                       [this](float x) {
                         received.push_back(x);
                         balance += x;
                       }};
  }
};

// The checks run in a fixed order, which decides the text: first the money, then the space, and
// only then whether the vehicle is already owned. So 100 in the bank with no garage reads as lack
// of funds, and a full garage refuses even a vehicle that stands in it.
TEST(VehicleBuying, RefusalsLeaveEverythingAsItWas) {
  struct Case {
    const char* what;
    float balance;
    int space;
    std::vector<int> owned;
    int id;
    const char* text;
  } cases[] = {
      {"price above the balance", 9999.0f, 2, {}, kHatch, "Insufficient Funds"},
      {"money is checked before the garage", 100.0f, 0, {}, kHatch, "Insufficient Funds"},
      {"homeless: no garage at all", 50000.0f, 0, {}, kHatch, "Out of garage space!"},
      {"a full garage", 50000.0f, 1, {kSedan}, kHatch, "Out of garage space!"},
      {"a full garage refuses even a vehicle owned",
       50000.0f,
       1,
       {kHatch},
       kHatch,
       "Out of garage space!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Garage g;
    g.balance = c.balance;
    g.space = c.space;
    g.owned = c.owned;
    // A purchase that goes through resets the age to 0, so a 7 that survives shows the refusal
    // came before any change.
    g.ages[kHatch] = 7;
    VehicleDesk d = g.Desk();
    const Verdict v = BuyVehicle(d, c.id);
    EXPECT_FALSE(v.ok);
    EXPECT_EQ(v.text, std::optional<std::string>(c.text));
    EXPECT_EQ(g.owned, c.owned);
    EXPECT_TRUE(g.paid.empty());
    EXPECT_EQ(g.ages[kHatch], 7);
  }
}

TEST(VehicleBuying, ANewVehicleIsPaidForAndStartsAtAgeZeroAnOwnedOneCostsNothing) {
  Garage g;
  g.ages[kHatch] = 40;  // left from an earlier sale
  VehicleDesk d = g.Desk();
  EXPECT_TRUE(BuyVehicle(d, kHatch).ok);
  EXPECT_EQ(g.owned, std::vector<int>{kHatch});
  EXPECT_EQ(g.paid, std::vector<float>{10000.0f});
  EXPECT_EQ(g.ages[kHatch], 0);

  // The garage has 2 spaces and holds 1 vehicle, so the second purchase passes the space check and
  // reaches the rule for owned vehicles. The age of 5 shows that this path does not restart it.
  g.ages[kHatch] = 5;
  const Verdict again = BuyVehicle(d, kHatch);
  EXPECT_TRUE(again.ok);  // the screen still moves on to my vehicles
  EXPECT_FALSE(again.text);
  EXPECT_EQ(g.owned, std::vector<int>{kHatch});
  EXPECT_EQ(g.paid.size(), 1u);
  EXPECT_EQ(g.ages[kHatch], 5);
}

// Both values fall in a straight line from the price, the garage card by 8 % a year and the
// my-vehicles card by 6 %. After 12 months 10000 is 9200 on one and 9400 on the other. The garage
// value stops at 0, reached at 150 months, while the other passes 0 at 200 months and goes
// negative, to -2000 at 240.
TEST(VehicleValues, TheGarageCardAndTheMyVehiclesCardValueAgeDifferently) {
  const Vehicles tenThousand = testing::MakeVehicle("Car", VehicleType::Automobile, 10, 10000.0f);
  struct Case {
    int months;
    float garage;
    float mine;
  } cases[] = {
      {0, 10000.0f, 10000.0f}, {12, 9200.0f, 9400.0f}, {60, 6000.0f, 7000.0f},
      {150, 0.0f, 2500.0f},    {200, 0.0f, 0.0f},      {240, 0.0f, -2000.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.months);
    EXPECT_NEAR(DepriciateValue(tenThousand, c.months), c.garage, 0.5f);
    Garage g;
    g.catalogue[kHatch] = tenThousand;
    g.ages[kHatch] = c.months;
    EXPECT_NEAR(SaleValueCalc(g.Desk(), kHatch), c.mine, 0.5f);
  }
  Garage g;
  EXPECT_EQ(SaleValueCalc(g.Desk(), 1000), 0.0f);
  EXPECT_EQ(SaleValueCalc(g.Desk(), -1), 0.0f);
  // The catalogue still holds the boat, but id 2 is now past the end of the ages, so an id must
  // fit both lists to have a value.
  g.ages.resize(2);
  EXPECT_EQ(SaleValueCalc(g.Desk(), kBoat), 0.0f) << "outside the age table";
}

// The hatch goes by the garage card's 8 % a year and the boat by the 6 % of the other card: 40000
// less 2400 after 12 months is 37600, shown as $37.60K. Neither sale resets the age; the next
// purchase does.
TEST(VehicleSelling, BothSalesPayTheirOwnValueAndKeepTheAge) {
  Garage g;
  g.owned = {kHatch, kBoat};
  g.ages[kHatch] = 12;
  g.ages[kBoat] = 12;
  VehicleDesk d = g.Desk();
  EXPECT_FALSE(SellFromGarage(d, kSedan).ok) << "not owned";
  EXPECT_FALSE(SellFromMyVehicles(d, kPlane, 5.0f).ok) << "not owned";
  EXPECT_TRUE(g.received.empty());

  const Verdict garage = SellFromGarage(d, kHatch);
  EXPECT_TRUE(garage.ok);
  EXPECT_FALSE(garage.text) << "the garage card sells silently";
  ASSERT_EQ(g.received.size(), 1u);
  EXPECT_NEAR(g.received[0], 9200.0f, 0.5f);

  // The rule does not work out the price itself. The caller passes in the value, here the same one
  // the card shows.
  const float value = SaleValueCalc(d, kBoat);
  const Verdict mine = SellFromMyVehicles(d, kBoat, value);
  EXPECT_EQ(mine.text, std::optional<std::string>("Vehicle Sold For $37.60K"));
  EXPECT_TRUE(g.owned.empty());
  EXPECT_EQ(g.ages[kBoat], 12);
  EXPECT_EQ(g.ages[kHatch], 12);
}

// Past 200 months the my-vehicles value is below zero: the vehicle goes for nothing rather
// than the seller paying to be rid of it.
TEST(VehicleSelling, AVehicleWorthLessThanNothingIsGivenAwayNotPaidFor) {
  // At 300 months the 6 % a year adds up to 150 % of the price, so the hatch stands at about
  // -5000.
  Garage g;
  g.owned = {kHatch};
  g.ages[kHatch] = 300;
  VehicleDesk d = g.Desk();
  const float value = SaleValueCalc(d, kHatch);
  ASSERT_LT(value, 0.0f);
  const float before = g.balance;
  const Verdict v = SellFromMyVehicles(d, kHatch, value);
  EXPECT_TRUE(v.ok);
  EXPECT_EQ(v.text, std::optional<std::string>("Vehicle Sold For $000"));
  // Compares the balance and not the list of receipts, so the sale may book a zero amount or none
  // at all.
  EXPECT_EQ(g.balance, before);
  EXPECT_TRUE(g.owned.empty());
}

// The boost is active only with both the licence and the space. Help is offered when exactly one
// of them is missing, and ItsLicense then tells which; with both missing there is no help.
TEST(VehicleStatus, EachLicenceAndGarageCombinationHasItsTextAndWayOut) {
  const std::string off = "Total Time Boost Status : InActive";
  struct Case {
    bool licence, space;
    std::string text;
    bool active, help, itsLicense;
  } cases[] = {
      {true, true, "Total Time Boost Status : Active", true, false, false},
      {false, false, "Driving Licence Required\nGarage Space Required\n" + off, false, false,
       false},
      {false, true,
       "Driving Licence Required\n" + off + "\nCAREER/EDUCATION/COURSES/DRIVING(COURSE)", false,
       true, true},
      {true, false, "Garage Space Required\n" + off, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const BoostStatus s = LicenseAndSpaceStatus(c.licence, c.space);
    EXPECT_EQ(s.text, c.text);
    EXPECT_EQ(s.active, c.active);
    EXPECT_EQ(s.help, c.help);
    if (c.help) {
      // Checked only when help is on, because the flag has no meaning without it.
      EXPECT_EQ(s.ItsLicense, c.itsLicense);
    }
  }
}

}  // namespace
}  // namespace orv
