#include "ui/HubTabs.h"

#include <algorithm>

namespace orv {

void HubTabs::AddTab(ui::Button& tab, std::vector<Panel> panels) {
  tabs_.push_back({&tab, std::move(panels)});
}

void HubTabs::Update() {
  const int shown = map_.ActivePanel();
  for (Tab& t : tabs_) {
    t.button->selected = std::any_of(t.panels.begin(), t.panels.end(),
                                     [shown](Panel p) { return PanelNumber(p) == shown; });
  }
}

}  // namespace orv
