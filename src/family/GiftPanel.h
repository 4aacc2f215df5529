#pragma once

#include <vector>

#include "engine/ui/Widget.h"

namespace orv {

struct Managers;

// Choosing a gift for someone. Three of these exist, for adults, teenagers and children; they
// differ only in the gifts they show.
class GiftSelectionPanel : public ui::Behaviour {
 public:
  // `gifts`: the gift numbers (1 to 6) this panel offers.
  GiftSelectionPanel(ui::Screen& dialog, Managers& m, std::vector<int> gifts);
  void Open(int id);
  void OnShow() override;
  void Update() override;
  void SelectGift(int GiftNumber);
  void OkAndBuyButton();
  void CancelButton();

  int CharacterID = -1;
  int lastCharacterID = -1;
  int selectedGift = 0;
  int lastSelectedGift = 0;
  float cost = 0.0f;
  int StrenghtIncrease = 0;
  ui::Label* Question;
  ui::Button* OkAndBuy;
  // The gift buttons by gift number (null for a gift this panel does not offer).
  ui::Button* giftButtons[7] = {};

 private:
  ui::Screen& dialog_;
  Managers& m_;
  bool closing_ = false;
};

// The three panels: adults (every gift), teenagers and children.
enum class GiftPanelKind { Adult = 0, Teen = 1, Kid = 2 };

void ShowGiftSelectionPanel(Managers& m, int id);
void ShowGiftSelectionPanelTeen(Managers& m, int id);
void ShowGiftSelectionPanelKid(Managers& m, int id);
// The panel a child row opens for a child of this age.
void ShowGiftSelectionPanelForAge(Managers& m, int id, int age);

}  // namespace orv
