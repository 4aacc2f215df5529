#pragma once

#include "engine/ui/Widget.h"

namespace orv {

struct Managers;
struct RowProgress;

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
  ui::Image* Progress;  // a bar toward what the row leads to, where there is one
  ui::Label* ProgressText;
  int lastTimeLeftMonth = 0;
  int lastExperianceMonth = -1;

 private:
  void ShowProgress(const RowProgress& p);
  ui::Widget& row_;
  Managers& m_;
};

}  // namespace orv
