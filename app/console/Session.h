#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/DesignData.h"
#include "engine/device/WallClock.h"
#include "engine/random/Random.h"
#include "game/Game.h"

namespace orv::console {

// One launched game as the console drives it: the game plus the host's random source,
// fake wall clock and data directory, which survive a restart.
class Session {
 public:
  // dataDir empty: a fresh temporary directory, removed again when the session ends.
  Session(DesignData data, std::optional<std::filesystem::path> dataDir);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Quits the game and launches it again on the same data directory and wall clock. Like a
  // program that is killed, it does not save on the way out: what it saved before counts.
  void Restart();
  // How many times the game has been launched (1 at first, one more each restart).
  int Launches() const { return launches_; }

  Game& G() { return *game_; }
  ScriptedRandom& Rand() { return random_; }
  FakeWallClock& Wall() { return wall_; }
  const std::filesystem::path& DataDir() const { return dataDir_; }

  // Short messages shown since they were last consumed, oldest first.
  std::vector<std::string> minis;
  // Also told each short message as it is shown (the interactive console prints them).
  std::function<void(const std::string&)> onMini;

 private:
  void Launch();

  DesignData data_;
  std::filesystem::path dataDir_;
  bool ownsDir_ = false;
  ScriptedRandom random_{1};
  FakeWallClock wall_{CivilTime{2026, 1, 1, 12, 0, 0}};
  std::unique_ptr<Game> game_;
  int launches_ = 0;
};

}  // namespace orv::console
