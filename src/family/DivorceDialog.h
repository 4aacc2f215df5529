#pragma once

#include "engine/ui/Widget.h"

namespace orv {

struct Managers;

// Asks before a divorce, with the share of the balance the settlement may take.
class DivorceDialog : public ui::Behaviour {
 public:
  DivorceDialog(ui::Screen& dialog, Managers& m);
  void Open(int id);
  void OnShow() override;
  void divorce();
  void CancleButton();

  int characterID = -1;
  ui::Label* Question;
  ui::Label* Settlement;

 private:
  ui::Screen& dialog_;
  Managers& m_;
};

void showDivorceDialogBox(Managers& m, int id);

}  // namespace orv
