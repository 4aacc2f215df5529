#pragma once

#include <vector>

#include "data/DesignData.h"
#include "engine/ui/Widget.h"

namespace orv {

class TimeCode;
class Registry;

// The paged guide. Pauses the calendar while it is shown.
class QuickGuide : public ui::Behaviour {
 public:
  QuickGuide(ui::Screen& screen, TimeCode& timeCode, const std::vector<GuidePage>& pages);

  void OnShow() override;
  void NextPage();
  void PreviousePage();
  void Close();

  void Register(Registry& r);

  ui::Label* PageShow = nullptr;
  int PageNumber = 0;
  std::vector<ui::Widget*> page;
  TimeCode& timeCode;

 private:
  void ShowPage();
  ui::Screen& screen_;
};

}  // namespace orv
