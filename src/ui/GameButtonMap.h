#pragma once

#include <vector>

#include "engine/ui/Widget.h"

namespace orv {

class Registry;

// The panel switcher: shows exactly one full screen at a time.
class GameButtonMap {
 public:
  static constexpr int kPanelSlots = 42;  // panel numbers 0..41

  GameButtonMap() : PanelMenu(kPanelSlots, nullptr) {}

  // Puts a screen into a slot; a later screen in the same slot replaces it.
  void SetPanel(int PanelNumber, ui::Screen* screen);
  // An empty slot or a number outside the table does nothing.
  void ActivatePanel(int PanelNumber);
  // The number of the shown panel, or -1.
  int ActivePanel() const;

  void Register(Registry& r);

  std::vector<ui::Screen*> PanelMenu;
};

}  // namespace orv
