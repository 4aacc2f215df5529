/*
 * Keeps a table of screens indexed by panel number and switches between them by hiding every
 * filled slot before showing the requested one. The enum overload converts to a number and hands
 * over to the numeric one, so calls from code and from the registry meet the same range check.
 * Which panel is active is not stored but read back from the screens' visibility. AddPanel fills
 * the table, and the button helpers build widgets that drive it.
 */
#include "ui/GameButtonMap.h"

#include "engine/registry/Registry.h"

namespace orv {

void GameButtonMap::SetPanel(Panel panel, ui::Screen* screen) {
  const int n = PanelNumber(panel);
  if (n < 0 || n >= kPanelSlots) return;
  PanelMenu[static_cast<std::size_t>(n)] = screen;
}

void GameButtonMap::ActivatePanel(Panel panel) { ActivatePanel(PanelNumber(panel)); }

void GameButtonMap::ActivatePanel(int number) {
  if (number < 0 || number >= kPanelSlots) return;
  ui::Screen* target = PanelMenu[static_cast<std::size_t>(number)];
  // Returning before the loop keeps the current panel up when the slot is empty.
  if (!target) return;
  // The target is in this loop too, so activating the panel already shown hides it and shows it
  // again.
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

ui::Screen* GameButtonMap::PanelScreen(Panel panel) const {
  const int n = PanelNumber(panel);
  if (n < 0 || n >= kPanelSlots) return nullptr;
  return PanelMenu[static_cast<std::size_t>(n)];
}

void GameButtonMap::Register(Registry& r) {
  r.Op("GameButtonMap.ActivatePanel", [this](int n) { ActivatePanel(n); });
  r.Computed("GameButtonMap.ActivePanel", [this] { return Value::Of(ActivePanel()); });
}

ui::Screen& AddPanel(ui::Root& root, GameButtonMap& map, const char* name, const char* title,
                     Panel panel) {
  auto& s = root.Add<ui::Screen>(name);
  s.title = title;
  map.SetPanel(panel, &s);
  return s;
}

ui::Screen& AddDialog(ui::Root& root, const char* name, const char* title) {
  auto& s = root.Add<ui::Screen>(name, ui::Layout::Dialog);
  s.title = title;
  s.Hide();
  return s;
}

ui::Button& PanelButton(ui::Widget& parent, const std::string& name, const std::string& text,
                        const char* icon, GameButtonMap& map, Panel panel) {
  // The click handler holds a reference to the map, so the map must outlive the button.
  auto& b = parent.Add<ui::Button>(name, text, [&map, panel] { map.ActivatePanel(panel); });
  b.icon = icon;
  return b;
}

ui::Button& BackButton(ui::Widget& parent, GameButtonMap& map, Panel to) {
  auto& b = PanelButton(parent, "Back", "Back", "", map, to);
  b.role = ui::ButtonRole::Cancel;
  return b;
}

}  // namespace orv
