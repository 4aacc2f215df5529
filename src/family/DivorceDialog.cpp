/*
 * Fills and runs the box that asks before a divorce. Open stores the slot, OnShow turns it into
 * the question and the settlement line, and divorce passes the same slot on to the rules. The
 * percentages come from the functions that Divorce itself uses, so the text and the payment follow
 * the same bands.
 */
#include "family/DivorceDialog.h"

#include "family/DivorceRules.h"
#include "game/Managers.h"

namespace orv {

DivorceDialog::DivorceDialog(ui::Screen& d, Managers& m) : dialog_(d), m_(m) {
  Question = &d.Add<ui::Label>("Question");
  Settlement = &d.Add<ui::Label>("Settlement", "", ui::TextStyle::Caption);
  auto& answer = d.Add<ui::Group>("Answer", ui::Layout::Row);
  d.cancel = &answer.Add<ui::Button>("CancleButton", "Cancel", [this] { CancleButton(); });
  d.cancel->role = ui::ButtonRole::Cancel;
  answer.Add<ui::Button>("divorce", "Divorce", [this] { divorce(); }).role = ui::ButtonRole::Danger;
}

void DivorceDialog::Open(int id) {
  characterID = id;
  // While the box is up its texts are rewritten directly, so a new slot replaces the old name.
  if (dialog_.IsShown()) {
    OnShow();
  } else {
    dialog_.Show();
  }
}

void DivorceDialog::OnShow() {
  const CharacterHolder& r = m_.characters;
  // A slot outside the roster leaves the texts unchanged.
  if (characterID < 0 || static_cast<std::size_t>(characterID) >= r.Strength.size()) return;
  const auto at = static_cast<std::size_t>(characterID);
  Question->text = "Divorce " + r.CharacterNames[at] + " ?";
  if (SettlesNothing(r, m_.finance.BankBalance)) {
    Settlement->text = "Settlement : nothing";
    return;
  }
  const SettlementRange range = SettlementRangeOf(r.Strength[at]);
  Settlement->text = "Settlement : " + std::to_string(range.lo) + "% to " +
                     std::to_string(range.hi) + "% of your balance";
}

void DivorceDialog::divorce() {
  SocialDesk d = SocialDeskOf(m_);
  Divorce(d, characterID);
  dialog_.Hide();
}

void DivorceDialog::CancleButton() { dialog_.Hide(); }

void showDivorceDialogBox(Managers& m, int id) {
  if (m.divorceDialog) m.divorceDialog->Open(id);
}

}  // namespace orv
