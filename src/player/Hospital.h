#pragma once

#include "engine/ui/Widget.h"

namespace orv {

struct Managers;

// The doctor: a paid check-up diagnoses and prices the treatment; the next press pays for
// it and cures everything diagnosed.
class Hospital : public ui::Behaviour {
 public:
  Hospital(ui::Screen& screen, Managers& m);
  void OnShow() override;
  void CheckUpDoctor();

  ui::Label* DoctorText;
  ui::Button* DoctorButton;
  ui::Color CheckColor{58, 134, 255, 255};
  ui::Color TreatColor{229, 72, 77, 255};
  float DoctorCost = 200.0f;  // kCheckUpPrice until a diagnosis prices the treatment
  int lastInfectionCount = 0;

 private:
  void Tint();
  Managers& m_;
};

}  // namespace orv
