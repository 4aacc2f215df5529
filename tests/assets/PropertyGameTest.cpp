// Homes in a running game: the new life's rental, the screens, the ledger, the status line,
// the monthly ageing and the save.
#include <gtest/gtest.h>

#include <string>

#include "assets/PropertyScreens.h"
#include "game/Managers.h"
#include "save/SaveData.h"
#include "support/TestGame.h"

namespace orv {
namespace {

using testing::TestGame;

// A life in play, renting the first home, with the frames that settle it.
struct HomeGame {
  HomeGame() {
    t.m().newLife.OnStartFreshGame("Ada", 0, 1);
    t.Frames(2);
    // Closes whatever box the new life opened, so that a text read later through Info() comes from
    // the test's own steps.
    t.CloseInfo();
  }
  Managers& m() { return t.m(); }
  PropertyHolder& home() { return t.m().property; }
  // Opens the shop and chooses home `id` on its list.
  void Choose(int id) {
    m().buttonMap.ActivatePanel(Panel::PropertyShop);
    t.Frames(1);
    // A failed ASSERT leaves this helper but not the test that called it, which is why callers
    // wrap Choose in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(
        t.Click("PropertyShowCase/properties[" + std::to_string(id) + "]/OnclickSlectVehicle"));
    t.Frames(1);
  }
  void OpenMyHome() {
    // Returns with the home card filled in for the current home, after two frames; Card() then
    // reads its labels.
    m().buttonMap.ActivatePanel(Panel::MyHome);
    t.Frames(2);
  }
  std::string Card(const char* label) {
    return t.Label(std::string("CurrentPropertyShowCase/") + label);
  }

