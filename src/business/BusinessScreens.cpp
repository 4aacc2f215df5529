/*
 * Draws the business panels and dialogs and passes the player's choices to the business rules. The
 * home panel leads to either the purchase dialog or the detail panel, and the detail panel opens
 * the promotion and upgrade dialogs. An opener stores its subject in the dialog before showing it,
 * and the dialog's confirm button builds a BusinessDesk and calls the matching rule. Panels poll
 * the shared BusinessHolder in Update and redraw when remembered values differ;
 * UpdateTypeABusinessNow forces a redraw of the detail panel for changes those values miss. The
 * dialogs must be built before their openers have any effect.
 */
#include "business/BusinessScreens.h"

#include <string>

#include "game/Managers.h"
#include "money/MoneyFormat.h"
#include "ui/CaptionedRows.h"
#include "ui/SliderCaptions.h"

namespace orv {

namespace {

// Registers the button as the box's cancel control as well as adding it. The reference returned
// lets a caller set the click handler afterwards, as the help dialog does.
ui::Button& Cancel(ui::Screen& box, const char* name, const char* text,
                   std::function<void()> onClick) {
  auto& b = box.Add<ui::Button>(name, text, std::move(onClick));
  b.role = ui::ButtonRole::Cancel;
  box.cancel = &b;
  return b;
}

}  // namespace

// The dialog pointer is set by BuildBusinessDialogs, after the box pointer, so testing it alone
// covers both.
void showBuyBussinessDialog(Managers& m, int ID) {
  if (!m.businessDialog) return;
  m.businessDialog->BusinessID = ID;
  m.BuyBusinessBox->Show();
}

void ShowPromoteBusinessDialog(Managers& m, int ID) {
  if (!m.promoteDialog) return;
  // Must precede Show, because the dialog's OnShow works out its figures from this id.
  m.promoteDialog->BusinessID = ID;
  m.PromoteBusinessBox->Show();
}

void ShowPurchaseUpgradeBusiness(Managers& m, PurchaseType purchaseType, int purchaseID,
                                 float Cost) {
  if (!m.purchaseDialog) return;
  // The three values travel together: the dialog compares them to decide whether its text is
  // stale, and the confirm button acts on them as they stand.
  m.purchaseDialog->purchaseType = purchaseType;
  m.purchaseDialog->purchaseID = purchaseID;
  m.purchaseDialog->purchaseCost = Cost;
  m.PurchaseUpgrade->Show();
}

void ShowBusinessHelpDialog(Managers& m) {
  if (m.BusinessHelpDialog) m.BusinessHelpDialog->Show();
}

// --- the home panel ---------------------------------------------------------------------

BusinessRow::BusinessRow(ui::Widget& row) {
  // The row keeps plain pointers to its child widgets so that the panel can rewrite them in place
  // instead of rebuilding the row.
  auto& line = row.Add<ui::Group>("Line", ui::Layout::Row);
  Logo = &line.Add<ui::Image>("Logo");
  Text = &line.Add<ui::Label>("Text");
  Button = &row.Add<ui::Button>("Open");
}

BusinessHomePanel::BusinessHomePanel(ui::Screen& s, Managers& m) : m_(m) {
  auto& summary = s.Add<ui::Group>("Summary", ui::Layout::Card);
  TotalWeekTime = &CaptionedLabel(summary, "TotalWeekTime", "Week-Time");
  CurrentEarningPerMonth =
      &CaptionedLabel(summary, "CurrentEarningPerMonth", "Profit/Loss a month");
  // The list calls this factory for each new row. RowAt depends on it attaching a BusinessRow,
  // since it casts the row's behaviour to that type without a check.
  BussinessObj = &s.Add<ui::List>("BussinessObj", [this] {
    auto row = std::make_unique<ui::Group>("BusinessRow", ui::Layout::Card);
    auto& r = row->Attach<BusinessRow>(*row);
    // The id is read when the button is clicked, not when the row is made, so sorting the rows
    // only has to change BusinessID and the handler stays right.
    r.Button->onClick = [this, &r] { Open(r.BusinessID); };
    return row;
  });
  // Asking for each index in turn makes RowAt append one row per business.
  for (int i = 0; i < m.business.Count(); ++i) RowAt(static_cast<std::size_t>(i)).BusinessID = i;
  BackButton(s, m.buttonMap, Panel::MoneyHub);
}

BusinessRow& BusinessHomePanel::RowAt(std::size_t k) {
  // At most one row is added per call, so a new index must be the current RowCount. With 2 rows,
  // index 2 creates the third; index 3 would also return that third row.
  ui::Widget* row = k < BussinessObj->RowCount() ? BussinessObj->Row(k) : &BussinessObj->AddRow();
  return *static_cast<BusinessRow*>(row->GetBehaviour());
}

void BusinessHomePanel::Open(int id) {
  BusinessHolder& b = m_.business;
  if (!b.Valid(id)) return;
  // A business not owned goes to the purchase dialog and leaves CurrentBusinessViewID as it was,
  // so the detail panel's subject does not change.
  if (!b.Owned(id)) {
    showBuyBussinessDialog(m_, id);
    return;
  }
  // Set before the panel is activated, because the detail panel takes its business from this field
  // when it is shown.
  b.CurrentBusinessViewID = id;
  m_.buttonMap.ActivatePanel(Panel::BusinessDetail);
}

void BusinessHomePanel::OnShow() {
  // Sorting comes first, since the second call fills each row from the BusinessID that sorting
  // gave it.
  SetActiveBusinessOnTop();
  UpdateBusinessStatsShow();
  // Figures that no real total should equal, so the next Update also rewrites the two summary
  // labels, which the calls above leave alone.
  LastTotalWeekTime = -10000;
  LastTotalEarningPerMonth = -1e12f;
}

void BusinessHomePanel::Update() {
  const BusinessHolder& b = m_.business;
  // Exact comparison of floats is enough here, because the remembered figure is a plain copy of
  // the holder's. A change that moves neither total does not refresh the rows until the panel is
  // shown again.
  if (b.CurrentEarningPerMonth == LastTotalEarningPerMonth &&
      b.TotalBusinessWeekTime == LastTotalWeekTime) {
    return;
  }
  LastTotalEarningPerMonth = b.CurrentEarningPerMonth;
  LastTotalWeekTime = b.TotalBusinessWeekTime;
  TotalWeekTime->text = std::to_string(b.TotalBusinessWeekTime) + " Hour";
  CurrentEarningPerMonth->text = MoneyForamt(b.CurrentEarningPerMonth);
  SetActiveBusinessOnTop();
  UpdateBusinessStatsShow();
}

void BusinessHomePanel::SetActiveBusinessOnTop() {
  const BusinessHolder& b = m_.business;
  // One counter runs through both passes, so every business gets exactly one row. With ids 0 to 3
  // and businesses 1 and 3 owned, the order is 3, 1, 0, 2.
  std::size_t k = 0;
  for (int id = b.Count() - 1; id >= 0; --id) {
    if (b.Owned(id)) RowAt(k++).BusinessID = id;
  }
  for (int id = 0; id < b.Count(); ++id) {
    if (!b.Owned(id)) RowAt(k++).BusinessID = id;
  }
}

void BusinessHomePanel::UpdateBusinessStatsShow() {
  const BusinessHolder& b = m_.business;
  // Expects BusinessID to be set in every row up to Count, which the constructor and
  // SetActiveBusinessOnTop both see to.
  for (std::size_t k = 0; k < static_cast<std::size_t>(b.Count()); ++k) {
    BusinessRow& row = RowAt(k);
    const int id = row.BusinessID;
    const std::size_t i = BusinessHolder::At(id);
    row.Logo->sprite = b.BussinessLogos[i];
    row.width = 723;
    if (b.Owned(id)) {
      row.height = kOwnedRowHeight;
      row.Button->tint = ActiveBusiness;
      row.Button->text = "Manage";
      row.Text->text = b.BusinessNames[i];
      // A closed business shows no profit or hours, only its state under the name.
      if (b.Closed(id)) {
        row.Text->text += "\n(Closed)";
      } else {
        row.Text->text += "\nProfit/Loss : " + MoneyForamt(b.TotalProfit[i]) +
                          "\nWeek-Time : " + std::to_string(b.GetBussinessWeekTime(id)) + " Hour";
      }
    } else {
      row.height = kOfferRowHeight;
      row.Button->tint = InactiveBusiness;
      row.Button->text = "Buy";
      row.Text->text = b.BusinessNames[i] + "\n(" + MoneyForamt(b.BusinessCost[i]) +
                       ")(50 Hour)(IQ : " + std::to_string(b.BusinessIqReq[i]) + ")";
    }
  }
}

// --- the detail panel -------------------------------------------------------------------

TypeABusiness::TypeABusiness(ui::Screen& s, Managers& m) : m_(m) {
  // Builds the widgets with empty texts where the content depends on the business; Redraw fills
  // them in, including the prices on the upgrade buttons.
  auto& head = s.Add<ui::Group>("Head", ui::Layout::Row);
  BusinessLogo = &head.Add<ui::Image>("BusinessLogo");
  BusinessName = &head.Add<ui::Label>("BusinessName", "", ui::TextStyle::Title);

  auto& figures = s.Add<ui::Group>("Figures", ui::Layout::Card);
  ProfitLossColoumn = &figures.Add<ui::Image>("ProfitLossColoumn", "card/status");
  ProfitPerMonth = &CaptionedLabel(figures, "ProfitPerMonth", "Profit/Loss a month");
  WeekTime = &CaptionedLabel(figures, "WeekTime", "Week-Time");
  Branches = &CaptionedLabel(figures, "Branches", "Branches");
  MonthlyCustomers = &CaptionedLabel(figures, "MonthlyCustomers", "Customers");
  GrowthRateTxt = &CaptionedLabel(figures, "GrowthRateTxt", "Growth");
  ProfitPerCustomer = &CaptionedLabel(figures, "ProfitPerCustomer", "Profit per customer");
  AdvertisementCost = &CaptionedLabel(figures, "AdvertisementCost", "Advertising");
  auto& popularity = figures.Add<ui::Group>("PopularityRow", ui::Layout::Row);
  popularity.Add<ui::Label>("PopularityCaption", "Popularity", ui::TextStyle::Caption);
  SliderTextPersentage = &popularity.Add<ui::Label>("SliderTextPersentage");
  BusinessPopularitySlider = &figures.Add<ui::Slider>("BusinessPopularitySlider", 0.0f, 100.0f);
  // The slider serves as a gauge: the player cannot drag it, and only Redraw moves it.
  BusinessPopularitySlider->interactable = false;
  BusinessPopularitySlider->wholeNumbers = true;
  BusinessPopularitySlider->onValueChanged = [this](float) { OnSliderValueChanged(); };

  auto& upgrades = s.Add<ui::Group>("Upgrades", ui::Layout::Stack);
  StaffUpgradeButton = &upgrades.Add<ui::Button>("StaffUpgrade", "", [this] { StaffUpgrade(); });
  ManagementUpgradeButton =
      &upgrades.Add<ui::Button>("ManagementUpgrade", "", [this] { ManagementUpgrade(); });
  AddNewBranchButton = &upgrades.Add<ui::Button>("AddNewBranch", "", [this] { AddNewBranch(); });
  auto& actions = s.Add<ui::Group>("Actions", ui::Layout::Row);
  actions.Add<ui::Button>("PromoteBusiness", "Promote", [this] { PromoteBusiness(); }).icon =
      "coin";
  OpenClossBusinessTxt =
      &actions.Add<ui::Button>("OpenShutBusiness", "", [this] { OpenShutBusiness(); });
  auto& help = actions.Add<ui::Button>("HelpButton", "Help", [this] { HelpButton(); });
  help.role = ui::ButtonRole::Secondary;
  BackButton(s, m.buttonMap, Panel::BusinessHome);
}

// Turns an id the holder does not accept into -1, so callers need a single test before they index
// its arrays.
int TypeABusiness::Viewed() const {
  const int id = m_.business.CurrentBusinessViewID;
  return m_.business.Valid(id) ? id : -1;
}

void TypeABusiness::OnShow() {
  // Redraw replaces this at once when a valid business is viewed. If there is none, -1 stays and
  // the first Update with a valid id draws the panel.
  lastBusinessID = -1;
  Redraw();
}

void TypeABusiness::Update() {
  BusinessHolder& b = m_.business;
  const int id = Viewed();
  if (id < 0) return;
  const std::size_t i = BusinessHolder::At(id);
  // Compares just the values that can move as months pass or the business opens and shuts. Others,
  // such as branches, discount or advertising budget, reach the panel through
  // UpdateTypeABusinessNow.
  const bool changed = id != lastBusinessID || b.BusinessPopularity[i] != LastBusinessPopularity ||
                       b.TotalProfit[i] != Lastprofit ||
                       b.CustomerGrwothRate[i] != LastGrowthrate ||
                       b.BusinessIsShutdown[i] != lastBussinesIsclose;
  if (!changed && !b.UpdateTypeABusinessNow) return;
  // Cleared only when a redraw follows; with no valid business viewed, the request stays pending.
  b.UpdateTypeABusinessNow = false;
  Redraw();
}

void TypeABusiness::Redraw() {
  BusinessHolder& b = m_.business;
  const int id = Viewed();
  if (id < 0) return;
  const std::size_t i = BusinessHolder::At(id);
  // Remembers what is about to be drawn, so that Update stays idle until one of these values
  // changes.
  lastBusinessID = id;
  LastBusinessPopularity = b.BusinessPopularity[i];
  Lastprofit = b.TotalProfit[i];
  LastGrowthrate = b.CustomerGrwothRate[i];
  lastBussinesIsclose = b.BusinessIsShutdown[i];

  // Runs before the customer figures are written, so the limit shown takes the current staff and
  // branches into account.
  b.staffUpgrade(id);
  // The present branch price goes in as the fallback, so it survives when UpgradeCostsOf has no
  // factor for the branch count.
  const UpgradeCosts costs =
      UpgradeCostsOf(b.BusinessCost[i], b.BranchesCount[i], AddNewBranchCost);
  StaffUpgradeCost = costs.staff;
  ManagementUpgradeCost = costs.management;
  AddNewBranchCost = costs.branch;

  const bool closed = b.BusinessIsShutdown[i];
  BusinessName->text = b.BusinessNames[i];
  BusinessLogo->sprite = b.BussinessLogos[i];
  // Closed is tested first, so a shut business shows no hours even if it has the management
  // upgrade.
  WeekTime->text = closed ? "0-Hour" : b.BusinessPassiveMode[i] ? "10-Hour" : "50-Hour";
  Branches->text = std::to_string(b.BranchesCount[i]) + "/5";
  MonthlyCustomers->text = std::to_string(b.MonthlyCustomersCurrent[i]) + "/" +
                           std::to_string(b.MonthlyCustomersAllowed[i]);
  // Growth wins when it is above zero. A loss is held as a positive number and gets its minus sign
  // here: growth 0 and loss 12 read "-12/Month", and with both at zero the text is "0/Month".
  if (b.CustomerGrwothRate[i] > 0) {
    GrowthRateTxt->text = "+" + std::to_string(b.CustomerGrwothRate[i]) + "/Month";
  } else if (b.NegativeGrowthRate[i] > 0) {
    GrowthRateTxt->text = "-" + std::to_string(b.NegativeGrowthRate[i]) + "/Month";
  } else {
    GrowthRateTxt->text = std::to_string(b.NegativeGrowthRate[i]) + "/Month";
  }
  const float perCustomer = b.ProfitPerCustomer[i];
  const int discount = b.BusinessDiscounts[i];
  // Shows the profit left after the discount: 50 per customer at 20 percent becomes 40, followed
  // by "(20% OFF)".
  ProfitPerCustomer->text =
      discount > 0
          ? MoneyForamt(perCustomer - perCustomer * static_cast<float>(discount) / 100.0f) + " (" +
                std::to_string(discount) + "% OFF)"
          : MoneyForamt(perCustomer);
  AdvertisementCost->text = closed ? "Paused" : MoneyForamt(b.AdvertisementBudget[i]);
  // A closed business shows nothing earned, in the closed colour, whatever it last made.
  ProfitPerMonth->text = MoneyForamt(closed ? 0.0f : b.TotalProfit[i]);
  // The starting tint also remains for an open business whose profit is exactly zero, as neither
  // test below matches it.
  ProfitLossColoumn->tint = BusinessClosedColor;
  if (!closed && b.TotalProfit[i] > 0.0f) ProfitLossColoumn->tint = ProfitColor;
  if (!closed && b.TotalProfit[i] < 0.0f) ProfitLossColoumn->tint = LossColor;
  BusinessPopularitySlider->SetValue(static_cast<float>(b.BusinessPopularity[i]));
  // Called directly so that the caption is right even if setting the slider to the value it
  // already has reports no change.
  OnSliderValueChanged();
  StaffUpgradeButton->text = "STAFF UPGRADE(" + MoneyForamt(StaffUpgradeCost) + ")";
  ManagementUpgradeButton->text = "MANAGEMENT UPGRADE(" + MoneyForamt(ManagementUpgradeCost) + ")";
  AddNewBranchButton->text = "OPEN NEW BRANCH(" + MoneyForamt(AddNewBranchCost) + ")";

  // Each button is disabled under the same condition that makes PerformUpgrade refuse, so an
  // upgrade already made, or a full set of branches, cannot be picked.
  StaffUpgradeButton->enabled = !b.StaffUpgraded[i];
  ManagementUpgradeButton->enabled = !b.BusinessPassiveMode[i];
  AddNewBranchButton->enabled = b.BranchesCount[i] < BusinessHolder::kMaxBranches;
  OpenClossBusinessTxt->text = closed ? "Open Business" : "Close Business";
  OpenClossBusinessTxt->role = closed ? ui::ButtonRole::Primary : ui::ButtonRole::Secondary;
}

void TypeABusiness::OnSliderValueChanged() {
  SliderTextPersentage->text = PercentCaption(BusinessPopularitySlider->Value());
}

void TypeABusiness::StaffUpgrade() {
  // Tests the price from the last Redraw and passes that same figure to the dialog, so the player
  // confirms the price that was on the button. The 1 is BusinessUpgrade::Staff; no money moves
  // until the dialog is confirmed.
  if (StaffUpgradeCost <= m_.finance.BankBalance) {
    ShowPurchaseUpgradeBusiness(m_, PurchaseType::Business, 1, StaffUpgradeCost);
  } else {
    m_.dialogs.ShowLowInfoBox("Insufficient Funds");
  }
}

void TypeABusiness::ManagementUpgrade() {
  // Same path as the staff upgrade, with 2 for BusinessUpgrade::Management.
  if (ManagementUpgradeCost <= m_.finance.BankBalance) {
    ShowPurchaseUpgradeBusiness(m_, PurchaseType::Business, 2, ManagementUpgradeCost);
  } else {
    m_.dialogs.ShowLowInfoBox("Insufficient Funds");
  }
}

void TypeABusiness::AddNewBranch() {
  const int id = Viewed();
  if (id < 0) return;
  if (AddNewBranchCost <= m_.finance.BankBalance) {
    // True while there is room for one more branch; at the limit nothing opens and no message
    // appears. The 3 below is BusinessUpgrade::NewBranch.
    if (m_.business.BranchesCount[BusinessHolder::At(id)] <= BusinessHolder::kMaxBranches - 1) {
      ShowPurchaseUpgradeBusiness(m_, PurchaseType::Business, 3, AddNewBranchCost);
    }
  } else {
    m_.dialogs.ShowLowInfoBox("Insufficient Funds");
  }
  Redraw();
}

void TypeABusiness::PromoteBusiness() {
  const int id = Viewed();
  if (id >= 0) ShowPromoteBusinessDialog(m_, id);
}

void TypeABusiness::OpenShutBusiness() {
  const int id = Viewed();
  if (id < 0) return;
  BusinessDesk desk = BusinessDeskOf(m_);
  // The orv:: prefix is needed because this method has the same name and would otherwise hide the
  // free function.
  const Verdict v = orv::OpenShutBusiness(desk, id);
  // Not every refusal has a text, so it is tested before it is read.
  if (!v.ok && v.text) m_.dialogs.ShowMiniDialog(*v.text);
  // Colours a closed business at once. The remaining texts, and the colour after reopening, follow
  // in the next Update, which notices that BusinessIsShutdown has changed.
  if (m_.business.Closed(id)) ProfitLossColoumn->tint = BusinessClosedColor;
}

void TypeABusiness::HelpButton() { ShowBusinessHelpDialog(m_); }

// --- the dialogs ------------------------------------------------------------------------

BuyNewBusinessDialog::BuyNewBusinessDialog(ui::Screen& box, Managers& m) : box_(box), m_(m) {
  OfferText = &box.Add<ui::Label>("OfferText");
  box.Add<ui::Button>("BuyBusinessNow", "Buy", [this] { BuyBusinessNow(); });
  Cancel(box, "CancleButton", "Cancel", [this] { CancleButton(); });
}

void BuyNewBusinessDialog::Update() {
  const BusinessHolder& b = m_.business;
  // The offer is written once per business. OnShow resets lastBusinessId to -1, so each opening
  // writes it afresh even for the same id.
  if (BusinessID == lastBusinessId || !b.Valid(BusinessID)) return;
  lastBusinessId = BusinessID;
  const std::size_t i = BusinessHolder::At(BusinessID);
  OfferText->text = "Cost : " + MoneyForamt(b.BusinessCost[i]) +
                    "\nIQ : " + std::to_string(b.BusinessIqReq[i]) + "\nWeek-Time : 50 Hour" +
                    "\n\nDo You Want To Buy " + b.BusinessNames[i] + "?";
}

void BuyNewBusinessDialog::BuyBusinessNow() {
  BusinessDesk desk = BusinessDeskOf(m_);
  const Verdict v = BuyBusiness(desk, BusinessID);
  Tell(m_.dialogs, v);
  // Only a completed purchase switches to the home panel, where showing it sorts the new business
  // among the owned ones. The dialog closes whether or not the purchase went through.
  if (v.ok) m_.buttonMap.ActivatePanel(Panel::BusinessHome);
  box_.Hide();
}

PromoteBusinessDialog::PromoteBusinessDialog(ui::Screen& box, Managers& m) : box_(box), m_(m) {
  // The ranges come from the game data, and both sliders start at their minimum, so a first
  // opening proposes the smallest promotion.
  const SliderRange& discount = m.data.business.DiscountSlider;
  const SliderRange& advertise = m.data.business.AdvertiseSlider;
  DiscountValue = &box.Add<ui::Label>("DiscountValue");
  DiscountSlider = &box.Add<ui::Slider>("DiscountSlider", discount.min, discount.max, discount.min);
  DiscountSlider->wholeNumbers = true;
  // UpdateText writes to all three value labels, the last of which is made near the end of this
  // constructor, so neither slider may report a change before then.
  DiscountSlider->onValueChanged = [this](float) { UpdateText(); };
  // Each slider's place in percent under it: the discount's as it is moved, the advertising
  // level's as the frame sees it.
  auto& discountCaption = box.Add<ui::Label>("DiscountPercent", "", ui::TextStyle::Caption);
  DiscountSlider->Attach<SliderValue>(*DiscountSlider, &discountCaption).ValueUpdate();
  AdvertiseValue = &box.Add<ui::Label>("AdvertiseValue");
  AdvertiseSlider =
      &box.Add<ui::Slider>("AdvertiseSlider", advertise.min, advertise.max, advertise.min);
  AdvertiseSlider->wholeNumbers = true;
  AdvertiseSlider->onValueChanged = [this](float) { UpdateText(); };
  auto& advertiseCaption = box.Add<ui::Label>("AdvertisePercent", "", ui::TextStyle::Caption);
  advertiseCaption.Attach<sliderPercentage>(advertiseCaption, *AdvertiseSlider);
  TotalPopularityBoost = &box.Add<ui::Label>("TotalPopularityBoost", "", ui::TextStyle::Title);
  box.Add<ui::Button>("ApplyButton", "Apply", [this] { ApplyButton(); });
  Cancel(box, "CloseButton", "Close", [this] { CloseButton(); });
}

void PromoteBusinessDialog::OnShow() {
  // The sliders keep their positions between openings while the business may differ, and the
  // advertising cost depends on the business, so the texts must be worked out again.
  UpdateText();
  // Once more a moment later, as the dialog has settled.
  m_.clock.After(0.5, [this] { UpdateText(); });
}

void PromoteBusinessDialog::UpdateText() {
  if (!m_.business.Valid(BusinessID)) return;
  const Promotion p =
      PromotionOf(m_.business, BusinessID, DiscountSlider->Value(), AdvertiseSlider->Value());
  // Kept in the dialog because ApplyButton submits these stored figures and does not read the
  // sliders again; what is applied is what was last displayed.
  LocalDiscount = p.LocalDiscount;
  PopularityDiscount = p.PopularityDiscount;
  PopularityAdvertise = p.PopularityAdvertise;
  TotalBoost = p.TotalBoost;
  CostOfAdvertise = p.CostOfAdvertise;
  DiscountValue->text = "Discount : " + std::to_string(LocalDiscount) +
                        "% OFF\nPopularity Boost : +" + std::to_string(PopularityDiscount) +
                        "/Month";
  AdvertiseValue->text = "Advertise Budget : " + MoneyForamt(CostOfAdvertise) +
                         "/Month\nPopularity Boost: +" + std::to_string(PopularityAdvertise) +
                         "/Month";
  TotalPopularityBoost->text = "Total popularity Boost : +" + std::to_string(TotalBoost) + "/Month";
}

void PromoteBusinessDialog::ApplyButton() {
  Promotion p;
  p.LocalDiscount = LocalDiscount;
  p.PopularityDiscount = PopularityDiscount;
  p.PopularityAdvertise = PopularityAdvertise;
  p.TotalBoost = TotalBoost;
  p.CostOfAdvertise = CostOfAdvertise;
  BusinessDesk desk = BusinessDeskOf(m_);
  // ApplyPromotion checks the cost against the balance at this moment, and Tell passes on its
  // verdict. The box closes after a refusal too.
  Tell(m_.dialogs, ApplyPromotion(desk, BusinessID, p));
  box_.Hide();
}

PurchaseDialogPanel::PurchaseDialogPanel(ui::Screen& box, Managers& m) : box_(box), m_(m) {
  OfferText = &box.Add<ui::Label>("OfferText");
  box.Add<ui::Button>("PurchaseButton", "Purchase", [this] { PurchaseButton(); });
  Cancel(box, "CancelButton", "Cancel", [this] { CancelButton(); });
}

void PurchaseDialogPanel::Update() {
  const int type = static_cast<int>(purchaseType);
  // All three values must match for the text to be kept, so two different upgrades at the same
  // price still count as a change.
  if (purchaseCost == lastpurchaseCost && purchaseID == lastpurchaseID && type == lastpurchaseType)
    return;
  if (purchaseType == PurchaseType::Business)
    OfferText->text = "Cost : " + MoneyForamt(purchaseCost);
  // Remembered for every purchase type, including one that leaves the text as it was, so the
  // comparison above settles after one pass.
  lastpurchaseCost = purchaseCost;
  lastpurchaseID = purchaseID;
  lastpurchaseType = type;
}

bool PurchaseDialogPanel::CheckCostAndPay(float Cost) const {
  // Takes no money despite the name; payment happens inside PerformUpgrade. A cost equal to the
  // balance passes.
  return Cost <= m_.finance.BankBalance;
}

void PurchaseDialogPanel::BussinessBuy(int select, float Cost) {
  if (!CheckCostAndPay(Cost)) return;
  BusinessDesk desk = BusinessDeskOf(m_);
  // The upgrade goes to the business being viewed when the player confirms, as the dialog stores
  // no id of its own. The verdict is not used, so a refusal shows nothing.
  PerformUpgrade(desk, m_.business.CurrentBusinessViewID, select, Cost);
}

void PurchaseDialogPanel::PurchaseButton() {
  if (purchaseType == PurchaseType::Business) {
    BussinessBuy(purchaseID, purchaseCost);
    // Asks for a redraw even when the upgrade was refused, so the detail panel shows the current
    // state after any confirmation.
    m_.business.UpdateTypeABusinessNow = true;
  }
  box_.Hide();
}

// --- building ---------------------------------------------------------------------------

void BuildBusinessScreens(ui::Root& root, Managers& m) {
  GameButtonMap& map = m.buttonMap;
  // Each panel is registered under its Panel value, which ActivatePanel uses to reach it from the
  // rows and back buttons.
  auto& home = AddPanel(root, map, "BusinessHomePanel", "Businesses", Panel::BusinessHome);
  m.businessHome = &home.Attach<BusinessHomePanel>(home, m);
  auto& detail = AddPanel(root, map, "TypeABusiness", "Business", Panel::BusinessDetail);
  m.businessDetail = &detail.Attach<TypeABusiness>(detail, m);
}

void BuildBusinessDialogs(ui::Root& root, Managers& m) {
  // Each box is created before its behaviour is attached, since the behaviour keeps a reference to
  // the box in order to hide it.
  m.BuyBusinessBox = &AddDialog(root, "BuyNewBusinessDialog", "A business of your own");
  m.businessDialog = &m.BuyBusinessBox->Attach<BuyNewBusinessDialog>(*m.BuyBusinessBox, m);
  m.PromoteBusinessBox = &AddDialog(root, "PromoteBusinessDialog", "Promote your business");
  m.promoteDialog = &m.PromoteBusinessBox->Attach<PromoteBusinessDialog>(*m.PromoteBusinessBox, m);
  m.PurchaseUpgrade = &AddDialog(root, "PurchaseDialogPanel", "Upgrade your business");
  m.purchaseDialog = &m.PurchaseUpgrade->Attach<PurchaseDialogPanel>(*m.PurchaseUpgrade, m);

  ui::Screen& help = AddDialog(root, "BusinessHelpDialog");
  help.title = m.data.business.helpTitle;
  m.BusinessHelpDialog = &help;
  help.Add<ui::Label>("Text", m.data.business.helpText);
  // Created with an empty handler because the real one needs the button itself, which exists only
  // after this call. The capture refers to the button, not to the local name, so it stays valid
  // after this function returns for as long as the button exists.
  auto& close = Cancel(help, "CloseHelpButton", "Close", {});
  close.onClick = [&close] { OnlyCloseButtonScript::CloseHelpButton(close); };
}

}  // namespace orv
