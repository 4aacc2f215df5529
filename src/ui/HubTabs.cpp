#include "ui/HubTabs.h"

#include <algorithm>

#include "ui/GameButtonMap.h"

namespace orv {

void HubTabs::AddTab(ui::Button& tab, std::vector<int> panels) {
  tabs_.push_back({&tab, std::move(panels)});
}

void HubTabs::Update() {
  const int shown = map_.ActivePanel();
  for (Tab& t : tabs_) {
    t.button->selected = std::find(t.panels.begin(), t.panels.end(), shown) != t.panels.end();
  }
}

}  // namespace orv
