// The home rules and the holder's per-frame check, on a small catalogue of plain records.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "assets/PropertyHolder.h"
#include "assets/PropertyRules.h"

namespace orv {
namespace {

// Two amounts are derived from the arguments, and later tests rely on both. The maintenance cost
// is cost / 400, so the 100000 Loft costs 250, the figure the ledger test expects once the home is
// owned. The room count is id + 1, so a home with id 0 still has a room and can be told apart from
// no home, which has 0.
Property Home(int id, const char* name, float cost, float rent, int base, int lvl2) {
  Property p;
  p.PropertyID = id;
  p.PropertyName = name;
  p.NumberOfRooms = id + 1;
  p.PropertyCost = cost;
  p.PropertyMaintenanceCost = cost / 400.0f;
  p.Rent = rent;
  p.BaseGarage = base;
  p.Garagelvl2 = lvl2;
  return p;
}

// Two homes and a wallet: what the rules see of a life.
struct Fixture {
  // Declared before the holder, which is built from it, because members are initialised in
  // declaration order. The holder reads this same vector later, so a test may change a record
  // after construction.
  std::vector<Property> catalogue{Home(0, "Loft", 100000.0f, 1000.0f, 1, 3),
                                  Home(1, "Cabin", 50000.0f, 500.0f, 0, 2)};
  PropertyHolder home{catalogue};
  // Enough for any price in the catalogue, so a refusal under this balance comes from a home rule
  // and not from lack of money.
  float balance = 1e7f;
  float paid = 0.0f;
  float received = 0.0f;
  bool homeless = false;
  // The desk works on the fixture's own home and balance, so values a test sets later count for
  // the next rule. Both callbacks capture this, so a copied fixture would still book its money on
  // the original.
  PropertyDesk desk{home, balance,
                    [this](float a) {
                      paid += a;
                      balance -= a;
                    },
                    [this](float a) {
                      received += a;
                      balance += a;
                    }};

