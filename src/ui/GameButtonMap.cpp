#include "ui/GameButtonMap.h"

#include "engine/registry/Registry.h"

namespace orv {

void GameButtonMap::SetPanel(int PanelNumber, ui::Screen* screen) {
  if (PanelNumber < 0 || PanelNumber >= kPanelSlots) return;
  PanelMenu[static_cast<std::size_t>(PanelNumber)] = screen;
}

void GameButtonMap::ActivatePanel(int PanelNumber) {
  if (PanelNumber < 0 || PanelNumber >= kPanelSlots) return;
  ui::Screen* target = PanelMenu[static_cast<std::size_t>(PanelNumber)];
  if (!target) return;
  for (ui::Screen* s : PanelMenu) {
    if (s) s->Hide();
  }
  target->Show();
}

int GameButtonMap::ActivePanel() const {
  for (int i = 0; i < kPanelSlots; ++i) {
    const ui::Screen* s = PanelMenu[static_cast<std::size_t>(i)];
    if (s && s->Visible()) return i;
  }
  return -1;
}

void GameButtonMap::Register(Registry& r) {
  r.Op("GameButtonMap.ActivatePanel", [this](int n) { ActivatePanel(n); });
  r.Computed("GameButtonMap.ActivePanel", [this] { return Value::Of(ActivePanel()); });
}

}  // namespace orv
