#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace orv {

struct Managers;
class PropertyShowCase;

// One row of the shop list: a home's name, rent and price; the row's button shows it on the
// shop's card and scrolls the panel up to that card.
class PropertyButtonUI : public ui::Behaviour {
 public:
  PropertyButtonUI(ui::Widget& row, Managers& m, PropertyShowCase& card);
  void Update() override;
  void OnclickSlectVehicle();

  int PropertyID = 0;
  ui::Label* NameText;
  ui::Label* LocationText;
  ui::Label* RentText;
  ui::Label* PriceText;
  ui::Image* propertyImage;
  int LastPropertyID = -1;

 private:
  Managers& m_;
  PropertyShowCase& card_;
};

// The property shop (panel 18): the card of the chosen home, with Buy and Rent, over the
// list of every home.
class PropertyShowCase : public ui::Behaviour {
 public:
  static constexpr int kNothingSelected = 1000;

  PropertyShowCase(ui::Screen& screen, Managers& m);
  void OnShow() override;
  void Update() override;
  void OnCickBuyPropertyButton();
  void OnClickRentProperty();

  int PropertyID = kNothingSelected;
  // The card of the chosen home, with Buy and Rent; a row's View brings it into sight.
  ui::Widget* ShowCase;
  ui::Label* NameText;
  ui::Label* GarageSpaceText;
  ui::Label* RoomCountText;
  ui::Label* MaintainCostText;
  ui::Label* CostPriceText;
  ui::Label* RentText;
  ui::Image* CarShowSprite;
  ui::Button* BuyButton;
  ui::Button* RentButton;
  ui::List* properties;
  int MaxPropertyLength;
  int LastPropertyID = kNothingSelected;

 private:
  Managers& m_;
};

// The home card (panel 32): the current home, its level, what it costs and is worth, and
// selling, upgrading or moving out.
class CurrentPropertyShowCase : public ui::Behaviour {
 public:
  CurrentPropertyShowCase(ui::Screen& screen, Managers& m);
  void OnShow() override;
  void Update() override;
  void PropertySettings();
  void EmptySaleAndUpgradeCost();
  void UpgradeHouse();
  void SaleHouse();
  void VacateHouse();
  float PropertyAgeValue() const;
  void SliderLevelSet(int level);

  int PropertyID = -1;
  ui::Label* NameText;
  ui::Label* GarageSpaceText;
  ui::Label* MaintainCostText;
  ui::Label* RoomText;
  ui::Image* CarShowSprite;
  ui::Label* UpgradeCost;
  ui::Label* SaleCost;
  ui::Label* PropertyLevelText;
  ui::Slider* PropertyLevel;  // the level meter
  ui::Group* BtnObj;
  ui::Button* SaleButton;
  ui::Button* UpgradeButton;
  ui::Button* VacateButton;
  int LastGarageSpace = -1;
  int LastLevel = -1;
  std::string LastName;
  float lastupgradeCost = -1.0f;
  float LastSaleCost = -1.0f;

 private:
  // Forgets what was drawn, so that the next frame draws every tracked text.
  void ForgetShown();
  Managers& m_;
  bool shownRented_ = false;
};

}  // namespace orv
