/*
 * Builds and runs the vehicle shop, with its garage view, and the screen of owned vehicles, and
 * passes buying and selling to the vehicle rules. In the shop a tab fills rowIds, the list gives
 * each row its id from there, and a row's button sets the card's VehicleID, which the card's
 * Update then draws. The second screen works likewise from the holder's MyVehicleList, but hands
 * its list, notice and total label to the holder, which keeps them in step with what is owned.
 * Trackers of the last drawn ids and flags limit the redrawing to changes.
 */
#include "assets/VehicleScreens.h"

#include <string>

#include "assets/VehicleRules.h"
#include "game/Managers.h"
#include "money/MoneyFormat.h"

namespace orv {

namespace {
// Finds the holder's field for the chosen vehicle of a category, so that selecting and selling
// write to the same place. A type other than the two named uses CurrentAutoMobile. The result
// points into vh and is never null.
int* CurrentOf(VehicleHolder& vh, VehicleType t) {
  switch (t) {
    case VehicleType::Watercraft:
      return &vh.CurrentBoat;
    case VehicleType::AirCraft:
      return &vh.CurrentPlane;
    default:
      return &vh.CurrentAutoMobile;
  }
}
}  // namespace

VehicleButtonUI::VehicleButtonUI(ui::Widget& row, Managers& m, AutoMobileShowCase& card)
    : m_(m), card_(card) {
  VehicleImage = &row.Add<ui::Image>("VehicleImage");
  NameText = &row.Add<ui::Label>("NameText", "", ui::TextStyle::Title);
  priceText = &row.Add<ui::Label>("priceText", "", ui::TextStyle::Caption);
  TimeBoostText = &row.Add<ui::Label>("TimeBoostText", "", ui::TextStyle::Caption);
  row.Add<ui::Button>("OnclickSlectVehicle", "View", [this] { OnclickSlectVehicle(); }).role =
      ui::ButtonRole::Secondary;
}

void VehicleButtonUI::Update() {
  if (VehicleID == LastVehicleID) return;
  // Noted before the lookup, so an unknown id blanks the row once and not on every frame. The
  // blanking matters because a row can get a new id when the tab changes and would keep its old
  // texts.
  LastVehicleID = VehicleID;
  if (!m_.vehicles.Known(VehicleID)) {
    NameText->text.clear();
    priceText->text.clear();
    TimeBoostText->text.clear();
    VehicleImage->sprite.clear();
    return;
  }
  const Vehicles& v = m_.vehicles.VehicleAt(VehicleID);
  NameText->text = v.VehicleName;
  VehicleImage->sprite = v.vehicleImage;
  priceText->text = "Price : " + MoneyForamt(v.CostPrice);
  TimeBoostText->text = "Time-Boost\n" + std::to_string(v.BoostPercentage) + "%";
}

void VehicleButtonUI::OnclickSlectVehicle() {
  // A row past the end of rowIds holds kEmpty; without this check its button would blank the card.
  if (VehicleID == kEmpty) return;
  card_.VehicleID = VehicleID;
  card_.Card->AskIntoView();
}

AutoMobileShowCase::AutoMobileShowCase(ui::Screen& s, Managers& m) : m_(m) {
  auto& tabs = s.Add<ui::Group>("Categories", ui::Layout::Row);
  const auto& shops = m.data.vehicles.shops;
  // Tab i opens shop i, and Tabs() compares positions in tabs_ with shop_, so the tabs must be
  // added in shop order. The index is captured by value because the loop variable is gone when the
  // button is pressed.
  for (std::size_t i = 0; i < shops.size(); ++i) {
    auto& b = tabs.Add<ui::Button>("Shop" + std::to_string(i), shops[i].Title,
                                   [this, i] { ShowShop(i); });
    b.icon = VehicleSprite(shops[i].Category);
    tabs_.push_back(&b);
  }
  garageTab_ = &tabs.Add<ui::Button>("Garage", "My garage", [this] { ShowGarage(); });
  garageTab_->icon = "house";

  auto& card = s.Add<ui::Group>("Card", ui::Layout::Card);
  Card = &card;
  CarShowSprite = &card.Add<ui::Image>("CarShowSprite");
  NameText = &card.Add<ui::Label>("NameText", "", ui::TextStyle::Title);
  TimeBoostText = &card.Add<ui::Label>("TimeBoostText");
  MaintainCostText = &card.Add<ui::Label>("MaintainCostText");
  CostPriceText = &card.Add<ui::Label>("CostPriceText");
  auto& buttons = card.Add<ui::Group>("Buttons", ui::Layout::Row);
  BuyButton =
      &buttons.Add<ui::Button>("OnCickBuyCarButton", "Buy", [this] { OnCickBuyCarButton(); });
  SelectButton = &buttons.Add<ui::Button>("OnClickSelect", "Select", [this] { OnClickSelect(); });
  SelectButton->role = ui::ButtonRole::Secondary;
  SellButton = &buttons.Add<ui::Button>("OnclickSell", "Sell", [this] { OnclickSell(); });
  SellButton->role = ui::ButtonRole::Danger;

  auto row = [this, &m] {
    auto r = std::make_unique<ui::Group>("VehicleButtonUI", ui::Layout::Card);
    r->Attach<VehicleButtonUI>(*r, m, *this);
    return r;
  };
  // The list starts with no rows; ShowShop and ShowGarage set the count. An index beyond rowIds
  // gets kEmpty instead of reading past the vector.
  Rows = &s.Add<ui::List>("Rows", row, 0, [this](ui::Widget& r, std::size_t i) {
    auto* b = static_cast<VehicleButtonUI*>(r.GetBehaviour());
    b->VehicleID = i < rowIds.size() ? rowIds[i] : VehicleButtonUI::kEmpty;
  });
  PanelButton(s, "OpenMyVehicles", "My vehicles", "car", m.buttonMap, Panel::MyVehicles).role =
      ui::ButtonRole::Secondary;
  BackButton(s, m.buttonMap, Panel::AssetsHub);
  // Must stay last: through Tabs and Update it uses the tabs, the list, the labels and the
  // buttons, which have to exist by then.
  if (!shops.empty()) ShowShop(0);
}

void AutoMobileShowCase::ShowShop(std::size_t shop) {
  const auto& shops = m_.data.vehicles.shops;
  // An index without a shop changes nothing, so shop_ keeps naming a real shop.
  if (shop >= shops.size()) return;
  shop_ = shop;
  itsmyGarage = false;
  FirstVechileId = shops[shop].FirstVechileId;
  // The fill function reads rowIds, so the ids are replaced before the count is set; in the other
  // order rows could be filled from the former list.
  rowIds = shops[shop].rows;
  Rows->SetCount(rowIds.size());
  VehicleID = FirstVechileId;
  // Differs from kEmpty, so that an empty selection is redrawn too. The reset is also needed when
  // the id stays the same: a vehicle seen in the shop and then in the garage must change from
  // "Price" to "Sell Price".
  LastCarID = VehicleButtonUI::kEmpty - 1;
  Tabs();
}

// The garage lists what is owned and opens on the first of it.
void AutoMobileShowCase::ShowGarage() {
  itsmyGarage = true;
  // A copy, which Update compares with the holder's list to notice a purchase or sale.
  rowIds = m_.vehicles.MyVehicleList;
  Rows->SetCount(rowIds.size());
  FirstVechileId = rowIds.empty() ? VehicleButtonUI::kEmpty : rowIds.front();
  VehicleID = FirstVechileId;
  LastCarID = VehicleButtonUI::kEmpty - 1;
  Tabs();
}

// The card reads its new vehicle at once, not only from the next frame.
void AutoMobileShowCase::Tabs() {
  // One tab at most is on. The garage turns every shop tab off, while shop_ is kept.
  for (std::size_t i = 0; i < tabs_.size(); ++i) {
    tabs_[i]->role =
        !itsmyGarage && i == shop_ ? ui::ButtonRole::ToggleOn : ui::ButtonRole::ToggleOff;
  }
  garageTab_->role = itsmyGarage ? ui::ButtonRole::ToggleOn : ui::ButtonRole::ToggleOff;
  BuyButton->SetVisible(!itsmyGarage);
  SellButton->SetVisible(itsmyGarage);
  SelectButton->SetVisible(itsmyGarage);
  Update();
}

// The tab in view survives closing the screen, but the card goes back to the first vehicle of that
// tab. Running the full method also takes in vehicles bought or sold meanwhile.
void AutoMobileShowCase::OnShow() {
  if (itsmyGarage) {
    ShowGarage();
  } else {
    ShowShop(shop_);
  }
}

void AutoMobileShowCase::Update() {
  if (itsmyGarage && rowIds != m_.vehicles.MyVehicleList) {
    rowIds = m_.vehicles.MyVehicleList;
    Rows->SetCount(rowIds.size());
  }
  const VehicleHolder& vh = m_.vehicles;
  // An id outside the catalogue or the age table counts as 0 months; both checks come before the
  // index is used.
  const int age = vh.Known(VehicleID) && static_cast<std::size_t>(VehicleID) < vh.vehicleAge.size()
                      ? vh.vehicleAge[static_cast<std::size_t>(VehicleID)]
                      : 0;
  // The age matters in the garage only, where the sell price falls with it; a shop price depends
  // on the vehicle alone.
  if (VehicleID != LastCarID || (itsmyGarage && age != shownAge_)) {
    LastCarID = VehicleID;
    shownAge_ = age;
    Redraw();
  }
  // Set on every frame, because a vehicle can be bought or sold while the id on the card stays the
  // same.
  const bool owned = vh.Owns(VehicleID);
  SellButton->enabled = owned;
  SelectButton->enabled = owned;
  BuyButton->enabled = vh.Known(VehicleID);
}

void AutoMobileShowCase::Redraw() {
  // Reached with kEmpty when the garage holds nothing; all texts are replaced so that nothing
  // remains of the vehicle shown before.
  if (!m_.vehicles.Known(VehicleID)) {
    NameText->text = itsmyGarage ? "Your garage is empty" : "";
    TimeBoostText->text.clear();
    MaintainCostText->text.clear();
    CostPriceText->text.clear();
    CarShowSprite->sprite.clear();
    return;
  }
  const Vehicles& v = m_.vehicles.VehicleAt(VehicleID);
  NameText->text = v.VehicleName;
  TimeBoostText->text = "Time-Boost : " + std::to_string(v.BoostPercentage) + "%";
  MaintainCostText->text = "Maintenance : " + MoneyForamt(v.MaintainCost) + "/Month";
  CostPriceText->text = itsmyGarage ? "Sell Price : " + MoneyForamt(DepriciateValue())
                                    : "Price : " + MoneyForamt(v.CostPrice);
  CarShowSprite->sprite = v.vehicleImage;
}

// Gives the garage card its price: at 8 % a year, a vehicle bought for 10000 is worth 8400 after
// 24 months. A vehicle without an entry in the age table counts as new.
float AutoMobileShowCase::DepriciateValue() const {
  const VehicleHolder& vh = m_.vehicles;
  if (!vh.Known(VehicleID)) return 0.0f;
  const std::size_t id = static_cast<std::size_t>(VehicleID);
  return orv::DepriciateValue(vh.VehicleAt(VehicleID),
                              id < vh.vehicleAge.size() ? vh.vehicleAge[id] : 0);
}

void AutoMobileShowCase::OnCickBuyCarButton() {
  VehicleDesk desk = VehicleDeskOf(m_);
  const Verdict v = BuyVehicle(desk, VehicleID);
  Tell(m_.dialogs, v);
  // Only a yes leaves the shop; after a no the card stays open on the same vehicle.
  if (v.ok) m_.buttonMap.ActivatePanel(Panel::MyVehicles);
}

void AutoMobileShowCase::OnclickSell() {
  VehicleDesk desk = VehicleDeskOf(m_);
  const int id = VehicleID;
  // A refused sale ends here without a message and leaves the card and the category's choice
  // alone.
  if (!SellFromGarage(desk, id).ok) return;
  *CurrentOf(m_.vehicles, m_.vehicles.VehicleAt(id).Category) = VehicleHolder::kNone;
  if (itsmyGarage) {
    // The sold vehicle leaves the garage's rows; the card opens on what is left.
    rowIds = m_.vehicles.MyVehicleList;
    Rows->SetCount(rowIds.size());
    // With vehicles 4, 7 and 2 owned, selling 7 leaves the rows 4 and 2 and opens the card on 4;
    // selling the only vehicle leaves kEmpty.
    FirstVechileId = rowIds.empty() ? VehicleButtonUI::kEmpty : rowIds.front();
  }
  // Only the id is set; the next Update sees that it differs from LastCarID and redraws the card.
  VehicleID = FirstVechileId;
}

void AutoMobileShowCase::OnClickSelect() {
  VehicleHolder& vh = m_.vehicles;
  // Ownership is checked before VehicleAt, which indexes the catalogue without a range check.
  if (!vh.Owns(VehicleID)) return;
  *CurrentOf(vh, vh.VehicleAt(VehicleID).Category) = VehicleID;
}

MyVehicleSelectionUI::MyVehicleSelectionUI(ui::Widget& row, Managers& m,
                                           SelectVehicleInMyAssets& card)
    : m_(m), card_(card) {
  RowImage = &row.Add<ui::Image>("RowImage", "card/status");
  VehicleImage = &row.Add<ui::Image>("VehicleImage");
  NameText = &row.Add<ui::Label>("NameText", "", ui::TextStyle::Title);
  PersentageText = &row.Add<ui::Label>("PersentageText", "", ui::TextStyle::Caption);
  row.Add<ui::Button>("OnclickSlectVehicle", "Select", [this] { OnclickSlectVehicle(); }).role =
      ui::ButtonRole::Secondary;
}

void MyVehicleSelectionUI::Update() {
  // Comes before the early return because the choice moves from row to row while the rows' own ids
  // stay the same.
  RowImage->tint = card_.VehicleID == VehicleID ? card_.ActiveColor : card_.InactiveColor;
  if (VehicleID == shown_) return;
  shown_ = VehicleID;
  if (!m_.vehicles.Known(VehicleID)) return;
  const Vehicles& v = m_.vehicles.VehicleAt(VehicleID);
  NameText->text = v.VehicleName;
  PersentageText->text = std::to_string(v.BoostPercentage) + "%";
  VehicleImage->sprite = v.vehicleImage;
}

void MyVehicleSelectionUI::OnclickSlectVehicle() {
  // Setting the id is enough to choose: the card's Update works out the value, and each row's
  // Update compares its id with this one for the tint.
  card_.VehicleID = VehicleID;
  card_.SaleButtonObj->enabled = true;
}

SelectVehicleInMyAssets::SelectVehicleInMyAssets(ui::Screen& s, Managers& m) : m_(m) {
  VehicleHolder& vh = m.vehicles;
  // The holder receives pointers to this label, the notice and the list, and updates them from its
  // own frame check. The widgets must therefore live as long as the holder runs.
  vh.TotalBoostText = &s.Add<ui::Label>("TotalTimeBoost", "", ui::TextStyle::Title);
  vh.EmptyListNotice = &s.Add<ui::Label>("EmptyListNotice", "You own no vehicles yet.");
  auto row = [this, &m] {
    auto r = std::make_unique<ui::Group>("MyVehicleSelectionUI", ui::Layout::Card);
    r->Attach<MyVehicleSelectionUI>(*r, m, *this);
    return r;
  };
  // The count starts at 0 and is left to the holder. The fill function reads the owned list
  // itself, not a copy, and gives -1 to a row beyond its end.
  vh.MyVehicleRows = &s.Add<ui::List>("MyVehicles", row, 0, [&m](ui::Widget& r, std::size_t i) {
    const auto& owned = m.vehicles.MyVehicleList;
    static_cast<MyVehicleSelectionUI*>(r.GetBehaviour())->VehicleID =
        i < owned.size() ? owned[i] : -1;
  });
  auto& selected = s.Add<ui::Group>("Selected", ui::Layout::Card);
  CarSaleValue = &selected.Add<ui::Label>("CarSaleValue");
  SaleButtonObj = &selected.Add<ui::Button>("SaleButon", "Sell", [this] { SaleButon(); });
  SaleButtonObj->role = ui::ButtonRole::Danger;
  SaleButtonObj->enabled = false;
  auto& status = s.Add<ui::Group>("Status", ui::Layout::Card);
  LicenseAndSpace = &status.Add<ui::Label>("LicenseAndSpace");
  HelpButton =
      &status.Add<ui::Button>("HelpGuideButton", "Show me how", [this] { HelpGuideButton(); });
  HelpButton->role = ui::ButtonRole::Secondary;
  PanelButton(s, "OpenVehicleShop", "Vehicle shop", "car", m.buttonMap, Panel::VehicleShop).role =
      ui::ButtonRole::Secondary;
  BackButton(s, m.buttonMap, Panel::AssetsHub);
}

// VehicleID is not touched, so a vehicle chosen on an earlier visit stays chosen.
void SelectVehicleInMyAssets::OnShow() {
  // Both trackers inverted: the status is written afresh on the first frame.
  LastLicenceIsActive = !m_.vehicles.LicenceIsActive;
  LastSpaceAvailabe = !m_.vehicles.SpaceAvailabe;
  LicenseAndSpaceCheck();
}

// This card uses another rate than the garage card: at 0.5 % a month, a vehicle bought for 10000
// stands at 8800 after 24 months, against 8400 there. With no floor the value passes below 0 after
// 200 months.
float SelectVehicleInMyAssets::SaleValueCalc(int ID) const {
  VehicleDesk desk = VehicleDeskOf(m_);
  return orv::SaleValueCalc(desk, ID);
}

void SelectVehicleInMyAssets::Update() {
  // Value is worked out when the choice changes and then kept; SaleButon passes this same number
  // on, so the sale uses the amount on the card.
  if (VehicleID != lastId_) {
    lastId_ = VehicleID;
    Value = SaleValueCalc(VehicleID);
    CarSaleValue->text = "Selected Vehicle Value : " + MoneyForamt(Value);
  }
  // Must follow the block above, which writes a value text for kNone as well.
  if (VehicleID == kNone) {
    CarSaleValue->text.clear();
    SaleButtonObj->enabled = false;
  }
  LicenseAndSpaceCheck();
}

void SelectVehicleInMyAssets::LicenseAndSpaceCheck() {
  const VehicleHolder& vh = m_.vehicles;
  // Returns only if both flags are as last seen, so a change of either one rewrites the text, the
  // colour, the animation and the help button together.
  if (vh.LicenceIsActive == LastLicenceIsActive && vh.SpaceAvailabe == LastSpaceAvailabe) return;
  LastLicenceIsActive = vh.LicenceIsActive;
  LastSpaceAvailabe = vh.SpaceAvailabe;
  const BoostStatus st = LicenseAndSpaceStatus(vh.LicenceIsActive, vh.SpaceAvailabe);
  LicenseAndSpace->text = st.text;
  LicenseAndSpace->color = st.active ? ActiveTextColor : InActiveTextColor;
  LicenseAndSpace->animator.SetBool("InActive", !st.active);
  HelpButtonIsactive = st.help;
  // Without help the old target is kept; it has no effect, since HelpGuideButton checks
  // HelpButtonIsactive first.
  if (st.help) ItsLicense = st.ItsLicense;
  HelpButton->SetVisible(st.help);
}

void SelectVehicleInMyAssets::HelpGuideButton() {
  if (!HelpButtonIsactive) return;
  // A missing licence leads to the courses; otherwise the way leads to the homes, which provide
  // the garage space.
  m_.buttonMap.ActivatePanel(ItsLicense ? Panel::Education : Panel::PropertyShop);
}

void SelectVehicleInMyAssets::SaleButon() {
  VehicleDesk desk = VehicleDeskOf(m_);
  const Verdict v = SellFromMyVehicles(desk, VehicleID, Value);
  // A refusal ends without a message and keeps the choice, so the verdict is told only after a
  // sale.
  if (!v.ok) return;
  Tell(m_.dialogs, v);
  VehicleID = kNone;
  Value = 0.0f;
  // Disabled at once, not only by the next Update, so that a second press cannot come in between
  // with no vehicle chosen.
  SaleButtonObj->enabled = false;
}

// Stores the addresses of both behaviours in m, so the screens must outlive their use there.
// Attaching the second one also sets the holder's widget pointers, which are null until then.
void BuildVehicleScreens(ui::Root& root, Managers& m) {
  GameButtonMap& map = m.buttonMap;
  auto& shop = AddPanel(root, map, "VehicleShop", "Vehicle shop", Panel::VehicleShop);
  m.vehicleShop = &shop.Attach<AutoMobileShowCase>(shop, m);
  auto& mine = AddPanel(root, map, "SelectVehicleInMyAssets", "My vehicles", Panel::MyVehicles);
  m.myVehicles = &mine.Attach<SelectVehicleInMyAssets>(mine, m);
}

}  // namespace orv
