/*
 * Runs the doctor's screen: a label with the current price and a button whose press goes to
 * SeeTheDoctor. The visit changes the player's record and DoctorCost by reference, and its result
 * picks the text and tint shown next. OnShow rebuilds the display from the record.
 */
#include "player/Hospital.h"

#include "engine/registry/Value.h"
#include "game/Managers.h"
#include "player/HospitalRules.h"

namespace orv {

namespace {
// Prices print as plain numbers: 200, 480, 80.5.
std::string Price(float v) { return FormatFloat(v); }
std::string CheckUpText(float cost) { return "CheckUp($" + Price(cost) + ")"; }
std::string TreatmentText(float cost) { return "Treatment Cost($" + Price(cost) + ")"; }
}  // namespace

Hospital::Hospital(ui::Screen& s, Managers& m) : m_(m) {
  s.title = "Hospital";
  auto& card = s.Add<ui::Group>("Doctor", ui::Layout::Card);
  card.Add<ui::Label>("Intro", "The doctor will see you now.");
  DoctorText = &card.Add<ui::Label>("DoctorText", CheckUpText(DoctorCost), ui::TextStyle::Title);
  DoctorButton =
      &card.Add<ui::Button>("CheckUpDoctor", "See the doctor", [this] { CheckUpDoctor(); });
  DoctorButton->icon = "stethoscope";
  BackButton(s, m.buttonMap, Panel::ActivitiesHub);
  // Tint writes through DoctorButton, which has no initial value, so it may run only after the
  // button is added.
  Tint();
}

void Hospital::Tint() { DoctorButton->tint = m_.player.IsDiagnosed ? TreatColor : CheckColor; }

void Hospital::OnShow() {
  Player& p = m_.player;
  // A diagnosis leaves the treatment's price in this field. Restoring it does not cheapen a
  // pending treatment, which is charged from TreatmentCost.
  DoctorCost = kCheckUpPrice;
  DoctorText->text = CheckUpText(DoctorCost);
  if (!p.IsDiagnosed) {
    DoctorButton->tint = CheckColor;
    return;
  }
  if (p.IsIll()) {
    m_.dialogs.ShowLowInfoBox(p.AllProblems);
    DoctorText->text = TreatmentText(p.TreatmentCost);
    DoctorButton->tint = TreatColor;
  }
}

void Hospital::CheckUpDoctor() {
  const DoctorVisit v =
      SeeTheDoctor(PatientOf(m_.player), DoctorCost, lastInfectionCount, m_.finance.BankBalance,
                   [this](float amount) { m_.finance.DeductThisAmount(amount); });
  if (v.what == Visit::Unpaid) return;
  Tell(m_.dialogs, v.said);
  if (v.what == Visit::Diagnosed) DoctorText->text = TreatmentText(m_.player.TreatmentCost);
  // DoctorCost still holds the treatment's price: after 400 + 80 the label reads CheckUp($480)
  // until the next OnShow.
  if (v.what == Visit::Treated) DoctorText->text = CheckUpText(DoctorCost);
  Tint();
}

}  // namespace orv