  // The holder's per-frame check, as many times as frames.
  void Frames(int n = 2) {
    // Two frames are the default because one check sets the garage space from the level it finds
    // and then corrects the level. The second frame brings the garage into line with the corrected
    // level.
    for (int i = 0; i < n; ++i) home.Update(homeless);
  }
  // Puts the state in place directly, without the purchase rule, so nothing is booked in paid and
  // any age or level can be set up. The frames that follow may still correct the level.
  void Own(int id, int level, int age = 0) {
    home.myProperty = id;
    home.itsRented = false;
    home.Level = level;
    home.propertyAge = age;
    Frames();
  }
  // Leaves propertyAge as it was, so a test that owned the home before keeps its age through the
  // change to renting.
  void Rent(int id) {
    home.myProperty = id;
    home.itsRented = true;
    home.Level = 0;
    Frames();
  }
};

// The two limits differ at equality: a balance of exactly 1000 does not rent a home at 1000, while
// exactly 100000 buys one at 100000. A refused rent also carries no text, where a refused purchase
// says why.
TEST(PropertyRules, RentingNeedsMoreThanTheRentAndBuyingTheWholePrice) {
  const struct {
    const char* what;
    bool buy;
    float balance;
    bool ok;
    // An absent text means the rule says nothing, which is not the same as an empty message.
    std::optional<std::string> text;
  } cases[] = {
      {"rent with exactly the rent", false, 1000.0f, false, std::nullopt},
      {"rent with a cent more", false, 1000.01f, true,
       "Congratulation\nYou are renting this property now"},
      {"buy with exactly the price", true, 100000.0f, true,
       "Congratulation\nYou are the owner of this property now"},
      {"buy a dollar short", true, 99999.0f, false, "Insufficient Funds"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    f.balance = c.balance;
    const Verdict v = c.buy ? BuyCode(f.desk, 0) : RentCode(f.desk, 0);
    EXPECT_EQ(v.ok, c.ok);
    EXPECT_EQ(v.text, c.text);
    EXPECT_EQ(f.home.HasHome(), c.ok);
    // Renting takes one rent at once and buying takes the full price. A refusal must not call the
    // pay callback with any amount.
    EXPECT_EQ(f.paid, c.ok ? (c.buy ? 100000.0f : 1000.0f) : 0.0f);
    if (c.ok) {
      EXPECT_EQ(f.home.itsRented, !c.buy);
      EXPECT_EQ(f.home.propertyAge, 0);
    }
  }
}

// From each state, every purchase and rent of the same and of the other home.
TEST(PropertyRules, OneHomeAtATime) {
  const char* const kOneHome = "You can not live in more than one property";
  const char* const kOwn = "You already own the property";
  enum class Start { Homeless, RentingLoft, OwningLoft, UpgradedLoft };
  const struct {
    Start start;
    bool buy;
    int id;
    std::optional<std::string> refusal;  // absent: it goes ahead
  } cases[] = {
      {Start::Homeless, true, 0, std::nullopt},
      {Start::Homeless, false, 0, std::nullopt},
      {Start::RentingLoft, true, 0, std::nullopt},  // buying the home one rents
      {Start::RentingLoft, true, 1, std::nullopt},
      {Start::RentingLoft, false, 0, "You are already renting this property."},
      {Start::RentingLoft, false, 1, std::nullopt},
      {Start::OwningLoft, true, 0, kOwn},
      {Start::OwningLoft, true, 1, kOneHome},
      {Start::OwningLoft, false, 0, kOwn},
      {Start::OwningLoft, false, 1, kOneHome},
      {Start::UpgradedLoft, true, 1, kOneHome},
      {Start::UpgradedLoft, false, 0, kOwn},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "start " << static_cast<int>(c.start) << ", "
                                    << (c.buy ? "buy " : "rent ") << c.id);
    Fixture f;
    if (c.start == Start::RentingLoft) f.Rent(0);
    if (c.start == Start::OwningLoft) f.Own(0, 1, 7);
    if (c.start == Start::UpgradedLoft) f.Own(0, 2, 7);
    // A copy taken before the rule runs, so the refusal branch can compare home, tenure and level
    // with the state the setup really reached after its frames.
    const PropertyHolder before = f.home;
    // A non-zero age in every start state makes both outcomes visible: a deal that goes ahead must
    // reset it to 0, and a refusal must leave the 7.
    f.home.propertyAge = 7;
    const Verdict v = c.buy ? BuyCode(f.desk, c.id) : RentCode(f.desk, c.id);
    if (c.refusal) {
      EXPECT_FALSE(v.ok);
      EXPECT_EQ(v.text, c.refusal);
      EXPECT_EQ(f.paid, 0.0f);
      EXPECT_EQ(f.home.myProperty, before.myProperty);
      EXPECT_EQ(f.home.itsRented, before.itsRented);
      EXPECT_EQ(f.home.Level, before.Level);
      EXPECT_EQ(f.home.propertyAge, 7);
      continue;
    }
    EXPECT_TRUE(v.ok);
    EXPECT_EQ(f.home.myProperty, c.id);
    EXPECT_EQ(f.home.itsRented, !c.buy);
    EXPECT_EQ(f.home.propertyAge, 0);
    // The level is checked only after the holder's frames, because the per-frame check settles it:
    // 1 for an owned home, 0 for a rented one.
    f.Frames();
    EXPECT_EQ(f.home.Level, c.buy ? 1 : 0);
  }
}

// The first upgrade costs 5 % of the price, and each later step adds another 5 %. The value grows
// by 3 % of the price a year: 100000 * 3 / 100 / 12 is 250 a month, so 12 months give 103000. At
// level 2 the same home is worth 3500 more, which is less than the 5000 the upgrade cost.
TEST(PropertyRules, AHundredThousandDollarHome) {
  Fixture f;
  f.Own(0, 1, 12);
  EXPECT_EQ(f.home.UpgradeCosts, (std::vector<float>{5000.0f, 10000.0f, 15000.0f, 20000.0f}));
  EXPECT_EQ(PropertyAgeValue(f.home), 103000.0f);
  f.home.propertyAge = 0;
  EXPECT_EQ(PropertyAgeValue(f.home), 100000.0f);
  f.home.propertyAge = 12;
  f.home.Level = 2;
  EXPECT_EQ(PropertyAgeValue(f.home), 106500.0f);
  // The same home rented is worth nothing to the player.
  f.Rent(0);
  EXPECT_EQ(PropertyAgeValue(f.home), 0.0f);
  // Age and level are still set from before, so the 0 must come from having no home.
  f.home.myProperty = PropertyHolder::kNoHome;
  EXPECT_EQ(PropertyAgeValue(f.home), 0.0f);
}

// The comparison is exact on purpose. Adding the monthly step 150 times rounds at each addition,
// and a single multiplication by the age could end on a different float. The 100000 home would not
// show this, since its step of 250 is exact, while 77777 gives about 194.44.
TEST(PropertyRules, TheValueGrowsAMonthAtATimeInSinglePrecision) {
  Fixture f;
  f.catalogue[1].PropertyCost = 77777.0f;
  f.Own(1, 1, 150);
  float want = 77777.0f;
  // The order of the operations matters as much as the loop: the factors must be applied in this
  // sequence, in float, to reach the same rounded step.
  for (int i = 0; i < 150; ++i) want += 77777.0f * 3.0f / 100.0f / 12.0f;
  EXPECT_EQ(PropertyAgeValue(f.home), want);
}

// Only the first entry of UpgradeCosts is ever charged here, 5000 for the Loft, and a balance of
// exactly that amount is enough. At level 2 or in a rented home the refusal is silent, even with
// plenty of money.
TEST(PropertyRules, AHomeIsUpgradedOnceFromLevelOne) {
  const struct {
    const char* what;
    bool rented;
    int level;
    float balance;
    bool ok;
    std::optional<std::string> text;
    int levelAfter;
  } cases[] = {
      {"level 1 with the cost", false, 1, 5000.0f, true, "Property Upgraded Successfully", 2},
      {"level 1 a dollar short", false, 1, 4999.0f, false, "Insufficient Funds", 1},
      {"level 2", false, 2, 1e7f, false, std::nullopt, 2},
      {"rented", true, 0, 1e7f, false, std::nullopt, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    c.rented ? f.Rent(0) : f.Own(0, c.level);
    // Set after the home is in place, so the balance under test is what the upgrade rule sees.
    f.balance = c.balance;
    const Verdict v = UpgradeHouse(f.desk);
    EXPECT_EQ(v.ok, c.ok);
    EXPECT_EQ(v.text, c.text);
    EXPECT_EQ(f.home.Level, c.levelAfter);
    EXPECT_EQ(f.paid, c.ok ? 5000.0f : 0.0f);
  }
}

// Selling needs an owned home and moving out a rented one. A sale must also name the home lived
// in: with the Loft owned and id 1 shown, nothing is sold. Those refusals carry no text.
TEST(PropertyRules, SellingAndMovingOutTakeOnlyTheirOwnKindOfHome) {
  const struct {
    const char* what;
    bool sell;
    bool rented;
    // The id passed to the rule as the home on show, which need not be the player's own.
    int shown;
    bool ok;
    std::optional<std::string> text;
  } cases[] = {
      {"sell the owned home", true, false, 0, true, "Property Sold For $106.50K"},
      {"sell another home than the one shown", true, false, 1, false, std::nullopt},
      {"sell a rented home", true, true, 0, false, std::nullopt},
      {"move out of the rented home", false, true, 0, true, "Please Buy Or Rent The Property"},
      {"move out of an owned home", false, false, 0, false, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    c.rented ? f.Rent(0) : f.Own(0, 2, 12);
    const Verdict v = c.sell ? SaleHouse(f.desk, c.shown) : VacateHouse(f.desk, c.shown);
    EXPECT_EQ(v.ok, c.ok);
    EXPECT_EQ(v.text, c.text);
    EXPECT_EQ(f.home.HasHome(), !c.ok);
    // The sale pays the aged value and not the price: the Loft at level 2 after 12 months brings
    // 106500, which the message shortens to $106.50K.
    EXPECT_EQ(f.received, c.ok && c.sell ? 106500.0f : 0.0f);
    EXPECT_EQ(f.paid, 0.0f);  // moving out gives nothing back
    if (!c.ok) continue;
    EXPECT_FALSE(f.home.itsRented);
    // A sale leaves the level; the next check brings it down with no home.
    EXPECT_EQ(f.home.Level, c.sell ? 2 : 0);
    f.Frames();
    EXPECT_EQ(f.home.Level, 0);
    EXPECT_EQ(f.home.TotalGarageSpace, 0);
    EXPECT_TRUE(f.homeless);
  }
}

// Level 2 replaces the base garage and does not add to it: the Loft goes from 1 to 3 spaces, not
// 4. A rented home gets the base garage whatever level it was left at. Without a home, level 2
// falls to 0 but level 1 stays.
TEST(PropertyHolder, TheGarageAndTheLevelFollowTheHome) {
  const struct {
    const char* what;
    int home;
    bool rented;
    int level;
    int levelAfter;
    int garage;
  } cases[] = {
      {"rented", 0, true, 0, 0, 1},
      {"rented, left at level 2", 0, true, 2, 0, 1},
      {"owned", 0, false, 1, 1, 1},
      {"owned, left at level 0", 0, false, 0, 1, 1},
      {"owned and upgraded", 0, false, 2, 2, 3},
      {"upgraded, no base garage", 1, false, 2, 2, 2},
      {"no home at level 2", PropertyHolder::kNoHome, false, 2, 0, 0},
      {"no home at level 1 until the next purchase", PropertyHolder::kNoHome, false, 1, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    f.home.myProperty = c.home;
    f.home.itsRented = c.rented;
    f.home.Level = c.level;
    // A figure no home gives, so the test fails if the check leaves the old space standing.
    f.home.TotalGarageSpace = 99;
    f.Frames(2);
    EXPECT_EQ(f.home.Level, c.levelAfter);
    EXPECT_EQ(f.home.TotalGarageSpace, c.garage);
    EXPECT_EQ(f.homeless, c.home < 0);
    EXPECT_EQ(f.home.CurrentHomeRooms(), c.home < 0 ? 0 : c.home + 1);
  }
}

TEST(PropertyHolder, TheGarageFollowsALevelPutRightOneFrameLater) {
  Fixture f;
  // The Loft's 3 spaces differ from both Cabin figures, 2 at level 2 and 0 as its base, so each
  // later value shows which home and level the frame used.
  f.Own(0, 2);
  ASSERT_EQ(f.home.TotalGarageSpace, 3);
  // A rented home left at level 2 (as a save may hold it): the first frame prices the
  // garage at level 2 and puts the level right...
  f.home.myProperty = 1;
  f.home.itsRented = true;
  f.Frames(1);
  EXPECT_EQ(f.home.Level, 0);
  EXPECT_EQ(f.home.TotalGarageSpace, 2);
  // ...the next prices it rented.
  f.Frames(1);
  EXPECT_EQ(f.home.TotalGarageSpace, 0);
}

TEST(PropertyHolder, AnIdTheCatalogueDoesNotHoldIsNoHome) {
  // The catalogue holds ids 0 and 1, so 2 is the first id past its end and -1 lies below its
  // start.
  for (int id : {2, 1000, -1}) {
    SCOPED_TRACE(id);
    Fixture f;
    f.home.myProperty = id;
    f.home.itsRented = true;
    // These two are asked before any frame has run: the holder must already treat the unknown id
    // as no home, and not index the catalogue with it. The frames afterwards replace the id itself
    // with kNoHome.
    EXPECT_FALSE(f.home.HasHome());
    EXPECT_EQ(f.home.CurrentHomeRooms(), 0);
    f.Frames();
    EXPECT_EQ(f.home.myProperty, PropertyHolder::kNoHome);
    EXPECT_TRUE(f.homeless);
    EXPECT_EQ(f.home.TotalGarageSpace, 0);
  }
}

// The call returns the new monthly amount once per change and then nothing until the home or the
// tenure changes again, so each call uses up the change it reports. The amount is the rent for a
// tenant and the maintenance cost for an owner.
TEST(PropertyHolder, TheLedgerIsToldOfEachChangeOfHomeOrTenure) {
  Fixture f;
  EXPECT_EQ(f.home.HomeExpenseChange(), std::nullopt);  // no home, as at first
  f.home.myProperty = 0;
  f.home.itsRented = true;
  EXPECT_EQ(f.home.HomeExpenseChange(), 1000.0f);
  EXPECT_EQ(f.home.HomeExpenseChange(), std::nullopt);
  f.home.itsRented = false;  // bought the rented home
  EXPECT_EQ(f.home.HomeExpenseChange(), 250.0f);
  f.home.myProperty = PropertyHolder::kNoHome;
  // Losing the home reports 0 and not an absent value: the amount has changed, and the ledger has
  // to hear that it is now nothing.
  EXPECT_EQ(f.home.HomeExpenseChange(), 0.0f);
}

// Default stream formatting would turn 12500000 into 1.25e+07, and a fixed format would add zeros
// after 5000. The text must have neither an exponent nor trailing zeros.
TEST(PropertyRules, AnUpgradeCostIsShownAsItsPlainNumber) {
  const struct {
    float value;
    const char* text;
  } cases[] = {{5000.0f, "5000"}, {2500.5f, "2500.5"}, {0.0f, "0"}, {12500000.0f, "12500000"}};
  for (const auto& c : cases) EXPECT_EQ(PlainNumber(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace orv
