#include <gtest/gtest.h>

#include "batch/LifeStats.h"
#include "game/Managers.h"
#include "support/TestGame.h"

namespace orv::batch {
namespace {

// The observer reads what the rules left; here the test sets it by hand between readings.
struct Observed : ::testing::Test {
  orv::testing::TestGame t;
  Managers& m = t.m();
  LifeRecord record;
  LifeStats stats{record};
  void SetUp() override {
    m.newLife.OnStartFreshGame("Ada", 1, 2);
    m.finance.BankBalance = 1000.0f;
    stats.Begin(m);
  }
};

TEST_F(Observed, LoansAreCountedWhenTakenAndOnceWhenAPaymentIsMissed) {
  LoanManager& loan = m.loans;
  auto month = [&](float debt, int left) {
    loan.LeftOverDebt = debt;
    loan.MonthLeft = left;
    stats.Month(m);
  };
  month(900.0f, 3);  // taken
  month(600.0f, 2);  // paid
  month(600.0f, 2);  // missed
  month(600.0f, 2);  // missed again: the same loan
  month(0.0f, 0);    // paid off
  month(500.0f, 3);  // a second loan
  month(250.0f, 2);
  month(900.0f, 6);  // paid off and a larger one taken between two readings
  EXPECT_EQ(record.loansTaken, 3);
  EXPECT_EQ(record.loansDefaulted, 1);
}

TEST_F(Observed, EachThingBoughtOrBegunCountsOnce) {
  const int ownedHome = 1;
  ASSERT_NE(m.property.At(ownedHome), nullptr);
  m.property.myProperty = ownedHome;
  m.property.itsRented = false;
  m.vehicles.MyVehicleList = {0};
  m.characters.PlayerIsMarried = true;
  m.characters.ChildCount = 2;
  m.player.LifeCoins += 5;
  stats.Month(m);
  stats.Month(m);  // nothing new
  m.vehicles.MyVehicleList = {0, 2};
  m.characters.PlayerIsMarried = false;
  m.characters.ChildCount = 3;
  stats.Month(m);
  m.property.itsRented = true;  // sold and renting: a later purchase counts again
  stats.Month(m);
  m.property.itsRented = false;
  m.characters.PlayerIsMarried = true;
  stats.Month(m);

  EXPECT_EQ(record.homesOwned, 2);
  EXPECT_EQ(record.vehiclesOwned, 2);
  EXPECT_EQ(record.marriages, 2);
  EXPECT_EQ(record.divorces, 1);
  EXPECT_EQ(record.children, 3);
  EXPECT_EQ(record.lifeCoins, 5);
}

TEST_F(Observed, NetWorthIsTheBalanceAndWhatIsOwnedLessTheDebt) {
  const double renting = NetWorth(m);
  EXPECT_EQ(renting, 1000.0);  // a rented home is not the life's
  m.property.myProperty = 1;
  m.property.itsRented = false;
  m.vehicles.MyVehicleList = {0};
  m.loans.LeftOverDebt = 300.0f;
  const double expected =
      1000.0 + m.property.At(1)->PropertyCost + m.vehicles.VehicleAt(0).CostPrice - 300.0;
  EXPECT_EQ(NetWorth(m), expected);
}

TEST_F(Observed, SnapshotsAndBalancesFollowTheBirthdays) {
  auto birthday = [&](int age, float balance) {
    m.player.age = age;
    m.finance.BankBalance = balance;
    stats.Month(m);
  };
  birthday(19, 2000.0f);
  birthday(24, 3000.0f);  // years passed at once (a term in jail): each gets the balance seen
  birthday(24, 9999.0f);  // not a birthday
  birthday(26, 4000.0f);  // 25 is first seen at 26
  stats.End(m, "health");
  EXPECT_EQ(record.balanceByAge,
            (std::vector<double>{1000, 2000, 3000, 3000, 3000, 3000, 3000, 4000, 4000}));
  ASSERT_TRUE(record.at25.has_value());
  EXPECT_EQ(record.at25->balance, 4000.0);
  EXPECT_FALSE(record.at40.has_value());
  EXPECT_EQ(record.ageAtEnd, 26);
  EXPECT_EQ(record.cause, "health");
  EXPECT_EQ(record.atEnd.balance, 4000.0);
}

}  // namespace
}  // namespace orv::batch