  TestGame t;
};

TEST(Homes, ANewLifeRentsTheFirstHomeWhateverTheLastLifeHeld) {
  HomeGame g;
  auto& h = g.home();
  // Each field gets a value that a new life must not keep: another home, owned, upgraded and aged.
  h.myProperty = 3;
  h.itsRented = false;
  h.Level = 2;
  h.propertyAge = 40;
  // Lets the game work with the old home for two frames, so that the new life starts from a game
  // where that home has taken effect.
  g.t.Frames(2);
  g.m().newLife.OnStartFreshGame("Bea", 1, 2);
  EXPECT_EQ(h.myProperty, 0);
  EXPECT_TRUE(h.itsRented);
  EXPECT_EQ(h.Level, 0);
  EXPECT_EQ(h.propertyAge, 0);
  // The garage is emptied at once, while its new size comes with the next frames, from the first
  // home's BaseGarage.
  EXPECT_EQ(h.TotalGarageSpace, 0);
  g.t.Frames(2);
  const Property& first = g.m().data.properties[0];
  EXPECT_EQ(h.TotalGarageSpace, first.BaseGarage);
  EXPECT_FALSE(g.m().player.IsHomeLess);
  // For a rented home the running expense is its rent; for an owned one it is the maintenance
  // cost.
  EXPECT_EQ(g.m().finance.currentPropertyExpenses, first.Rent);
  EXPECT_EQ(g.t.Label("MainScreen/MainScreenProperty"),
            "Living In-Status : " + first.PropertyName + "(On-Rent)");
}

TEST(Homes, TheShopCardShowsTheChosenHomeAndNothingBeforeAChoice) {
  HomeGame g;
  g.m().buttonMap.ActivatePanel(Panel::PropertyShop);
  g.t.Frames(1);
  EXPECT_EQ(g.t.Label("PropertyShowCase/MaintainCostText"), "Select The Property");
  EXPECT_EQ(g.t.Label("PropertyShowCase/NameText"), " ");
  // With nothing chosen neither button takes a click, while the rows of the list already show
  // their own prices.
  EXPECT_FALSE(g.t.Click("PropertyShowCase/OnCickBuyPropertyButton"));
  EXPECT_FALSE(g.t.Click("PropertyShowCase/OnClickRentProperty"));
  EXPECT_EQ(g.t.Label("PropertyShowCase/properties[1]/RentText"), "Rent : $750");
  EXPECT_EQ(g.t.Label("PropertyShowCase/properties[1]/PriceText"), "Price : $100.00K");
  ui::Widget* card = g.t.ui().Find("PropertyShowCase/ShowCase");
  ASSERT_NE(card, nullptr);
  // Checked before the choice as well, so that the request seen afterwards must come from choosing
  // a home.
  EXPECT_FALSE(card->AskedIntoView());
  ASSERT_NO_FATAL_FAILURE(g.Choose(1));
  // The card sits above the list: the client is asked to bring it into sight.
  EXPECT_TRUE(card->AskedIntoView());
  const struct {
    const char* label;
    const char* text;
  } texts[] = {
      {"NameText", "City Apartment"},
      {"GarageSpaceText", "Garage Space : 1 Vehicle"},
      {"RoomCountText", "Total Room(s) : 2"},
      {"MaintainCostText", "Maintenance : $250/Month"},
      {"RentText", "Rent : $750"},
      {"CostPriceText", "Price : $100.00K"},
  };
  for (const auto& x : texts) {
    EXPECT_EQ(g.t.Label(std::string("PropertyShowCase/") + x.label), x.text) << x.label;
  }
  // Shown again, the card starts with nothing chosen.
  g.m().buttonMap.ActivatePanel(Panel::MainScreen);
  // Leaving for another panel and coming back shows the shop afresh, which drops the choice of
  // home 1.
  g.m().buttonMap.ActivatePanel(Panel::PropertyShop);
  g.t.Frames(1);
  EXPECT_EQ(g.t.Label("PropertyShowCase/MaintainCostText"), "Select The Property");
}

TEST(Homes, BuyingTheRentedHomeSwitchesTheLedgerAndTheStatusAtOnce) {
  HomeGame g;
  ASSERT_NO_FATAL_FAILURE(g.Choose(1));
  // The rent is paid on moving in and the full price on buying, with nothing taken off for the
  // rent: 200000 - 750 = 199250, then 199250 - 100000 = 99250.
  g.m().finance.BankBalance = 200000.0f;
  ASSERT_TRUE(g.t.Click("PropertyShowCase/OnClickRentProperty"));
  EXPECT_EQ(g.t.Info(), "Congratulation\nYou are renting this property now");
  EXPECT_EQ(g.m().finance.BankBalance, 199250.0f);
  g.t.CloseInfo();
  g.t.Frames(1);
  EXPECT_EQ(g.m().finance.currentPropertyExpenses, 750.0f);
  EXPECT_EQ(g.t.Label("MainScreen/MainScreenProperty"),
            "Living In-Status : City Apartment(On-Rent)");
  // A non-zero age makes the reset visible: buying the home the player already rents starts its
  // age again from 0.
  g.home().propertyAge = 5;
  ASSERT_TRUE(g.t.Click("PropertyShowCase/OnCickBuyPropertyButton"));
  EXPECT_EQ(g.t.Info(), "Congratulation\nYou are the owner of this property now");
  EXPECT_EQ(g.m().finance.BankBalance, 99250.0f);
  g.t.Frames(1);
  // Owning begins at level 1, whereas a rented home has level 0.
  EXPECT_EQ(g.home().Level, 1);
  EXPECT_EQ(g.home().propertyAge, 0);
  // The expense drops from the rent of 750 to the maintenance of 250 one frame after the purchase.
  EXPECT_EQ(g.m().finance.currentPropertyExpenses, 250.0f);
  EXPECT_EQ(g.t.Label("MainScreen/MainScreenProperty"), "Living In-Status : City Apartment(Owned)");
}

TEST(Homes, TheHomeCardAtLevelOneAndTwo) {
  HomeGame g;
  auto& h = g.home();
  // Puts the player straight into an owned home at level 1, without going through the shop.
  h.myProperty = 1;
  h.itsRented = false;
  h.Level = 1;
  h.propertyAge = 12;
  // Exactly the price of the upgrade: a balance equal to the cost is enough, and it ends at 0.
  g.m().finance.BankBalance = 5000.0f;
  g.OpenMyHome();
  EXPECT_EQ(g.Card("NameText"), "City Apartment");
  EXPECT_EQ(g.Card("RoomText"), "Room(s) : 2");
  EXPECT_EQ(g.Card("GarageSpaceText"), "Garage Space : 1 Vehicle");
  EXPECT_EQ(g.Card("MaintainCostText"), "Maintenance : $250/Month");
  EXPECT_EQ(g.Card("PropertyLevelText"), "Lvl.1");
  EXPECT_EQ(g.Card("UpgradeCost"), "Upgrade : $5000");
  EXPECT_EQ(g.Card("SaleCost"), "Property Value : $103.00K");
  // An owned home is sold rather than vacated, so the card hides the vacate button and shows the
  // level bar; for a rented home it is the other way round.
  EXPECT_FALSE(g.t.ui().Find("CurrentPropertyShowCase/VacateHouse")->IsShown());
  EXPECT_TRUE(g.t.ui().Find("CurrentPropertyShowCase/PropertyLevel")->IsShown());

  ASSERT_TRUE(g.t.Click("CurrentPropertyShowCase/UpgradeHouse"));
  EXPECT_EQ(g.t.Info(), "Property Upgraded Successfully");
  EXPECT_EQ(g.m().finance.BankBalance, 0.0f);
  g.t.CloseInfo();
  g.t.Frames(2);
  EXPECT_EQ(g.Card("PropertyLevelText"), "Lvl.2");
  EXPECT_EQ(g.Card("UpgradeCost"), "Upgraded");
  EXPECT_EQ(g.Card("GarageSpaceText"), "Garage Space : 2 Vehicle");
  // The upgrade that cost 5000 raises the value by 3500, from 103.00K to 106.50K.
  EXPECT_EQ(g.Card("SaleCost"), "Property Value : $106.50K");
  EXPECT_EQ(g.t.ui().FindAs<ui::Slider>("CurrentPropertyShowCase/PropertyLevel")->Value(), 2.0f);
  // Pressing upgrade at level 2 does nothing: the button is disabled, and the rule refuses.
  EXPECT_FALSE(g.t.Click("CurrentPropertyShowCase/UpgradeHouse"));
  // With plenty of money in the bank, a refusal can come from the level alone and not from a lack
  // of funds.
  g.m().finance.BankBalance = 1e6f;
  // Calls the rule on the screen's controller directly, because the disabled button would stop the
  // click before the rule was reached. The cast relies on that controller being a
  // CurrentPropertyShowCase.
  static_cast<CurrentPropertyShowCase*>(g.t.ui().Find("CurrentPropertyShowCase")->GetBehaviour())
      ->UpgradeHouse();
  EXPECT_EQ(g.t.Info(), std::nullopt);
  EXPECT_EQ(g.m().finance.BankBalance, 1e6f);
  EXPECT_EQ(h.Level, 2);

  // Sold: the value is paid, the garage empties, the card shows no home.
  ASSERT_TRUE(g.t.Click("CurrentPropertyShowCase/SaleHouse"));
  EXPECT_EQ(g.t.Info(), "Property Sold For $106.50K");
  // Both amounts are whole numbers small enough for a float to hold exactly, so the sum can be
  // compared with plain equality.
  EXPECT_EQ(g.m().finance.BankBalance, 1e6f + 106500.0f);
  g.t.CloseInfo();
  g.t.Frames(2);
  EXPECT_EQ(h.TotalGarageSpace, 0);
  EXPECT_EQ(h.Level, 0);
  EXPECT_TRUE(g.m().player.IsHomeLess);
  EXPECT_EQ(g.Card("NameText"), "HomeLess");
  EXPECT_EQ(g.Card("SaleCost"), "");
  EXPECT_EQ(g.Card("UpgradeCost"), "");
}

TEST(Homes, MovingOutLeavesThePlayerHomeless) {
  HomeGame g;
  // Moving out must neither refund rent nor charge anything, so the balance is compared with this
  // one afterwards.
  const float balance = g.m().finance.BankBalance;
  g.OpenMyHome();
  EXPECT_EQ(g.Card("MaintainCostText"), "Rent : $350");
  EXPECT_EQ(g.Card("SaleCost"), "");
  EXPECT_FALSE(g.t.ui().Find("CurrentPropertyShowCase/SaleHouse")->IsShown());
  EXPECT_FALSE(g.t.ui().Find("CurrentPropertyShowCase/PropertyLevel")->IsShown());
  ASSERT_TRUE(g.t.Click("CurrentPropertyShowCase/VacateHouse"));
  EXPECT_EQ(g.t.Info(), "Please Buy Or Rent The Property");
  g.t.CloseInfo();
  g.t.Frames(2);
  EXPECT_EQ(g.m().finance.BankBalance, balance);
  EXPECT_EQ(g.Card("NameText"), "HomeLess");
  EXPECT_EQ(g.Card("GarageSpaceText"), "Garage Space : 0");
  EXPECT_EQ(g.Card("RoomText"), "Room(s) : 0");
  EXPECT_EQ(g.Card("PropertyLevelText"), " ");
  EXPECT_FALSE(g.t.ui().Find("CurrentPropertyShowCase/BtnObj")->IsShown());
  EXPECT_TRUE(g.m().player.IsHomeLess);
  EXPECT_EQ(g.m().finance.currentPropertyExpenses, 0.0f);
  // The status line and the homeless badge belong to the main screen, so that panel is brought
  // back before they are read.
  g.m().buttonMap.ActivatePanel(Panel::MainScreen);
  g.t.Frames(1);
  EXPECT_EQ(g.t.Label("MainScreen/MainScreenProperty"), "Living In-Status : Home-Less");
  EXPECT_TRUE(g.t.ui().Find("MainScreen/HomeLess")->IsShown());
}

// Each AnUpdate here is one month. The course has two months left: the first ages the home to 1,
// the second completes the course and leaves it at 1, and the third takes it to 2. Without a home
// the age then stays at 2.
TEST(Homes, AHomeAgesMonthlyExceptInAGraduationMonth) {
  HomeGame g;
  auto& h = g.home();
  auto& courses = g.m().education;
  courses.ActiveCourse = {0};
  // TimeLeft is indexed by course, so this entry belongs to course 0, the one made active above.
  courses.TimeLeft[0] = 2;
  g.m().week.AnUpdate();
  EXPECT_EQ(h.propertyAge, 1);
  g.m().week.AnUpdate();  // the course completes: nothing else ages this month
  EXPECT_EQ(h.propertyAge, 1);
  g.m().week.AnUpdate();
  EXPECT_EQ(h.propertyAge, 2);
  h.myProperty = PropertyHolder::kNoHome;
  g.m().week.AnUpdate();
  EXPECT_EQ(h.propertyAge, 2);
}

TEST(Homes, TheHomeIsSavedAndRestored) {
  HomeGame g;
  auto& h = g.home();
  h.myProperty = 4;
  h.itsRented = false;
  h.Level = 2;
  h.propertyAge = 31;
  // The garage size follows from the home and its level during a frame, so the frames have to run
  // before the save is taken or it would not yet hold the level 2 size.
  g.t.Frames(2);
  const SaveData d = SaveData::FromGame(g.m());
  EXPECT_EQ(d.Get<int>("myPropertyID"), 4);
  EXPECT_EQ(d.Get<int>("Level"), 2);
  EXPECT_EQ(d.Get<bool>("itsRented"), false);
  EXPECT_EQ(d.Get<int>("propertyAge"), 31);
  EXPECT_EQ(d.Get<int>("TotalGarageSpace"), g.m().data.properties[4].Garagelvl2);
  EXPECT_EQ(d.Get<SaveData::Floats>("UpgradeCosts").size(), 4u);

  // A second game in a fresh life, renting home 0 at level 0 and age 0. Each of these differs from
  // the saved value, so a field that was not restored would show.
  HomeGame other;
  RestoreSaveData(d, other.m());
  other.t.Frames(2);
  EXPECT_EQ(other.home().myProperty, 4);
  EXPECT_EQ(other.home().Level, 2);
  EXPECT_FALSE(other.home().itsRented);
  EXPECT_EQ(other.home().propertyAge, 31);
  EXPECT_EQ(other.home().TotalGarageSpace, g.m().data.properties[4].Garagelvl2);
  // Compared with the first game's list as a whole, since the save carries the upgrade costs too
  // and not just the home's number.
  EXPECT_EQ(other.home().UpgradeCosts, h.UpgradeCosts);
  EXPECT_EQ(other.t.Label("MainScreen/MainScreenProperty"),
            "Living In-Status : " + g.m().data.properties[4].PropertyName + "(Owned)");
}

}  // namespace
}  // namespace orv
