#pragma once

#include <functional>
#include <string>

#include "ui/MessageSink.h"

namespace orv {

class Player;

// The doctor's part of the player's record, by reference.
struct Patient {
  bool& Bacterial;
  bool& Viral;
  bool& Fever;
  std::string& AllProblems;
  float& TreatmentCost;
  bool& IsDiagnosed;

  bool IsIll() const { return Fever || Viral || Bacterial; }
};
Patient PatientOf(Player& p);

// What a visit costs before anything is diagnosed.
inline constexpr float kCheckUpPrice = 200.0f;

// What one press of the doctor's button did.
enum class Visit {
  Unpaid,          // the balance is short of the check-up: nothing happens
  Healthy,         // paid for a check-up that found nothing
  Diagnosed,       // paid for a check-up; the treatment is priced
  Treated,         // the treatment cured everything diagnosed
  NothingToTreat,  // diagnosed, but nothing is left to cure (the treatment is still paid)
};
struct DoctorVisit {
  Visit what;
  Verdict said;
};

// One press of the doctor's button: a check-up for `doctorCost` while nothing is diagnosed
// (the treatment's price becomes the next check-up's), else the treatment, paid when the
// balance covers it and curing in any case. `pay` takes an amount when the balance covers it.
DoctorVisit SeeTheDoctor(Patient p, float& doctorCost, int& infections, float balance,
                         const std::function<void(float)>& pay);

}  // namespace orv
