#pragma once

#include <array>

#include "business/BusinessRules.h"
#include "engine/ui/Widget.h"

namespace orv {

struct Managers;

// The kind of purchase the confirmation carries; only businesses are sold through it.
enum class PurchaseType { Business = 0, GameUpgrade = 1 };

// The tints the business screens use, by what they say.
namespace business_colors {
inline constexpr ui::Color kClosed{0x6B, 0x6F, 0x78, 255};
inline constexpr ui::Color kProfit{0x43, 0xAA, 0x8B, 255};
inline constexpr ui::Color kLoss{0xE5, 0x48, 0x4D, 255};
inline constexpr ui::Color kOwned = kProfit;
inline constexpr ui::Color kOnOffer{0x3A, 0x86, 0xFF, 255};
}  // namespace business_colors

// The business home panel (3) and detail panel (8).
void BuildBusinessScreens(ui::Root& root, Managers& m);
// The purchase, promotion and upgrade dialogs and the help panel; above the full panels.
void BuildBusinessDialogs(ui::Root& root, Managers& m);

// The openers of the business dialogs; nothing happens while a dialog does not exist.
void showBuyBussinessDialog(Managers& m, int ID);
void ShowPromoteBusinessDialog(Managers& m, int ID);
void ShowPurchaseUpgradeBusiness(Managers& m, PurchaseType purchaseType, int purchaseID,
                                 float Cost);
void ShowBusinessHelpDialog(Managers& m);

// One row of the home panel: the business it shows and its size in layout units.
class BusinessRow : public ui::Behaviour {
 public:
  explicit BusinessRow(ui::Widget& row);

  int BusinessID = 0;
  int width = 723;
  int height = 150;
  ui::Image* Logo;
  ui::Label* Text;
  ui::Button* Button;
};

// The business home panel: one row per business, the owned ones on top.
class BusinessHomePanel : public ui::Behaviour {
 public:
  static constexpr int kOwnedRowHeight = 220;
  static constexpr int kOfferRowHeight = 150;

  BusinessHomePanel(ui::Screen& screen, Managers& m);
  void OnShow() override;
  void Update() override;

  void CoffeeShowCode() { Open(0); }
  void RestaurantCode() { Open(1); }
  void HotelCode() { Open(2); }
  void NightClubCode() { Open(3); }
  // An owned business opens its detail panel; any other, the purchase dialog.
  void Open(int id);
  // Puts the rows in order: owned ones first, the highest id on top, then the others.
  void SetActiveBusinessOnTop();
  // The rows' texts and tints.
  void UpdateBusinessStatsShow();

  ui::Label* TotalWeekTime;
  ui::Label* CurrentEarningPerMonth;
  ui::List* BussinessObj;
  ui::Color InactiveBusiness = business_colors::kOnOffer;
  ui::Color ActiveBusiness = business_colors::kOwned;
  int LastTotalWeekTime = -10000;
  float LastTotalEarningPerMonth = -1e12f;

 private:
  BusinessRow& RowAt(std::size_t k);
  Managers& m_;
};

// The detail panel of the business being viewed: its figures, upgrades, promotion and the
// open/close switch.
class TypeABusiness : public ui::Behaviour {
 public:
  TypeABusiness(ui::Screen& screen, Managers& m);
  void OnShow() override;
  void Update() override;
  void Redraw();

  void StaffUpgrade();
  void ManagementUpgrade();
  void AddNewBranch();
  void PromoteBusiness();
  void OpenShutBusiness();
  void HelpButton();
  void OnSliderValueChanged();

  ui::Color BusinessClosedColor = business_colors::kClosed;
  ui::Color ProfitColor = business_colors::kProfit;
  ui::Color LossColor = business_colors::kLoss;
  ui::Image* ProfitLossColoumn;
  ui::Image* BusinessLogo;
  ui::Label* BusinessName;
  ui::Label* WeekTime;
  ui::Label* Branches;
  ui::Label* MonthlyCustomers;
  ui::Label* GrowthRateTxt;
  ui::Label* ProfitPerCustomer;
  ui::Label* ProfitPerMonth;
  ui::Label* AdvertisementCost;
  ui::Slider* BusinessPopularitySlider;
  ui::Label* SliderTextPersentage;
  float StaffUpgradeCost = 0.0f;
  float ManagementUpgradeCost = 0.0f;
  float AddNewBranchCost = 0.0f;
  // The three upgrade buttons carry their own texts ("STAFF UPGRADE($62.50K)"), as does the
  // open/close switch ("Close Business").
  ui::Button* StaffUpgradeButton;
  ui::Button* ManagementUpgradeButton;
  ui::Button* AddNewBranchButton;
  ui::Button* OpenClossBusinessTxt;
  int LastBusinessPopularity = -1;
  float Lastprofit = 0.0f;
  int LastGrowthrate = 0;
  bool lastBussinesIsclose = false;
  int lastBusinessID = -1;

 private:
  int Viewed() const;
  Managers& m_;
};

// Offers a business not owned yet.
class BuyNewBusinessDialog : public ui::Behaviour {
 public:
  BuyNewBusinessDialog(ui::Screen& box, Managers& m);
  void OnShow() override { lastBusinessId = -1; }
  void Update() override;
  void BuyBusinessNow();
  void CancleButton() { box_.Hide(); }

  int BusinessID = 0;
  ui::Label* OfferText;
  int lastBusinessId = -1;

 private:
  ui::Screen& box_;
  Managers& m_;
};

// Discount and advertising for one business; the sliders stay where the player left them.
class PromoteBusinessDialog : public ui::Behaviour {
 public:
  PromoteBusinessDialog(ui::Screen& box, Managers& m);
  void OnShow() override;
  void UpdateText();
  void ApplyButton();
  void CloseButton() { box_.Hide(); }

  int BusinessID = 0;
  int PopularityDiscount = 0;
  int PopularityAdvertise = 0;
  int TotalBoost = 0;
  ui::Label* DiscountValue;
  ui::Slider* DiscountSlider;
  ui::Label* AdvertiseValue;
  ui::Slider* AdvertiseSlider;
  ui::Label* TotalPopularityBoost;
  float CostOfAdvertise = 0.0f;
  int LocalDiscount = 0;

 private:
  ui::Screen& box_;
  Managers& m_;
};

// The confirmation of an upgrade of the viewed business.
class PurchaseDialogPanel : public ui::Behaviour {
 public:
  PurchaseDialogPanel(ui::Screen& box, Managers& m);
  void Update() override;
  void PurchaseButton();
  void CancelButton() { box_.Hide(); }
  // The balance covers the cost.
  bool CheckCostAndPay(float Cost) const;
  // The upgrade with identifier `select` (1 staff, 2 management, 3 new branch).
  void BussinessBuy(int select, float Cost);

  ui::Label* OfferText;
  int purchaseID = 0;
  PurchaseType purchaseType = PurchaseType::Business;
  float purchaseCost = 0.0f;
  int lastpurchaseID = -1;
  float lastpurchaseCost = -1.0f;
  int lastpurchaseType = -1;

 private:
  ui::Screen& box_;
  Managers& m_;
};

}  // namespace orv
