#include "player/Hospital.h"

#include "engine/registry/Value.h"
#include "game/Managers.h"

namespace orv {

namespace {
// Prices print as plain numbers: 200, 480, 80.5.
std::string Price(float v) { return FormatFloat(v); }
std::string CheckUpText(float cost) { return "CheckUp($" + Price(cost) + ")"; }
std::string TreatmentText(float cost) { return "Treatment Cost($" + Price(cost) + ")"; }

struct Illness {
  bool Player::*flag;
  const char* diagnosis;
  const char* cure;
  float price;
};
// In the order the doctor looks at them.
const Illness kIllnesses[] = {
    {&Player::Bacterial, "Bacterial Infection", "Bacterial Infection Cured!", 100.0f},
    {&Player::Viral, "Viral Infection", "Viral Infection Cured!", 400.0f},
    {&Player::Fever, "Mild Fever", "Mild Fever Cured!", 80.0f},
};
}  // namespace

Hospital::Hospital(ui::Screen& s, Managers& m) : m_(m) {
  s.title = "Hospital";
  auto& card = s.Add<ui::Group>("Doctor", ui::Layout::Card);
  card.Add<ui::Label>("Intro", "The doctor will see you now.");
  DoctorText = &card.Add<ui::Label>("DoctorText", CheckUpText(DoctorCost), ui::TextStyle::Title);
  DoctorButton =
      &card.Add<ui::Button>("CheckUpDoctor", "See the doctor", [this] { CheckUpDoctor(); });
  DoctorButton->icon = "stethoscope";
  s.Add<ui::Button>("Back", "Back", [&m] { m.buttonMap.ActivatePanel(Panel::ActivitiesHub); });
  Tint();
}

void Hospital::Tint() { DoctorButton->tint = m_.player.IsDiagnosed ? TreatColor : CheckColor; }

void Hospital::OnShow() {
  Player& p = m_.player;
  DoctorCost = 200.0f;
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
  Player& p = m_.player;
  if (!p.IsDiagnosed) {
    if (DoctorCost > m_.finance.BankBalance) return;
    m_.finance.DeductThisAmount(DoctorCost);
    if (!p.IsIll()) {
      m_.dialogs.ShowLowInfoBox("You Are OK!");
      p.TreatmentCost = 0.0f;
      p.IsDiagnosed = false;
    } else {
      std::string text;
      float price = 0.0f;
      lastInfectionCount = 0;
      for (const Illness& ill : kIllnesses) {
        if (!(p.*ill.flag)) continue;
        text += (text.empty() ? "" : "\n") + std::string(ill.diagnosis);
        price += ill.price;
        ++lastInfectionCount;
      }
      p.AllProblems = text;
      m_.dialogs.ShowLowInfoBox(text);
      p.TreatmentCost = price;
      DoctorCost = price;
      p.IsDiagnosed = true;
      DoctorText->text = TreatmentText(price);
    }
    Tint();
    return;
  }
  // The treatment: paid when the balance covers it, and curing in any case.
  m_.finance.DeductThisAmount(p.TreatmentCost);
  if (p.IsIll()) {
    std::string cured;
    for (const Illness& ill : kIllnesses) {
      if (!(p.*ill.flag)) continue;
      p.*ill.flag = false;
      cured += (cured.empty() ? "" : "\n") + std::string(ill.cure);
      DoctorText->text = CheckUpText(DoctorCost);
      p.IsDiagnosed = false;
    }
    m_.dialogs.ShowLowInfoBox(cured);
  }
  Tint();
}

}  // namespace orv
