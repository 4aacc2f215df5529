#include "ui/HubTabs.h"

#include <algorithm>

namespace orv {

void HubTabs::AddTab(ui::Button& tab, std::vector<Panel> panels) {
  tabs_.push_back({&tab, std::move(panels), false});
  markedFor_.reset();
}

void HubTabs::Update() {
  const int shown = map_.ActivePanel();
  // Which tabs stand for the shown panel is worked out again only when another panel shows;
  // the marks themselves are set every frame, over whatever else set them.
  if (markedFor_ != shown) {
    markedFor_ = shown;
    for (Tab& t : tabs_) {
      t.marked = std::any_of(t.panels.begin(), t.panels.end(),
                             [shown](Panel p) { return PanelNumber(p) == shown; });
    }
  }
  for (Tab& t : tabs_) t.button->selected = t.marked;
}

}  // namespace orv
