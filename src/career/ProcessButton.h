#pragma once

#include "engine/ui/Widget.h"

namespace orv {

struct Managers;

// A row of the week schedule for one held job or one course in progress.
class ProcessButton : public ui::Behaviour {
 public:
  ProcessButton(ui::Widget& row, Managers& m);
  void Update() override;
  void OnClickQuit();

  int TaskID = 0;
  bool ItsJob = true;
  ui::Label* nameText;
  ui::Label* UpperPanelText;
  ui::Label* LowerPanelText;
  ui::Label* requirementText;
  int lastTimeLeftMonth = 0;
  int lastExperianceMonth = -1;

 private:
  ui::Widget& row_;
  Managers& m_;
};

}  // namespace orv
