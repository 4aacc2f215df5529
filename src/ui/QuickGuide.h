#pragma once

#include <vector>

#include "data/DesignData.h"
#include "engine/ui/Widget.h"

namespace orv {

class TimeCode;
class Registry;

// Pages shown one at a time under their "N/M" label, wrapping at both ends, with the calendar
// held while they are shown. The quick guide and the heist's help are such pages.
class PagedHelp : public ui::Behaviour {
 public:
  PagedHelp(ui::Screen& screen, TimeCode& timeCode, const std::vector<GuidePage>& pages);

  void OnShow() override;
  void NextPage();
  void PreviousePage();
  void Close();

  ui::Label* PageShow = nullptr;
  int PageNumber = 0;
  std::vector<ui::Widget*> page;
  TimeCode& timeCode;

 protected:
  ui::Screen& screen_;

 private:
  void ShowPage();
};

// The paged guide of the game, opened at the start of a life and from Help.
class QuickGuide : public PagedHelp {
 public:
  using PagedHelp::PagedHelp;
  void Register(Registry& r);
};

}  // namespace orv
