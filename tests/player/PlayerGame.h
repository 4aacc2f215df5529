#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "support/TestGame.h"

namespace orv::testing {

// A headless game that also records every short message and reads the info box.
struct PlayerGame : TestGame {
  PlayerGame() {
    m().dialogs.miniListeners.push_back([this](const std::string& s) { minis.push_back(s); });
  }

  Player& p() { return m().player; }
  ActionManager& plans() { return m().actions; }

  int Shown(const std::string& message) const {
    return static_cast<int>(std::count(minis.begin(), minis.end(), message));
  }
  // The info box's text while it is open.
  std::optional<std::string> Info() {
    auto& d = m().dialogs;
    if (!d.InfoDialogBoxObj->IsShown()) return std::nullopt;
    return d.infodialogbox->MainInfo->text;
  }
  void CloseInfo() { m().dialogs.infodialogbox->DisableThisDialog(); }

  std::string Label(const std::string& path) {
    auto* l = ui().FindAs<ui::Label>(path);
    return l ? l->text : "<no label " + path + ">";
  }
  // Presses a button of the visible screens; false when it is missing, hidden or disabled.
  bool Click(const std::string& path) {
    auto* b = ui().FindAs<ui::Button>(path);
    return b && b->Click();
  }

  std::vector<std::string> minis;
};

}  // namespace orv::testing
