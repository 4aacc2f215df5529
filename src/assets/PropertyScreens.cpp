/*
 * Builds and runs the property shop and the card of the current home, and turns their buttons into
 * calls of the property rules. In the shop a row's button writes its id into the card; the card's
 * next Update looks that id up in the catalogue and draws it, and Buy and Rent act on the same id.
 * The home card reads the property holder and redraws what differs from its last drawing. Each
 * click on a rule's button builds its desk anew and passes the verdict to the dialogs.
 */
#include "assets/PropertyScreens.h"

#include "assets/PropertyRules.h"
#include "game/Managers.h"
#include "money/MoneyFormat.h"

namespace orv {

// The row keeps references to m and to the card, so both must outlive it. Its texts stay empty
// until the first Update.
PropertyButtonUI::PropertyButtonUI(ui::Widget& row, Managers& m, PropertyShowCase& card)
    : m_(m), card_(card) {
  propertyImage = &row.Add<ui::Image>("propertyImage");
  NameText = &row.Add<ui::Label>("NameText", "", ui::TextStyle::Title);
  LocationText = &row.Add<ui::Label>("LocationText", "", ui::TextStyle::Caption);
  RentText = &row.Add<ui::Label>("RentText");
  PriceText = &row.Add<ui::Label>("PriceText");
  row.Add<ui::Button>("OnclickSlectVehicle", "View", [this] { OnclickSlectVehicle(); }).role =
      ui::ButtonRole::Secondary;
}

// Draws once per id: LastPropertyID starts at -1 and PropertyID at 0, so the row of home 0 is
// drawn too. An id outside the catalogue returns before LastPropertyID is set, so it is looked up
// again on the next frame.
void PropertyButtonUI::Update() {
  if (PropertyID == LastPropertyID) return;
  const Property* home = m_.property.At(PropertyID);
  if (!home) return;
  LastPropertyID = PropertyID;
  NameText->text = home->PropertyName;
  LocationText->text = LocationName(home->Location);
  RentText->text = "Rent : " + MoneyForamt(home->Rent);
  PriceText->text = "Price : " + MoneyForamt(home->PropertyCost);
  propertyImage->sprite = home->PropertyImage;
}

// Hands over the id and asks for the card to be scrolled to; the card draws the home in its own
// Update, on finding an id other than its last one.
void PropertyButtonUI::OnclickSlectVehicle() {
  card_.PropertyID = PropertyID;
  card_.ShowCase->AskIntoView();
}

PropertyShowCase::PropertyShowCase(ui::Screen& s, Managers& m)
    : MaxPropertyLength(static_cast<int>(m.property.properties.size())), m_(m) {
  auto& card = s.Add<ui::Group>("ShowCase", ui::Layout::Card);
  ShowCase = &card;
  CarShowSprite = &card.Add<ui::Image>("CarShowSprite");
  NameText = &card.Add<ui::Label>("NameText", " ", ui::TextStyle::Title);
  GarageSpaceText = &card.Add<ui::Label>("GarageSpaceText", " ");
  RoomCountText = &card.Add<ui::Label>("RoomCountText", " ");
  MaintainCostText = &card.Add<ui::Label>("MaintainCostText", "Select The Property");
  RentText = &card.Add<ui::Label>("RentText", " ");
  CostPriceText = &card.Add<ui::Label>("CostPriceText", " ");
  auto& buttons = card.Add<ui::Group>("Buttons", ui::Layout::Row);
  BuyButton = &buttons.Add<ui::Button>("OnCickBuyPropertyButton", "Buy",
                                       [this] { OnCickBuyPropertyButton(); });
  BuyButton->icon = "coin";
  RentButton =
      &buttons.Add<ui::Button>("OnClickRentProperty", "Rent", [this] { OnClickRentProperty(); });
  RentButton->icon = "house";
  RentButton->role = ui::ButtonRole::Secondary;
  // With nothing chosen there is no id to buy or rent; Update enables both once PropertyID is in
  // the catalogue.
  BuyButton->enabled = RentButton->enabled = false;

  s.Add<ui::Label>("ListTitle", "Homes for sale and to let", ui::TextStyle::Title);
  // One row per home, in catalogue order.
  properties = &s.Add<ui::List>(
      "properties",
      [this, &m] {
        auto row = std::make_unique<ui::Group>("PropertyButtonUI", ui::Layout::Card);
        // The fill function below casts GetBehaviour() to PropertyButtonUI without a check, so
        // this behaviour must be the one attached.
        row->Attach<PropertyButtonUI>(*row, m, *this);
        return row;
      },
      m.property.properties.size(),
      [](ui::Widget& row, std::size_t i) {
        // The row index serves as the PropertyID, which holds only while each home's id equals its
        // place in the catalogue.
        static_cast<PropertyButtonUI*>(row.GetBehaviour())->PropertyID = static_cast<int>(i);
      });
  BackButton(s, m.buttonMap, Panel::AssetsHub);
}

// Each visit starts with no choice. The marker is 1000, so it means "none" only while the
// catalogue has at most 1000 homes (ids 0 to 999).
void PropertyShowCase::OnShow() {
  PropertyID = kNothingSelected;
  LastPropertyID = kNothingSelected;
}

void PropertyShowCase::Update() {
  // The lookup comes before the change check because OnShow makes both ids equal: with the check
  // first, the home of the last visit would stay on the card.
  const Property* home = m_.property.At(PropertyID);
  if (!home) {
    CarShowSprite->sprite.clear();
    NameText->text = GarageSpaceText->text = RoomCountText->text = RentText->text =
        CostPriceText->text = " ";
    MaintainCostText->text = "Select The Property";
    BuyButton->enabled = RentButton->enabled = false;
    LastPropertyID = PropertyID;
    return;
  }
  if (PropertyID == LastPropertyID) return;
  LastPropertyID = PropertyID;
  NameText->text = home->PropertyName;
  // BaseGarage holds for a rented home and for level 1, so this is the space on moving in, not
  // that of level 2.
  GarageSpaceText->text = "Garage Space : " + std::to_string(home->BaseGarage) + " Vehicle";
  RoomCountText->text = "Total Room(s) : " + std::to_string(home->NumberOfRooms);
  MaintainCostText->text = "Maintenance : " + MoneyForamt(home->PropertyMaintenanceCost) + "/Month";
  RentText->text = "Rent : " + MoneyForamt(home->Rent);
  CostPriceText->text = "Price : " + MoneyForamt(home->PropertyCost);
  CarShowSprite->sprite = home->PropertyImage;
  BuyButton->enabled = RentButton->enabled = true;
}

// The enabled button says only that a home is chosen; BuyCode judges the money and the present
// home, and its verdict goes to Tell whether yes or no.
void PropertyShowCase::OnCickBuyPropertyButton() {
  PropertyDesk desk = PropertyDeskOf(m_);
  Tell(m_.dialogs, BuyCode(desk, PropertyID));
}

void PropertyShowCase::OnClickRentProperty() {
  PropertyDesk desk = PropertyDeskOf(m_);
  Tell(m_.dialogs, RentCode(desk, PropertyID));
}

// PropertyID starts at -1, neither a catalogue id nor kNoHome (-100), so the first Update fills
// the card even without an OnShow before it.
CurrentPropertyShowCase::CurrentPropertyShowCase(ui::Screen& s, Managers& m) : m_(m) {
  auto& card = s.Add<ui::Group>("HomeCard", ui::Layout::Card);
  CarShowSprite = &card.Add<ui::Image>("CarShowSprite");
  NameText = &card.Add<ui::Label>("NameText", "", ui::TextStyle::Title);
  RoomText = &card.Add<ui::Label>("RoomText");
  GarageSpaceText = &card.Add<ui::Label>("GarageSpaceText");
  MaintainCostText = &card.Add<ui::Label>("MaintainCostText");
  PropertyLevelText = &card.Add<ui::Label>("PropertyLevelText", " ", ui::TextStyle::Caption);
  // Level 2 is the highest a home reaches.
  PropertyLevel = &card.Add<ui::Slider>("PropertyLevel", 0.0f, 2.0f);
  PropertyLevel->wholeNumbers = true;
  // A meter only: it is set from the holder's Level, and the player cannot drag it.
  PropertyLevel->interactable = false;
  UpgradeCost = &card.Add<ui::Label>("UpgradeCost");
  SaleCost = &card.Add<ui::Label>("SaleCost");
  BtnObj = &card.Add<ui::Group>("BtnObj", ui::Layout::Row);
  UpgradeButton = &BtnObj->Add<ui::Button>("UpgradeHouse", "Upgrade", [this] { UpgradeHouse(); });
  UpgradeButton->icon = "gear";
  SaleButton = &BtnObj->Add<ui::Button>("SaleHouse", "Sell", [this] { SaleHouse(); });
  SaleButton->icon = "coin";
  SaleButton->role = ui::ButtonRole::Danger;
  VacateButton = &BtnObj->Add<ui::Button>("VacateHouse", "Move out", [this] { VacateHouse(); });
  VacateButton->role = ui::ButtonRole::Danger;
  PanelButton(s, "OpenPropertyShop", "Find a home", "house", m.buttonMap, Panel::PropertyShop)
      .role = ui::ButtonRole::Secondary;
  BackButton(s, m.buttonMap, Panel::AssetsHub);
}

void CurrentPropertyShowCase::ForgetShown() {
  LastGarageSpace = -1;
  LastLevel = -1;
  LastName.clear();
  lastupgradeCost = -1.0f;
  LastSaleCost = -1.0f;
}

// PropertySettings draws what belongs to the home itself. The sale value and upgrade cost are left
// to the next Update, which writes them because ForgetShown reset their trackers.
void CurrentPropertyShowCase::OnShow() {
  ForgetShown();
  PropertySettings();
  EmptySaleAndUpgradeCost();
}

void CurrentPropertyShowCase::SliderLevelSet(int level) {
  // Level 2 gives "Lvl.2"; level 0, a rented home or none, gives a single space.
  PropertyLevelText->text = level >= 1 && level <= 5 ? "Lvl." + std::to_string(level) : " ";
}

void CurrentPropertyShowCase::PropertySettings() {
  const PropertyHolder& h = m_.property;
  const Property* home = h.Home();
  // Both are noted before the homeless return. Update compares them with the holder and would
  // otherwise run this method again on every frame.
  PropertyID = h.myProperty;
  shownRented_ = h.itsRented;
  if (!home) {
    NameText->text = "HomeLess";
    GarageSpaceText->text = "Garage Space : 0";
    RoomText->text = "Room(s) : 0";
    MaintainCostText->text.clear();
    CarShowSprite->sprite.clear();
    BtnObj->Hide();
    PropertyLevel->Hide();
    UpgradeCost->text.clear();
    SaleCost->text.clear();
    SliderLevelSet(0);
    return;
  }
  LastName = home->PropertyName;
  NameText->text = home->PropertyName;
  RoomText->text = "Room(s) : " + std::to_string(home->NumberOfRooms);
  GarageSpaceText->text = "Garage Space : " + std::to_string(h.TotalGarageSpace) + " Vehicle";
  CarShowSprite->sprite = home->PropertyImage;
  BtnObj->Show();
  // A rented home can only be left, an owned one only upgraded or sold. Each branch both shows and
  // hides, since the same widgets serve the next home, which may be of the other kind.
  if (h.itsRented) {
    MaintainCostText->text = "Rent : " + MoneyForamt(home->Rent);
    VacateButton->Show();
    SaleButton->Hide();
    UpgradeButton->Hide();
    PropertyLevel->Hide();
  } else {
    MaintainCostText->text =
        "Maintenance : " + MoneyForamt(home->PropertyMaintenanceCost) + "/Month";
    SaleButton->Show();
    UpgradeButton->Show();
    VacateButton->Hide();
    PropertyLevel->Show();
  }
  PropertyLevel->SetValue(static_cast<float>(h.Level));
  SliderLevelSet(h.Level);
}

void CurrentPropertyShowCase::EmptySaleAndUpgradeCost() {
  if (m_.property.HasHome()) return;
  UpgradeCost->text.clear();
  SaleCost->text.clear();
}

void CurrentPropertyShowCase::Update() {
  const PropertyHolder& h = m_.property;
  // Another rule moved the player (a purchase elsewhere, jail): the card follows.
  if (h.myProperty != PropertyID || h.itsRented != shownRented_) {
    ForgetShown();
    PropertySettings();
    EmptySaleAndUpgradeCost();
  }
  // Without a home the card keeps its homeless texts.
  if (!h.HasHome()) return;
  // The holder works out the garage space in its own frame check, so after an upgrade the figure
  // may change later than PropertySettings drew it; this tracker catches that.
  if (h.TotalGarageSpace != LastGarageSpace) {
    LastGarageSpace = h.TotalGarageSpace;
    GarageSpaceText->text = "Garage Space : " + std::to_string(h.TotalGarageSpace) + " Vehicle";
  }
  // Upgrade entry 1 sits at index 0 and is 5 % of the price: a home of 200000 gives 10000, shown
  // as "Upgrade : $10000". An empty table counts as 0.
  const float entry1 = h.UpgradeCosts.empty() ? 0.0f : h.UpgradeCosts[0];
  // The cost is watched beside the level because the holder can refill the table after the new
  // level was already drawn.
  if (h.Level != LastLevel || entry1 != lastupgradeCost) {
    LastLevel = h.Level;
    lastupgradeCost = entry1;
    SliderLevelSet(h.Level);
    PropertyLevel->SetValue(static_cast<float>(h.Level));
    if (h.Level == 1) {
      UpgradeCost->text = "Upgrade : $" + PlainNumber(entry1);
      UpgradeButton->enabled = true;
    } else if (h.Level == 2) {
      UpgradeCost->text = "Upgraded";
      UpgradeButton->enabled = false;
    }
  }
  // A rented home cannot be sold, so it shows no value.
  if (h.itsRented) {
    SaleCost->text.clear();
    return;
  }
  // The value moves with the home's age and level, so it is worked out on every frame, but the
  // text is written only when the number changes.
  const float value = PropertyAgeValue();
  if (value != LastSaleCost) {
    LastSaleCost = value;
    SaleCost->text = "Property Value : " + MoneyForamt(value);
  }
}

float CurrentPropertyShowCase::PropertyAgeValue() const {
  // The orv:: is needed: inside the class the member of the same name hides the free function.
  return orv::PropertyAgeValue(m_.property);
}

void CurrentPropertyShowCase::UpgradeHouse() {
  PropertyDesk desk = PropertyDeskOf(m_);
  const Verdict v = orv::UpgradeHouse(desk);
  // A yes redraws the card at once for the new level; a no leaves it as it is, and only the
  // verdict is told.
  if (v.ok) PropertySettings();
  Tell(m_.dialogs, v);
}

void CurrentPropertyShowCase::SaleHouse() {
  PropertyDesk desk = PropertyDeskOf(m_);
  // The id drawn on the card goes along, and the rule does nothing when it is not the current
  // home, so a home that changed since the last drawing is not sold by this click.
  const Verdict v = orv::SaleHouse(desk, PropertyID);
  if (v.ok) PropertySettings();
  Tell(m_.dialogs, v);
}

void CurrentPropertyShowCase::VacateHouse() {
  PropertyDesk desk = PropertyDeskOf(m_);
  const Verdict v = orv::VacateHouse(desk, PropertyID);
  Tell(m_.dialogs, v);
  // PropertySettings notes the new state of the holder, so the next Update does not take the move
  // for a change made elsewhere.
  if (v.ok) PropertySettings();
}

}  // namespace orv
