#pragma once

#include <vector>

#include "engine/ui/Widget.h"

namespace orv {

struct Managers;
class AutoMobileShowCase;
class SelectVehicleInMyAssets;

// One row of the vehicle shop; a click puts its vehicle on the shop card and scrolls the panel
// up to that card.
class VehicleButtonUI : public ui::Behaviour {
 public:
  static constexpr int kEmpty = -200;
  VehicleButtonUI(ui::Widget& row, Managers& m, AutoMobileShowCase& card);
  void Update() override;
  void OnclickSlectVehicle();

  int VehicleID = kEmpty;
  ui::Label* NameText;
  ui::Image* VehicleImage;
  ui::Label* priceText;
  ui::Label* TimeBoostText;
  int LastVehicleID = kEmpty - 1;

 private:
  Managers& m_;
  AutoMobileShowCase& card_;
};

// The vehicle shop's card, with a tab per category and the garage: the shop variant buys,
// the garage variant shows the sell price of an owned vehicle and sells it.
class AutoMobileShowCase : public ui::Behaviour {
 public:
  AutoMobileShowCase(ui::Screen& screen, Managers& m);
  void OnShow() override;
  void Update() override;

  // A category of the shop by its index in the shop data, or the garage.
  void ShowShop(std::size_t shop);
  void ShowGarage();
  void OnCickBuyCarButton();
  void OnclickSell();
  void OnClickSelect();
  float DepriciateValue() const;

  int VehicleID = VehicleButtonUI::kEmpty;
  // The card of the chosen vehicle, with Buy or Sell; a row's View brings it into sight.
  ui::Widget* Card;
  ui::Label* NameText;
  ui::Label* TimeBoostText;
  ui::Label* MaintainCostText;
  ui::Label* CostPriceText;
  ui::Image* CarShowSprite;
  bool itsmyGarage = false;
  int FirstVechileId = VehicleButtonUI::kEmpty;
  int LastCarID = VehicleButtonUI::kEmpty - 1;
  ui::Button* BuyButton;
  ui::Button* SellButton;
  ui::Button* SelectButton;
  ui::List* Rows;
  // The ids the rows stand for.
  std::vector<int> rowIds;

 private:
  void Redraw();
  void Tabs();
  Managers& m_;
  std::size_t shop_ = 0;
  std::vector<ui::Button*> tabs_;
  ui::Button* garageTab_ = nullptr;
  int shownAge_ = -1;
};

// One row of the owned list; a click selects it on the my-vehicles card.
class MyVehicleSelectionUI : public ui::Behaviour {
 public:
  MyVehicleSelectionUI(ui::Widget& row, Managers& m, SelectVehicleInMyAssets& card);
  void Update() override;
  void OnclickSlectVehicle();

  int VehicleID = -1;
  ui::Label* NameText;
  ui::Label* PersentageText;
  ui::Image* VehicleImage;
  ui::Image* RowImage;  // its tint marks the selection

 private:
  Managers& m_;
  SelectVehicleInMyAssets& card_;
  int shown_ = -2;
};

// The my-vehicles card: the owned list, the selected vehicle's value and sale, and the boost
// status with a way to what is missing.
class SelectVehicleInMyAssets : public ui::Behaviour {
 public:
  static constexpr int kNone = 1000;
  SelectVehicleInMyAssets(ui::Screen& screen, Managers& m);
  void OnShow() override;
  void Update() override;
  void SaleButon();
  void HelpGuideButton();
  float SaleValueCalc(int ID) const;
  void LicenseAndSpaceCheck();

  int VehicleID = kNone;
  ui::Color InactiveColor{221, 213, 197, 255};
  ui::Color ActiveColor{58, 134, 255, 255};
  ui::Color InActiveTextColor{229, 72, 77, 255};
  ui::Color ActiveTextColor{67, 170, 139, 255};
  ui::Button* SaleButtonObj;
  ui::Label* CarSaleValue;
  ui::Label* LicenseAndSpace;
  ui::Button* HelpButton;
  float Value = 0.0f;
  bool ItsLicense = true;
  bool HelpButtonIsactive = false;
  bool LastLicenceIsActive = false;
  bool LastSpaceAvailabe = false;

 private:
  Managers& m_;
  int lastId_ = kNone - 1;
};

// The vehicle shop (panel 21) and my vehicles (panel 19).
void BuildVehicleScreens(ui::Root& root, Managers& m);

}  // namespace orv
