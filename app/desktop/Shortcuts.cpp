#include "desktop/Shortcuts.h"

#include <vector>

namespace orv::desktop {

namespace {

// The full panel the renderer shows: the last visible one in tree order (the start panels
// and the creation screen come after the switcher's panels and cover them).
ui::Screen* ShownPanel(ui::Root& root) {
  ui::Screen* panel = nullptr;
  for (ui::Widget* w : root.Children()) {
    auto* s = dynamic_cast<ui::Screen*>(w);
    if (!s || !s->Visible()) continue;
    if (s->layout == ui::Layout::Panel || s->layout == ui::Layout::Splash ||
        s->layout == ui::Layout::FullScreen) {
      panel = s;
    }
  }
  return panel;
}

void Buttons(ui::Widget& w, std::vector<ui::Button*>& out) {
  if (!w.Visible()) return;
  if (auto* b = dynamic_cast<ui::Button*>(&w)) out.push_back(b);
  for (ui::Widget* c : w.Children()) Buttons(*c, out);
}

}  // namespace

bool PressTab(ui::Root& root, int n) {
  if (n < 1 || root.TopDialog()) return false;
  // A start panel or the creation screen has the screen to itself: the bar is not drawn.
  const ui::Screen* panel = ShownPanel(root);
  if (panel && panel->layout != ui::Layout::Panel) return false;
  for (ui::Widget* w : root.Children()) {
    auto* s = dynamic_cast<ui::Screen*>(w);
    if (!s || !s->Visible() || s->layout != ui::Layout::TabBar) continue;
    std::vector<ui::Button*> tabs;
    Buttons(*s, tabs);
    if (n > static_cast<int>(tabs.size())) return false;
    return tabs[static_cast<std::size_t>(n - 1)]->Click();
  }
  return false;
}

bool PressBack(ui::Root& root) {
  if (root.TopDialog()) return false;
  // Only the switcher's panels: a screen of its own (a start panel, the creation screen, a
  // full-screen game) is left the way its own buttons say.
  ui::Screen* panel = ShownPanel(root);
  if (!panel || panel->layout != ui::Layout::Panel) return false;
  std::vector<ui::Button*> buttons;
  Buttons(*panel, buttons);
  for (ui::Button* b : buttons) {
    if (b->role == ui::ButtonRole::Cancel && b->enabled) return b->Click();
  }
  return false;
}

}  // namespace orv::desktop
