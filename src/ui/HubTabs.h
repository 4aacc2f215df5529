#pragma once

#include <optional>
#include <vector>

#include "engine/ui/Widget.h"
#include "ui/GameButtonMap.h"

namespace orv {

// The bottom bar of hubs: marks the tab whose hub (or one of the hub's screens) is shown.
class HubTabs : public ui::Behaviour {
 public:
  explicit HubTabs(const GameButtonMap& map) : map_(map) {}
  // A tab and the panels it stands for; the first is the one the tab opens.
  void AddTab(ui::Button& tab, std::vector<Panel> panels);
  void Update() override;

 private:
  struct Tab {
    ui::Button* button;
    std::vector<Panel> panels;
    bool marked;  // it stands for the panel markedFor_
  };
  const GameButtonMap& map_;
  std::vector<Tab> tabs_;
  std::optional<int> markedFor_;
};

}  // namespace orv
