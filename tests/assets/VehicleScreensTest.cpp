// The vehicle shop and my vehicles as a player meets them, and what owning does elsewhere:
// the ledger, the monthly ageing, the save.
#include <gtest/gtest.h>

#include "VehicleGame.h"
#include "assets/VehicleScreens.h"
#include "save/SaveData.h"
#include "save/SaveFieldVisitors.h"

namespace orv {
namespace {

using testing::kBoat;
using testing::kHatch;
using testing::kPlane;
using testing::kSedan;
using testing::VehicleGame;

// Last line of the status while anything is missing. The tests put the lines naming what is
// missing before it, and a missing licence on its own adds a hint line after it.
const std::string kInactive = "Total Time Boost Status : InActive";

// Walks the shop by its rows and categories, using the catalogue of WithSmallGarage. Row and shop
// numbers count from 0, so Rows[1] is the sedan and Shop2 the aircraft.
TEST(VehicleShop, EachCategoryOpensOnItsFirstVehicleAndListsItsRows) {
  VehicleGame g;
  g.Show(21);
  EXPECT_EQ(g.Label("VehicleShop/NameText"), "Hatch");
  EXPECT_EQ(g.Label("VehicleShop/TimeBoostText"), "Time-Boost : 20%");
  EXPECT_EQ(g.Label("VehicleShop/MaintainCostText"), "Maintenance : $100/Month");
  EXPECT_EQ(g.Label("VehicleShop/CostPriceText"), "Price : $10.00K");
  EXPECT_EQ(g.Label("VehicleShop/Rows[1]/NameText"), "Sedan");
  EXPECT_EQ(g.Label("VehicleShop/Rows[1]/priceText"), "Price : $20.00K");
  EXPECT_EQ(g.Label("VehicleShop/Rows[1]/TimeBoostText"), "Time-Boost\n30%");
  EXPECT_FALSE(g.m().vehicleShop->Card->AskedIntoView());
  ASSERT_TRUE(g.Click("VehicleShop/Rows[1]/OnclickSlectVehicle"));
  g.Frames(1);
  EXPECT_EQ(g.Label("VehicleShop/NameText"), "Sedan");
  // The card sits above the rows: the client is asked to bring it into sight.
  EXPECT_TRUE(g.m().vehicleShop->Card->AskedIntoView());
  // The aircraft category lists the plane alone, so the rows left from the cars must be gone and
  // the count be exactly 1.
  ASSERT_TRUE(g.Click("VehicleShop/Shop2"));
  g.Frames(1);
  EXPECT_EQ(g.Label("VehicleShop/NameText"), "Plane");
  EXPECT_EQ(g.m().vehicleShop->Rows->RowCount(), 1u);
  // Shown again, the card opens on its first vehicle.
  g.m().vehicleShop->VehicleID = kPlane;
  // Another panel hides the shop. A click on a hidden button has to return false, which shows that
  // the shop really closed before it is opened again.
  g.Show(2);
  ASSERT_TRUE(g.Click("VehicleShop/Shop0") == false);  // hidden
  g.Show(21);
  // The shop is still on the aircraft after being hidden. A return to the cars category would give
  // kHatch here.
  EXPECT_EQ(g.m().vehicleShop->VehicleID, kPlane);
}

// Buys the same hatch twice. The second Buy opens the shop again first, so ending on panel 19 is
// the result of the second press, while the balance and the list show that nothing was charged or
// added.
TEST(VehicleShop, BuyingLeadsToMyVehiclesAndAnOwnedVehicleCostsNothingMore) {
  VehicleGame g;
  const float before = g.m().finance.BankBalance;
  g.Buy(kHatch);
  EXPECT_EQ(g.m().buttonMap.ActivePanel(), 19);
  EXPECT_FLOAT_EQ(g.m().finance.BankBalance, before - 10000.0f);
  g.Buy(kHatch);
  EXPECT_EQ(g.m().buttonMap.ActivePanel(), 19);
  EXPECT_FLOAT_EQ(g.m().finance.BankBalance, before - 10000.0f);
  EXPECT_EQ(g.Owned(), std::vector<int>{kHatch});
}

// The fixture's balance of 1,000,000 covers the hatch's 10,000 many times over, so the garage of 0
// is the only thing that can stop this purchase.
TEST(VehicleShop, AHomelessPlayerCannotBuyAndSeesNoBoost) {
  VehicleGame g(0);
  const float before = g.m().finance.BankBalance;
  g.Buy(kHatch);
  EXPECT_EQ(g.Info(), std::optional<std::string>("Out of garage space!"));
  EXPECT_EQ(g.m().buttonMap.ActivePanel(), 21);
  EXPECT_TRUE(g.Owned().empty());
  EXPECT_FLOAT_EQ(g.m().finance.BankBalance, before);
  // No vehicles in no garage does not count as room, although 0 vehicles would fit in 0 spaces.
  EXPECT_FALSE(g.m().vehicles.SpaceAvailabe);
}

// Takes the status through its four states: licence missing, nothing missing, space missing, both
// missing. The help button leads to panel 12 for the licence and to panel 18 for the space.
TEST(MyVehicles, TheStatusReadsWhatIsMissingAndTheHelpLeadsThere) {
  VehicleGame g(1);
  // The homes' shop, where it is not built, stands in as an empty panel.
  if (!g.m().buttonMap.PanelScreen(Panel::PropertyShop)) {
    // Taken by reference because SetPanel is given its address: a copy would register a screen
    // that the ui does not show. It starts hidden so that only activating the panel brings it up.
    auto& shop = g.ui().Add<ui::Screen>("PropertyShopStandIn");
    shop.Hide();
    g.m().buttonMap.SetPanel(Panel::PropertyShop, &shop);
  }
  g.Buy(kHatch);
  // One hatch exactly fills the garage of 1, so the licence is all that is missing.
  EXPECT_EQ(
      g.Label("SelectVehicleInMyAssets/LicenseAndSpace"),
      "Driving Licence Required\n" + kInactive + "\nCAREER/EDUCATION/COURSES/DRIVING(COURSE)");
  // The total adds up what is owned whether or not it takes effect: it reads 20% while the
  // calendar still runs at 1.
  EXPECT_EQ(g.Label("SelectVehicleInMyAssets/TotalTimeBoost"), "Total Time Boost : 20%");
  EXPECT_FLOAT_EQ(g.m().timeCode.speed, 1.0f);
  ASSERT_TRUE(g.Click("SelectVehicleInMyAssets/HelpGuideButton"));
  EXPECT_EQ(g.m().buttonMap.ActivePanel(), 12);

  g.m().player.drivingLicense = true;
  // The help button has just led away to panel 12, so my vehicles must be opened again before its
  // label is read.
  g.Show(19);
  EXPECT_EQ(g.Label("SelectVehicleInMyAssets/LicenseAndSpace"), "Total Time Boost Status : Active");
  EXPECT_FALSE(g.ui().Find("SelectVehicleInMyAssets/HelpGuideButton")->IsShown());

  // The garage shrinks below what is owned (a smaller home).
  g.m().property.TotalGarageSpace = 0;
  // The panel stays open here: a frame is enough for the status and the speed to follow the
  // garage.
  g.Frames(1);
  EXPECT_EQ(g.Label("SelectVehicleInMyAssets/LicenseAndSpace"),
            "Garage Space Required\n" + kInactive);
  EXPECT_FLOAT_EQ(g.m().timeCode.speed, 1.0f);
  ASSERT_TRUE(g.Click("SelectVehicleInMyAssets/HelpGuideButton"));
  EXPECT_EQ(g.m().buttonMap.ActivePanel(), 18);

  g.m().player.drivingLicense = false;
  g.Show(19);
  EXPECT_EQ(g.Label("SelectVehicleInMyAssets/LicenseAndSpace"),
            "Driving Licence Required\nGarage Space Required\n" + kInactive);
  // With both missing the status has no hint line and the help button takes no click.
  EXPECT_FALSE(g.Click("SelectVehicleInMyAssets/HelpGuideButton"));
}

// Follows one sale from selection to payment. The rows stand in the order of purchase, so
// MyVehicles[1] is the boat, and the sale button is enabled only while a vehicle is selected.
TEST(MyVehicles, SellingTheSelectedVehiclePaysItsValueAndClearsTheSelection) {
  VehicleGame g(3);
  g.Buy(kHatch);
  g.Buy(kBoat);
  EXPECT_EQ(g.Label("SelectVehicleInMyAssets/TotalTimeBoost"), "Total Time Boost : 70%");
  EXPECT_FALSE(g.ui().FindAs<ui::Button>("SelectVehicleInMyAssets/SaleButon")->enabled);
  g.m().vehicles.vehicleAge[kBoat] = 12;
  ASSERT_TRUE(g.Click("SelectVehicleInMyAssets/MyVehicles[1]/OnclickSlectVehicle"));
  g.Frames(1);
  // At age 12 the boat's 40,000 has fallen by 2,400, which is 6%, to 37,600. The label, the
  // message and the payment must all agree on that figure.
  EXPECT_EQ(g.Label("SelectVehicleInMyAssets/CarSaleValue"), "Selected Vehicle Value : $37.60K");
  EXPECT_EQ(g.ui().FindAs<ui::Image>("SelectVehicleInMyAssets/MyVehicles[1]/RowImage")->tint,
            g.m().myVehicles->ActiveColor);
  EXPECT_EQ(g.ui().FindAs<ui::Image>("SelectVehicleInMyAssets/MyVehicles[0]/RowImage")->tint,
            g.m().myVehicles->InactiveColor);
  // Read after both purchases, so the difference checked below is the sale alone.
  const float before = g.m().finance.BankBalance;
  ASSERT_TRUE(g.Click("SelectVehicleInMyAssets/SaleButon"));
  EXPECT_EQ(g.Info(), std::optional<std::string>("Vehicle Sold For $37.60K"));
  EXPECT_FLOAT_EQ(g.m().finance.BankBalance, before + 37600.0f);
  g.Frames(1);
  EXPECT_EQ(g.Owned(), std::vector<int>{kHatch});
  // The selection has to go back to kNone, or the screen would go on pointing at a boat no longer
  // owned. The total falls from 70% to 20% with it.
  EXPECT_EQ(g.m().myVehicles->VehicleID, SelectVehicleInMyAssets::kNone);
  EXPECT_EQ(g.Label("SelectVehicleInMyAssets/CarSaleValue"), "");
  EXPECT_FALSE(g.ui().FindAs<ui::Button>("SelectVehicleInMyAssets/SaleButon")->enabled);
  EXPECT_EQ(g.Label("SelectVehicleInMyAssets/TotalTimeBoost"), "Total Time Boost : 20%");
  EXPECT_EQ(g.m().vehicles.ActiveAndRunning.size(), 1u);
}

// Sells from the garage view of the shop, where the card shows a sell price for an owned vehicle
// instead of the price to buy it.
TEST(Garage, TheGarageCardSellsAtItsOwnValueAndForgetsTheCurrentVehicle) {
  VehicleGame g(3);
  g.Buy(kHatch);
  g.Buy(kSedan);
  g.Show(21);
  ASSERT_TRUE(g.Click("VehicleShop/Garage"));
  g.Frames(1);
  EXPECT_EQ(g.Label("VehicleShop/NameText"), "Hatch");
  g.m().vehicles.vehicleAge[kHatch] = 150;
  g.Frames(1);
  // A vehicle aged to no value is still shown, with zero written as $000.
  EXPECT_EQ(g.Label("VehicleShop/CostPriceText"), "Sell Price : $000");
  ASSERT_TRUE(g.Click("VehicleShop/OnClickSelect"));
  // The hatch is made the current vehicle, yet it is the sedan that is sold below. The sale resets
  // the current vehicle to kNone even though the hatch is still owned.
  EXPECT_EQ(g.m().vehicles.CurrentAutoMobile, kHatch);
  g.m().vehicles.vehicleAge[kSedan] = 12;
  ASSERT_TRUE(g.Click("VehicleShop/Rows[1]/OnclickSlectVehicle"));
  g.Frames(1);
  // At age 12 the sedan's 20,000 has lost 1,600, which is 8%.
  EXPECT_EQ(g.Label("VehicleShop/CostPriceText"), "Sell Price : $18.40K");
  const float before = g.m().finance.BankBalance;
  ASSERT_TRUE(g.Click("VehicleShop/OnclickSell"));
  g.Frames(1);
  EXPECT_FALSE(g.Info()) << "no message";
  // The balance is a float near 988,400, where neighbouring values lie 0.0625 apart, so the check
  // leaves room for rounding.
  EXPECT_NEAR(g.m().finance.BankBalance, before + 18400.0f, 0.5f);
  EXPECT_EQ(g.Owned(), std::vector<int>{kHatch});
  EXPECT_EQ(g.m().vehicles.CurrentAutoMobile, VehicleHolder::kNone);
  EXPECT_EQ(g.m().vehicles.vehicleAge[kSedan], 12) << "a sale keeps the age";
  EXPECT_EQ(g.Label("VehicleShop/NameText"), "Hatch");
}

// The ledger keeps one upkeep entry for each owned vehicle, in the order of the owned list, and
// rebuilds its total when that list changes.
TEST(VehicleAges, TheMonthAgesEveryOwnedVehicleAndTheLedgerBooksTheirUpkeep) {
  VehicleGame g(3);
  g.Buy(kHatch);
  g.Buy(kPlane);
  g.Frames(1);
  EXPECT_EQ(g.m().finance.listVehicleExpeses, (std::vector<float>{100.0f, 2000.0f}));
  const float expense = g.m().finance.totalExpense;
  // The plane sold, a sedan bought: the ledger follows.
  g.Owned() = {kHatch};
  // Owned() returns the live list, so writing to it skips the shop and its payments. The frame
  // between the two writes lets the ledger see the sale and the purchase as separate changes.
  g.Frames(1);
  g.Owned() = {kHatch, kSedan};
  g.Frames(1);
  EXPECT_EQ(g.m().finance.listVehicleExpeses, (std::vector<float>{100.0f, 250.0f}));
  // The plane's 2,000 went and the sedan's 250 came, so the total is 1,750 lower.
  EXPECT_FLOAT_EQ(g.m().finance.totalExpense, expense - 1750.0f);

  g.m().vehicles.vehicleAge[kBoat] = 3;  // not owned: left as it is
  g.m().week.AnUpdate();
  g.m().week.AnUpdate();
  // Two updates add 2 to the hatch and the sedan. The boat keeps its 3 and the sold plane its 0,
  // because neither is owned.
  EXPECT_EQ(g.m().vehicles.vehicleAge, (std::vector<int>{2, 2, 3, 0}));
}

// Saves, spoils the saved values, then loads them back. The same Fields call does both: the
// visitor passed in decides whether values are written to the save or read from it.
TEST(VehicleSave, AVehicleTheCatalogueDoesNotHaveIsDroppedOnLoad) {
  VehicleGame g(3);
  g.Buy(kHatch);
  g.Buy(kBoat);
  g.m().vehicles.vehicleAge[kBoat] = 9;
  SaveData d;
  SaveBuild build(d);
  g.m().vehicles.Fields(build);
  EXPECT_EQ(d.Get<SaveData::Ints>("MyVehicleListIDs"), (std::vector<int>{kHatch, kBoat}));
  EXPECT_EQ(d.Get<int>("totalTimeBoost"), 70);

  // The catalogue has ids 0 to 3, so 77 and -3 are dropped, as is the second boat. What remains
  // keeps its order: boat, then plane.
  d.Get<SaveData::Ints>("MyVehicleListIDs") = {kBoat, 77, -3, kBoat, kPlane};
  // Three ages for four vehicles: the load fills the missing last one with 0.
  d.Get<SaveData::Ints>("vehicleAge") = {1, 2, 9};
  d.Get<int>("totalTimeBoost") = 5;
  SaveRestore restore(d);
  g.m().vehicles.Fields(restore);
  EXPECT_EQ(g.Owned(), (std::vector<int>{kBoat, kPlane}));
  EXPECT_EQ(g.m().vehicles.vehicleAge, (std::vector<int>{1, 2, 9, 0}));
  g.Frames(1);
  // The saved 5 does not last: after a frame the total is the boat's 50 plus the plane's 100.
  EXPECT_EQ(g.m().vehicles.totalTimeBoost, 150) << "the total follows what is owned";
}

}  // namespace
}  // namespace orv
