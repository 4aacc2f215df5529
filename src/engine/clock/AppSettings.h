#pragma once

namespace orv {

// Process-wide settings the game sets and the host honours.
struct AppSettings {
  int targetFrameRate = -1;  // -1: the host's own choice
  bool debugLogEnabled = true;
};

}  // namespace orv
