// The business screens in a running game: the home panel, the detail panel, the three
// dialogs, and where the businesses meet the week, the ledger, a new life and the save.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "business/BusinessScreens.h"
#include "game/Managers.h"
#include "save/SaveData.h"
#include "support/TestGame.h"

namespace orv {
namespace {

using testing::TestGame;

// Drives the businesses through the widgets of a running game, from clicks and frames to the
// texts, the week, the ledger and the save. The enum gives the ids, which index the holder's
// arrays but not the rows of the home panel, since those are sorted by ownership. BusinessGame
// starts a test on that panel; Own hands over a business without a purchase, View opens its detail
// panel, and Row and Text read what is shown. Values written straight into the holder reach the
// screens and the player's hours through frames, so Frames calls stand between a change and its
// check.
enum { kCoffee = 0, kRestaurant = 1, kHotel = 2, kClub = 3 };

// A game on the business home panel, the clock stopped so no month interferes.
struct BusinessGame : TestGame {
  // Smart 100 keeps the IQ check out of the way, as even the nightclub asks only 85. The last
  // frame draws the rows before a test touches them.
  BusinessGame() {
    Settle();
    m().timeCode.isPaused = true;
    m().player.Smart = 100;
    m().buttonMap.ActivatePanel(Panel::BusinessHome);
    Frames(1);
  }
  BusinessHolder& b() { return m().business; }
  // Skips the money and the checks. The flag alone does not book any hours, so they are worked out
  // again here; the player's WeekTime follows with the next frame.
  void Own(int id) {
    b().BusinessIsActive[static_cast<std::size_t>(id)] = true;
    b().BusinessWeekTimeCalculation();
  }
  // Opens the detail panel of an owned business from its home row.
  void View(int id) {
    // Opening the home panel and drawing a frame puts the rows in their current order. The id is
    // then searched for, because a business's row depends on which others are owned.
    m().buttonMap.ActivatePanel(Panel::BusinessHome);
    Frames(1);
    for (std::size_t k = 0; k < 4; ++k) {
      const std::string row = "BusinessHomePanel/BussinessObj[" + std::to_string(k) + "]";
      if (Row(k).BusinessID == id) {
        // Only an owned row leads to the detail panel; one still on offer opens the purchase
        // dialog. A failed assertion here leaves View but not the calling test, which goes on with
        // whatever panel is open.
        ASSERT_TRUE(Click(row + "/Open"));
      }
    }
    Frames(1);
  }
  BusinessRow& Row(std::size_t k) {
    auto* row = ui().Find("BusinessHomePanel/BussinessObj[" + std::to_string(k) + "]");
    return *static_cast<BusinessRow*>(row->GetBehaviour());
  }
  bool Shown(const char* screen) { return ui().Find(screen)->IsShown(); }
  // What a label or a button reads.
  std::string Text(const std::string& path) {
    // Tried as a button first, because the detail panel puts the upgrade prices and the open or
    // close wording on buttons and its other figures on labels.
    if (auto* b = ui().FindAs<ui::Button>(path)) return b->text;
    return Label(path);
  }
};

// Among the owned, the hotel (2) stands above the coffee shop (0); the two on offer keep their
// ascending order, restaurant (1) before club (3).
TEST(BusinessHome, OwnedRowsComeFirstHighestIdOnTopAndTaller) {
  BusinessGame g;
  g.Own(kHotel);
  g.Own(kCoffee);
  g.m().buttonMap.ActivatePanel(Panel::MainScreen);
  g.m().buttonMap.ActivatePanel(Panel::BusinessHome);
  g.Frames(1);
  const int order[] = {kHotel, kCoffee, kRestaurant, kClub};
  const int heights[] = {220, 220, 150, 150};
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(g.Row(k).BusinessID, order[k]) << k;
    EXPECT_EQ(g.Row(k).height, heights[k]) << k;
    EXPECT_EQ(g.Row(k).width, 723);
  }
  EXPECT_EQ(g.Label("BusinessHomePanel/BussinessObj[0]/Text"),
            "Hotel\nProfit/Loss : $000\nWeek-Time : 50 Hour");
  EXPECT_EQ(g.Row(0).Button->tint, business_colors::kOwned);
  EXPECT_EQ(g.Label("BusinessHomePanel/BussinessObj[2]/Text"),
            "Restaurant\n($180.00K)(50 Hour)(IQ : 50)");
  EXPECT_EQ(g.Row(2).Button->tint, business_colors::kOnOffer);
  EXPECT_EQ(g.Label("BusinessHomePanel/TotalWeekTime"), "100 Hour");
  EXPECT_EQ(g.Label("BusinessHomePanel/CurrentEarningPerMonth"), "$000");

