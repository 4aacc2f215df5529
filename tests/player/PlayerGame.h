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

  std::vector<std::string> minis;
};

}  // namespace orv::testing
