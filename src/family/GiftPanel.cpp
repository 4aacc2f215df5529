/*
 * Runs the choice of a gift from opening to purchase. Open stores the slot and OnShow resets the
 * panel. SelectGift just records a number; Update does the painting, refreshing the question, the
 * ring and the button roles and enabling Buy. OkAndBuyButton gives the gift at once but hides the
 * dialog after a short delay, and closing_ marks that delay.
 */
#include "family/GiftPanel.h"

#include "family/GiftRules.h"
#include "game/Managers.h"
#include "money/MoneyFormat.h"

namespace orv {

namespace {
// Entry 0 is a placeholder, so that a gift number from 1 to 6 indexes both tables directly.
const char* const kGiftIcons[7] = {"", "book", "gamepad", "earphones", "giftcard", "ring", "car"};
const char* const kGiftWords[7] = {"",          "Book",         "Video game", "Earphones",
                                   "Gift card", "Diamond ring", "Car"};
}  // namespace

GiftSelectionPanel::GiftSelectionPanel(ui::Screen& d, Managers& m, std::vector<int> gifts)
    : dialog_(d), m_(m) {
  Question = &d.Add<ui::Label>("Question");
  auto& grid = d.Add<ui::Group>("Gifts", ui::Layout::TileGrid);
  grid.columns = 3;
  // The numbers index seven-entry arrays without a check, so they must lie between 1 and 6.
  for (int g : gifts) {
    auto& b = grid.Add<ui::Button>(GiftImage(g),
                                   std::string(kGiftWords[g]) + "\n" + MoneyForamt(GiftPrice(g)),
                                   [this, g] { SelectGift(g); });
    b.icon = kGiftIcons[g];
    b.role = ui::ButtonRole::ToggleOff;
    giftButtons[g] = &b;
  }
  auto& answer = d.Add<ui::Group>("Answer", ui::Layout::Row);
  d.cancel = &answer.Add<ui::Button>("CancelButton", "Cancel", [this] { CancelButton(); });
  d.cancel->role = ui::ButtonRole::Cancel;
  OkAndBuy = &answer.Add<ui::Button>("OkAndBuy", "Buy", [this] { OkAndBuyButton(); });
  OkAndBuy->enabled = false;
}

void GiftSelectionPanel::Open(int id) {
  CharacterID = id;
  if (dialog_.IsShown()) {
    OnShow();
  } else {
    dialog_.Show();
  }
}

void GiftSelectionPanel::OnShow() {
  closing_ = false;
  // Opened again for the same person, whose relation may have changed since: the ring
  // follows it.
  lastCharacterID = -1;
  Update();
}

void GiftSelectionPanel::Update() {
  const CharacterHolder& r = m_.characters;
  if (CharacterID != lastCharacterID && CharacterID >= 0 &&
      static_cast<std::size_t>(CharacterID) < r.Strength.size()) {
    lastCharacterID = CharacterID;
    const auto at = static_cast<std::size_t>(CharacterID);
    Question->text = "Select the Gift for " + r.CharacterNames[at] + " !";
    const RelationType t = r.relationType[at];
    // Gift 5 is the ring, and its entry is null on a panel that does not offer it. A friend does
    // not see it, a partner or spouse does.
    if (ui::Button* ring = giftButtons[5])
      ring->SetVisible(t == RelationType::InRelationShip || t == RelationType::LifePartner);
  }
  // Until a gift is chosen, Buy keeps the disabled state it got in the constructor.
  if (selectedGift == 0) return;
  for (int g = 1; g <= kGiftCount; ++g) {
    ui::Button* b = giftButtons[g];
    if (!b) continue;
    // The chosen gift stands out; the others step back.
    const bool chosen = g == selectedGift;
    b->selected = chosen;
    b->role = chosen ? ui::ButtonRole::ToggleOn : ui::ButtonRole::ToggleOff;
  }
  // Setting this to plain true would switch Buy on again during the closing delay.
  OkAndBuy->enabled = !closing_;
}

void GiftSelectionPanel::SelectGift(int GiftNumber) {
  lastSelectedGift = selectedGift;
  selectedGift = GiftNumber;
}

void GiftSelectionPanel::OkAndBuyButton() {
  // The panel is on its way out: a second press would pay twice.
  if (closing_) return;
  if (selectedGift != 0) {
    // Gift 3, for example, gives a cost of 200 and a gain of 15.
    cost = GiftPrice(selectedGift);
    StrenghtIncrease = GiftStrength(selectedGift);
  }
  SocialDesk d = SocialDeskOf(m_);
  GiveGift(d, CharacterID, cost, StrenghtIncrease);
  closing_ = true;
  OkAndBuy->enabled = false;
  // The callback holds this, so the panel must still exist when the delay ends.
  m_.clock.After(0.3, [this] {
    closing_ = false;
    dialog_.Hide();
  });
}

void GiftSelectionPanel::CancelButton() { dialog_.Hide(); }

void ShowGiftSelectionPanel(Managers& m, int id) {
  if (m.giftPanels[0]) m.giftPanels[0]->Open(id);
}
void ShowGiftSelectionPanelTeen(Managers& m, int id) {
  if (m.giftPanels[1]) m.giftPanels[1]->Open(id);
}
void ShowGiftSelectionPanelKid(Managers& m, int id) {
  if (m.giftPanels[2]) m.giftPanels[2]->Open(id);
}

void ShowGiftSelectionPanelForAge(Managers& m, int id, int age) {
  // GiftPanelForAge counts upwards from children, while giftPanels starts with adults, so its
  // result must not be used as an index: age 8 gives 0 here but opens giftPanels[2].
  switch (GiftPanelForAge(age)) {
    case 0:
      ShowGiftSelectionPanelKid(m, id);
      break;
    case 1:
      ShowGiftSelectionPanelTeen(m, id);
      break;
    default:
      ShowGiftSelectionPanel(m, id);
      break;
  }
}

}  // namespace orv