  // A closed business says so; the panel redraws when the hours change.
  g.b().BusinessIsShutdown[kCoffee] = true;
  g.b().BusinessWeekTimeCalculation();
  g.Frames(1);
  EXPECT_EQ(g.Label("BusinessHomePanel/BussinessObj[1]/Text"), "Coffee Shop\n(Closed)");
  EXPECT_EQ(g.Label("BusinessHomePanel/TotalWeekTime"), "50 Hour");
}

TEST(BuyNewBusinessDialog, OffersThePriceAndBuysThroughTheChecks) {
  BusinessGame g;
  // With nothing owned the rows stand in order of id, so row 3 is the nightclub.
  ASSERT_TRUE(g.Click("BusinessHomePanel/BussinessObj[3]/Open"));
  g.Frames(1);
  ASSERT_TRUE(g.Shown("BuyNewBusinessDialog"));
  EXPECT_EQ(g.Label("BuyNewBusinessDialog/OfferText"),
            "Cost : $1.00M\nIQ : 85\nWeek-Time : 50 Hour\n\nDo You Want To Buy NightClub?");
  // Too poor: refused, and the dialog closes.
  ASSERT_TRUE(g.Click("BuyNewBusinessDialog/BuyBusinessNow"));
  EXPECT_EQ(g.Info(), "Insufficient Funds");
  EXPECT_FALSE(g.Shown("BuyNewBusinessDialog"));
  EXPECT_FALSE(g.b().BusinessIsActive[kClub]);
  g.CloseInfo();

  // The coffee shop, with the money: paid, owned, home panel, one month simulated.
  g.m().finance.BankBalance = 70000.0f;
  g.b().BusinessPopularity[kRestaurant] = 20;
  // Leaves the business panel first, so that the later check on ActivePanel proves the purchase
  // itself brings the home panel back.
  g.m().buttonMap.ActivatePanel(Panel::MainScreen);
  showBuyBussinessDialog(g.m(), kCoffee);
  g.Frames(1);
  EXPECT_EQ(g.Label("BuyNewBusinessDialog/OfferText"),
            "Cost : $60.00K\nIQ : 30\nWeek-Time : 50 Hour\n\nDo You Want To Buy Coffee Shop?");
  ASSERT_TRUE(g.Click("BuyNewBusinessDialog/BuyBusinessNow"));
  EXPECT_EQ(g.Info(), std::nullopt);
  EXPECT_FALSE(g.Shown("BuyNewBusinessDialog"));
  EXPECT_TRUE(g.b().BusinessIsActive[kCoffee]);
  EXPECT_EQ(g.m().finance.BankBalance, 10000.0f);
  EXPECT_EQ(g.m().buttonMap.ActivePanel(), 3);
  EXPECT_EQ(g.b().BusinessPopularity[kRestaurant], 15);
  // The business takes its hours at once, and the next frame agrees.
  EXPECT_EQ(g.m().player.WeekTime, 30);
  g.Frames(1);
  EXPECT_EQ(g.m().player.WeekTime, 30);
  EXPECT_EQ(g.Label("BusinessHomePanel/BussinessObj[0]/Text"),
            "Coffee Shop\nProfit/Loss : $000\nWeek-Time : 50 Hour");
}

TEST(TypeABusiness, ShowsTheFiguresOfTheViewedBusiness) {
  BusinessGame g;
  g.Own(kCoffee);
  BusinessHolder& b = g.b();
  b.MonthlyCustomersCurrent[kCoffee] = 300;
  b.CustomerGrwothRate[kCoffee] = 40;
  b.TotalProfit[kCoffee] = 1200.0f;
  b.BusinessPopularity[kCoffee] = 42;
  b.AdvertisementBudget[kCoffee] = 360.0f;
  b.BusinessDiscounts[kCoffee] = 25;
  g.View(kCoffee);
  ASSERT_EQ(g.m().buttonMap.ActivePanel(), 8);
  // Some texts are worked out. 25% off the $4 profit per customer leaves $003. The upgrades of
  // this $60000 shop cost 60000 / 1.6 = 37500 for the staff, 60000 / 1.8 = 33333 for the
  // management and 60000 / 3 = 20000 for the second branch.
  const struct {
    const char* label;
    const char* text;
  } expected[] = {
      {"BusinessName", "Coffee Shop"},
      {"WeekTime", "50-Hour"},
      {"Branches", "1/5"},
      {"MonthlyCustomers", "300/1200"},
      {"GrowthRateTxt", "+40/Month"},
      {"ProfitPerCustomer", "$003 (25% OFF)"},
      {"AdvertisementCost", "$360"},
      {"ProfitPerMonth", "$1.20K"},
      {"SliderTextPersentage", "42%"},
      {"StaffUpgrade", "STAFF UPGRADE($37.50K)"},
      {"ManagementUpgrade", "MANAGEMENT UPGRADE($33.33K)"},
      {"AddNewBranch", "OPEN NEW BRANCH($20.00K)"},
      {"OpenShutBusiness", "Close Business"},
  };
  for (const auto& e : expected) {
    EXPECT_EQ(g.Text(std::string("TypeABusiness/") + e.label), e.text) << e.label;
  }
  TypeABusiness& screen = *g.m().businessDetail;
  EXPECT_EQ(screen.ProfitLossColoumn->tint, business_colors::kProfit);
  EXPECT_EQ(screen.BusinessPopularitySlider->Value(), 42.0f);

  // A loss, then a month without growth, then closed: each redraws on the next frame.
  b.TotalProfit[kCoffee] = -30.0f;
  g.Frames(1);
  EXPECT_EQ(screen.ProfitLossColoumn->tint, business_colors::kLoss);
  // A shrinking business has a growth rate of 0 and keeps its loss of customers as a positive
  // number in NegativeGrowthRate; the label adds the minus sign.
  b.CustomerGrwothRate[kCoffee] = 0;
  b.NegativeGrowthRate[kCoffee] = 30;
  g.Frames(1);
  EXPECT_EQ(g.Label("TypeABusiness/GrowthRateTxt"), "-30/Month");
  b.NegativeGrowthRate[kCoffee] = 0;
  // Here the redraw is asked for through the flag, and the frame that carries it out clears the
  // flag again.
  b.UpdateTypeABusinessNow = true;
  g.Frames(1);
  EXPECT_EQ(g.Label("TypeABusiness/GrowthRateTxt"), "0/Month");
  EXPECT_FALSE(b.UpdateTypeABusinessNow);
  ASSERT_TRUE(g.Click("TypeABusiness/OpenShutBusiness"));
  g.Frames(1);
  EXPECT_EQ(g.Label("TypeABusiness/WeekTime"), "0-Hour");
  EXPECT_EQ(g.Label("TypeABusiness/AdvertisementCost"), "Paused");
  EXPECT_EQ(g.Label("TypeABusiness/ProfitPerMonth"), "$000");
  EXPECT_EQ(g.Text("TypeABusiness/OpenShutBusiness"), "Open Business");
  EXPECT_EQ(screen.ProfitLossColoumn->tint, business_colors::kClosed);
}

// A bought upgrade disables its button, while the branch button stays on until five branches are
// open. The branch price follows the count: 60000 / 1.8 = 33333 with four and 60000 / 1.4 = 42857
// with five, which the disabled button still shows.
TEST(TypeABusiness, UpgradeButtonsFollowWhatWasBought) {
  struct Case {
    const char* what;
    bool staff, passive;
    int branches;
    bool staffOn, managementOn, branchOn;
    const char* branchText;
  } cases[] = {
      {"nothing bought", false, false, 1, true, true, true, "OPEN NEW BRANCH($20.00K)"},
      {"staff and management", true, true, 4, false, false, true, "OPEN NEW BRANCH($33.33K)"},
      {"five branches", false, false, 5, true, true, false, "OPEN NEW BRANCH($42.86K)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BusinessGame g;
    g.Own(kCoffee);
    g.b().StaffUpgraded[kCoffee] = c.staff;
    g.b().BusinessPassiveMode[kCoffee] = c.passive;
    g.b().BranchesCount[kCoffee] = c.branches;
    g.View(kCoffee);
    TypeABusiness& s = *g.m().businessDetail;
    EXPECT_EQ(s.StaffUpgradeButton->enabled, c.staffOn);
    EXPECT_EQ(s.ManagementUpgradeButton->enabled, c.managementOn);
    EXPECT_EQ(s.AddNewBranchButton->enabled, c.branchOn);
    EXPECT_EQ(g.Text("TypeABusiness/AddNewBranch"), c.branchText);
    // The test does not set the allowance itself; opening the panel has to bring it in line with
    // the flags. Staff and four branches give 1200 x 2 x 4 = 9600.
    EXPECT_EQ(g.b().MonthlyCustomersAllowed[kCoffee], 1200 * (c.staff ? 2 : 1) * c.branches);
  }
}

TEST(TypeABusiness, ReopeningWithoutTheHoursIsAShortMessage) {
  BusinessGame g;
  g.Own(kCoffee);
  // A closed shop holds no hours, so only the gym's 40 come off the 80, and the 40 left fall short
  // of the 50 that reopening needs.
  g.b().BusinessIsShutdown[kCoffee] = true;
  g.b().BusinessWeekTimeCalculation();
  g.m().actions.gymHour = 40;  // leaves 40 hours of the week
  g.View(kCoffee);
  ASSERT_EQ(g.m().player.WeekTime, 40);
  ASSERT_TRUE(g.Click("TypeABusiness/OpenShutBusiness"));
  g.Frames(1);
  EXPECT_EQ(g.Info(), std::nullopt);
  EXPECT_EQ(g.Label("DialogManager/MiniDialogHolder[0]/MessageBoard"), "Insufficient Time");
  EXPECT_TRUE(g.b().BusinessIsShutdown[kCoffee]);
  EXPECT_EQ(g.Text("TypeABusiness/OpenShutBusiness"), "Open Business");
}

// Presses in one frame (a double click, console commands in a row) each see the hours the
// one before took or gave back: buying and reopening book their hours when they are made.
TEST(TypeABusiness, BookingsBeforeTheNextFrameCannotOverbookTheWeek) {
  BusinessGame g;
  // Enough for both shops, 60000 and 180000, so a refusal of the second has to come from the
  // hours.
  g.m().finance.BankBalance = 1000000.0f;
  showBuyBussinessDialog(g.m(), kCoffee);
  ASSERT_TRUE(g.Click("BuyNewBusinessDialog/BuyBusinessNow"));
  ASSERT_TRUE(g.b().BusinessIsActive[kCoffee]);
  EXPECT_EQ(g.m().player.WeekTime, 30);
  // No frame runs between the two purchases. The first left 30 of the 80 hours, and the restaurant
  // needs 50.
  showBuyBussinessDialog(g.m(), kRestaurant);
  ASSERT_TRUE(g.Click("BuyNewBusinessDialog/BuyBusinessNow"));
  EXPECT_EQ(g.Info(), "Insufficient Time");
  EXPECT_FALSE(g.b().BusinessIsActive[kRestaurant]);
  g.CloseInfo();

  g.View(kCoffee);
  ASSERT_EQ(g.m().player.WeekTime, 30);
  ASSERT_TRUE(g.Click("TypeABusiness/OpenShutBusiness"));  // closes: the hours come back
  EXPECT_EQ(g.m().player.WeekTime, 80);
  // The frame works the week out again and must not give the 50 hours back a second time.
  g.Frames(1);
  EXPECT_EQ(g.m().player.WeekTime, 80);
  ASSERT_TRUE(g.Click("TypeABusiness/OpenShutBusiness"));  // reopens: they go again at once
  EXPECT_FALSE(g.b().BusinessIsShutdown[kCoffee]);
  EXPECT_EQ(g.m().player.WeekTime, 30);
  showBuyBussinessDialog(g.m(), kRestaurant);
  ASSERT_TRUE(g.Click("BuyNewBusinessDialog/BuyBusinessNow"));
  EXPECT_EQ(g.Info(), "Insufficient Time");
  EXPECT_FALSE(g.b().BusinessIsActive[kRestaurant]);
  g.Frames(1);
  EXPECT_EQ(g.m().player.WeekTime, 30);
}

TEST(PurchaseDialogPanel, TheCostIsCheckedAgainAtConfirmation) {
  BusinessGame g;
  g.Own(kCoffee);
  // The money is checked when the dialog opens and once more when it is confirmed. 40000 covers
  // the 37500 at the first check, and 37499 is one dollar short at the second.
  g.m().finance.BankBalance = 40000.0f;
  g.View(kCoffee);
  ASSERT_TRUE(g.Click("TypeABusiness/StaffUpgrade"));
  g.Frames(1);
  ASSERT_TRUE(g.Shown("PurchaseDialogPanel"));
  EXPECT_EQ(g.Label("PurchaseDialogPanel/OfferText"), "Cost : $37.50K");
  // The balance drops while the dialog is open.
  g.m().finance.BankBalance = 37499.0f;
  ASSERT_TRUE(g.Click("PurchaseDialogPanel/PurchaseButton"));
  EXPECT_FALSE(g.Shown("PurchaseDialogPanel"));
  EXPECT_EQ(g.m().finance.BankBalance, 37499.0f);
  EXPECT_FALSE(g.b().StaffUpgraded[kCoffee]);
  // A failed confirmation closes without a word, whereas the upgrade button reports missing money
  // in the info box.
  EXPECT_EQ(g.Info(), std::nullopt);

  // With the money back, the same confirmation upgrades and the screen redraws.
  g.m().finance.BankBalance = 40000.0f;
  ASSERT_TRUE(g.Click("TypeABusiness/StaffUpgrade"));
  g.Frames(1);
  ASSERT_TRUE(g.Click("PurchaseDialogPanel/PurchaseButton"));
  g.Frames(1);
  EXPECT_TRUE(g.b().StaffUpgraded[kCoffee]);
  EXPECT_EQ(g.m().finance.BankBalance, 2500.0f);
  EXPECT_FALSE(g.m().businessDetail->StaffUpgradeButton->enabled);
  EXPECT_EQ(g.Label("TypeABusiness/MonthlyCustomers"), "0/2400");

  // Too poor for the management: the info box, no confirmation.
  ASSERT_TRUE(g.Click("TypeABusiness/ManagementUpgrade"));
  EXPECT_EQ(g.Info(), "Insufficient Funds");
  EXPECT_FALSE(g.Shown("PurchaseDialogPanel"));
}

TEST(PromoteBusinessDialog, SlidersKeepTheirPlaceAndTextsFollowThem) {
  BusinessGame g;
  g.Own(kCoffee);
  g.m().finance.BankBalance = 100000.0f;
  g.View(kCoffee);
  ASSERT_TRUE(g.Click("TypeABusiness/PromoteBusiness"));
  g.Frames(1);
  PromoteBusinessDialog& p = *g.m().promoteDialog;
  EXPECT_EQ(p.DiscountSlider->minValue, 0.0f);
  EXPECT_EQ(p.DiscountSlider->maxValue, 50.0f);
  EXPECT_EQ(p.AdvertiseSlider->maxValue, 100.0f);
  EXPECT_EQ(g.Label("PromoteBusinessDialog/TotalPopularityBoost"),
            "Total popularity Boost : +0/Month");
  // Under each slider its place in percent: the discount's at once, the advertising's with
  // the next frame.
  EXPECT_EQ(g.Label("PromoteBusinessDialog/DiscountPercent"), "0%");
  EXPECT_EQ(g.Label("PromoteBusinessDialog/AdvertisePercent"), "0%");
  // Each slider gives a quarter of its percent as popularity: 20 / 4 = 5 and 40 / 4 = 10, together
  // the 15 that is applied below.
  p.DiscountSlider->SetValue(20.0f);
  p.AdvertiseSlider->SetValue(40.0f);
  EXPECT_EQ(g.Label("PromoteBusinessDialog/DiscountPercent"), "20%");
  g.Frames(1);
  EXPECT_EQ(g.Label("PromoteBusinessDialog/AdvertisePercent"), "40%");
  EXPECT_EQ(g.Label("PromoteBusinessDialog/DiscountValue"),
            "Discount : 20% OFF\nPopularity Boost : +5/Month");
  // $4 x 1200 x 2 x 75 / 100 = 7200 at full advertising; 40 of it is 2880.
  EXPECT_EQ(g.Label("PromoteBusinessDialog/AdvertiseValue"),
            "Advertise Budget : $2.88K/Month\nPopularity Boost: +10/Month");
  EXPECT_EQ(g.Label("PromoteBusinessDialog/TotalPopularityBoost"),
            "Total popularity Boost : +15/Month");
  ASSERT_TRUE(g.Click("PromoteBusinessDialog/ApplyButton"));
  EXPECT_FALSE(g.Shown("PromoteBusinessDialog"));
  EXPECT_EQ(g.b().BusinessPopularityBooster[kCoffee], 15);
  EXPECT_EQ(g.b().BusinessDiscounts[kCoffee], 20);
  EXPECT_EQ(g.b().AdvertisementBudget[kCoffee], 2880.0f);
  g.Frames(1);
  EXPECT_EQ(g.Label("TypeABusiness/AdvertisementCost"), "$2.88K");

  // Opened again: the sliders are where they were left, not set from the business.
  g.b().BusinessDiscounts[kCoffee] = 0;
  ASSERT_TRUE(g.Click("TypeABusiness/PromoteBusiness"));
  g.Frames(1);
  EXPECT_EQ(p.DiscountSlider->Value(), 20.0f);
  EXPECT_EQ(p.AdvertiseSlider->Value(), 40.0f);
  // The texts are made again half a second after opening.
  g.b().ProfitPerCustomer[kCoffee] = 8.0f;
  g.Seconds(0.6);
  EXPECT_EQ(g.Label("PromoteBusinessDialog/AdvertiseValue"),
            "Advertise Budget : $5.76K/Month\nPopularity Boost: +10/Month");
  // An advertising month the balance cannot cover is refused.
  g.m().finance.BankBalance = 5000.0f;
  ASSERT_TRUE(g.Click("PromoteBusinessDialog/ApplyButton"));
  EXPECT_EQ(g.Info(), "Insufficient Funds");
  EXPECT_EQ(g.b().AdvertisementBudget[kCoffee], 2880.0f);
  EXPECT_FALSE(g.Shown("PromoteBusinessDialog"));
}

TEST(BusinessInTheGame, TheWeekTheMonthAndTheLedger) {
  BusinessGame g;
  g.Own(kCoffee);
  // The month brings 50 more customers to these 100, and 150 customers at $4 each make the 600
  // expected as earnings.
  g.b().MonthlyCustomersCurrent[kCoffee] = 100;
  g.b().BusinessPopularity[kCoffee] = 50;
  g.b().BusinessPopularityBooster[kCoffee] = 5;
  g.Frames(1);
  // The week: 50 hours, and a row that cannot be stopped.
  EXPECT_EQ(g.m().player.WeekTime, 30);
  ASSERT_NE(g.m().week.BusinessWeekHourPad, nullptr);
  g.m().buttonMap.ActivatePanel(Panel::WeekSchedule);
  g.Frames(1);
  ui::Widget& row = *g.m().week.BusinessWeekHourPad;
  auto& pad = *static_cast<WeekOnlyProcessPad*>(row.GetBehaviour());
  EXPECT_EQ(pad.ProcessName->text, "Business");
  EXPECT_EQ(pad.ProcessHour->text, "50 Hour/Week");
  EXPECT_FALSE(pad.ExitButton->Visible());
  EXPECT_FALSE(pad.ExitButton->enabled);

  // The month simulates the business; the ledger books the result from the next frame.
  const std::vector<std::string> steps = [&] {
    std::vector<std::string> names;
    const auto listed = g.game->Reg().Get("MainCode.steps");
    for (const Value& v : listed->items) names.push_back(v.s);
    return names;
  }();
  EXPECT_NE(std::find(steps.begin(), steps.end(), "BusinessHolder.businessScriptPerMonth"),
            steps.end());
  g.m().mainCode.NewMonth();
  EXPECT_EQ(g.b().MonthlyCustomersCurrent[kCoffee], 150);
  EXPECT_EQ(g.b().CurrentEarningPerMonth, 600.0f);
  // Taken after the month but before the frame, so the 600 added can only be what the frame books.
  const float income = g.m().finance.totalIncome;
  g.Frames(1);
  EXPECT_EQ(g.m().finance.totalIncome, income + 600.0f);

  // Closing it gives the week its hours back and removes the row.
  g.b().BusinessIsShutdown[kCoffee] = true;
  g.b().BusinessWeekTimeCalculation();
  g.Frames(2);
  EXPECT_EQ(g.m().player.WeekTime, 80);
  EXPECT_EQ(g.m().week.BusinessWeekHourPad, nullptr);
}

TEST(BusinessInTheGame, ANewLifeStartsWithoutBusinesses) {
  BusinessGame g;
  BusinessHolder& b = g.b();
  // Moves the fields off their starting values first, so that one the new life fails to reset
  // shows up in the checks.
  g.Own(kHotel);
  b.BusinessPassiveMode[kHotel] = true;
  b.BranchesCount[kHotel] = 4;
  b.StaffUpgraded[kHotel] = true;
  b.staffUpgrade(kHotel);
  b.MonthlyCustomersCurrent[kHotel] = 77;
  b.BusinessPopularity[kHotel] = 60;
  b.BusinessPopularityBooster[kHotel] = 9;
  b.BusinessDiscounts[kHotel] = 12;
  b.AdvertisementBudget[kHotel] = 100.0f;
  b.TotalProfit[kHotel] = 5.0f;
  b.CurrentEarningPerMonth = 5.0f;
  b.BusinessIsShutdown[kHotel] = true;
  g.m().newLife.OnStartFreshGame("Bo", 0, 1);
  const BusinessHolder fresh(g.m().data.business.businesses);
  EXPECT_EQ(b.BusinessIsActive, fresh.BusinessIsActive);
  EXPECT_EQ(b.BusinessPassiveMode, std::vector<bool>(4, false));
  // Branches start at 1 and not at 0, because the customer allowance is multiplied by their count.
  EXPECT_EQ(b.BranchesCount, std::vector<int>(4, 1));
  EXPECT_EQ(b.StaffUpgraded, std::vector<bool>(4, false));
  EXPECT_EQ(b.MonthlyCustomersAllowed, (std::vector<int>{1200, 900, 600, 2400}));
  EXPECT_EQ(b.MonthlyCustomersCurrent, std::vector<int>(4, 0));
  EXPECT_EQ(b.BusinessPopularity, std::vector<int>(4, 0));
  EXPECT_EQ(b.BusinessPopularityBooster, std::vector<int>(4, 0));
  EXPECT_EQ(b.BusinessDiscounts, std::vector<int>(4, 0));
  EXPECT_EQ(b.AdvertisementBudget, std::vector<float>(4, 0.0f));
  EXPECT_EQ(b.TotalProfit, std::vector<float>(4, 0.0f));
  EXPECT_EQ(b.BusinessIsShutdown, std::vector<bool>(4, false));
  EXPECT_EQ(b.CurrentEarningPerMonth, 0.0f);
  EXPECT_EQ(b.TotalBusinessWeekTime, 0);
}

TEST(BusinessInTheGame, ASaveWithShortBusinessArraysRestoresEveryBusiness) {
  BusinessGame g;
  g.Own(kRestaurant);
  g.b().BranchesCount[kRestaurant] = 3;
  SaveData d = SaveData::FromGame(g.m());
  // As an older or damaged file holds them.
  d.Get<SaveData::Bools>("BusinessIsActive") = {false, true};
  d.Get<SaveData::Ints>("BranchesCount") = {1};
  d.Get<SaveData::Floats>("TotalProfit").clear();
  // A second game, so that nothing left over from the first can stand in for what the restore has
  // to fill.
  BusinessGame other;
  RestoreSaveData(d, other.m());
  EXPECT_EQ(other.b().BusinessIsActive, (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(other.b().BranchesCount, std::vector<int>(4, 1));
  // Every screen of every business draws and every month runs.
  other.m().buttonMap.ActivatePanel(Panel::BusinessHome);
  other.Frames(1);
  other.View(kRestaurant);
  EXPECT_EQ(other.Label("TypeABusiness/Branches"), "1/5");
  other.m().mainCode.NewMonth();
  other.Frames(1);
  EXPECT_EQ(other.b().TotalProfit.size(), 4u);
}


TEST(BusinessInTheGame, ALoadWorksTheWeeksHoursOutFromWhatIsOwned) {
  BusinessGame g;
  g.Own(kRestaurant);
  g.Own(kHotel);
  g.b().StaffUpgraded[kHotel] = true;
  g.b().BusinessWeekTimeCalculation();
  // Remembers the total worked out from ownership instead of a fixed number, so the test holds
  // whatever hours a business takes.
  const int hours = g.b().TotalBusinessWeekTime;
  ASSERT_GT(hours, 0);
  // A file whose hours disagree with what it owns, as another version may have written it.
  g.b().TotalBusinessWeekTime = 7;
  g.m().saves.SaveGame();
  ASSERT_TRUE(g.m().saves.LoadGame());
  EXPECT_EQ(g.b().TotalBusinessWeekTime, hours);
}

}  // namespace
}  // namespace orv
