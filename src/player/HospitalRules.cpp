/*
 * Decides what one press of the doctor's button does, working on references to the player's record
 * and a payment callback, without any screen. IsDiagnosed chooses between check-up and treatment,
 * and both walk the same illness table: the first adds up names and prices, the second clears the
 * flags and lists the cures.
 */
#include "player/HospitalRules.h"

#include "player/Player.h"

namespace orv {

namespace {
struct Illness {
  // Returns a reference, so one row serves both to test the illness and to clear it.
  bool& (*flag)(Patient&);
  const char* diagnosis;
  const char* cure;
  float price;
};
// In the order the doctor looks at them.
const Illness kIllnesses[] = {
    {[](Patient& p) -> bool& { return p.Bacterial; }, "Bacterial Infection",
     "Bacterial Infection Cured!", 100.0f},
    {[](Patient& p) -> bool& { return p.Viral; }, "Viral Infection", "Viral Infection Cured!",
     400.0f},
    {[](Patient& p) -> bool& { return p.Fever; }, "Mild Fever", "Mild Fever Cured!", 80.0f},
};
}  // namespace

Patient PatientOf(Player& p) {
  // The members are references: copying a Patient still leaves it writing to this player, who must
  // outlive it.
  return Patient{p.Bacterial, p.Viral, p.Fever, p.AllProblems, p.TreatmentCost, p.IsDiagnosed};
}

DoctorVisit SeeTheDoctor(Patient p, float& doctorCost, int& infections, float balance,
                         const std::function<void(float)>& pay) {
  if (!p.IsDiagnosed) {
    if (doctorCost > balance) return {Visit::Unpaid, Verdict::No()};
    pay(doctorCost);
    // IsIll reads the same three flags as the table, so past this point at least one row matches
    // and the price is above 0. A new illness has to be added to both.
    if (!p.IsIll()) {
      p.TreatmentCost = 0.0f;
      p.IsDiagnosed = false;
      return {Visit::Healthy, Verdict::Yes("You Are OK!")};
    }
    std::string text;
    float price = 0.0f;
    infections = 0;
    for (const Illness& ill : kIllnesses) {
      if (!ill.flag(p)) continue;
      text += (text.empty() ? "" : "\n") + std::string(ill.diagnosis);
      // Bacterial and Fever together give 100 + 80 = 180.
      price += ill.price;
      ++infections;
    }
    p.AllProblems = text;
    p.TreatmentCost = price;
    doctorCost = price;
    p.IsDiagnosed = true;
    return {Visit::Diagnosed, Verdict::Yes(text)};
  }
  pay(p.TreatmentCost);
  if (!p.IsIll()) return {Visit::NothingToTreat, Verdict::Yes()};
  std::string cured;
  for (const Illness& ill : kIllnesses) {
    if (!ill.flag(p)) continue;
    ill.flag(p) = false;
    cured += (cured.empty() ? "" : "\n") + std::string(ill.cure);
  }
  p.IsDiagnosed = false;
  return {Visit::Treated, Verdict::Yes(cured)};
}

}  // namespace orv
