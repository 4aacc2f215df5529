#pragma once

#include <memory>
#include <vector>

#include "crime/CrimeRules.h"
#include "crime/heist/MiniGameMap.h"

namespace orv {

class GameButtonMap;
class Registry;

// Every heist map of the game; at most one is active. The set-up screen activates one, the
// heist screen plays it, and either outcome hides them all.
class HeistGame final : public HeistMaps {
 public:
  HeistGame(const std::vector<MiniGameMapData>& maps, HeistEnv env);

  int Count() const override { return static_cast<int>(maps_.size()); }
  int Active() const override;
  void HideAll() override;
  void Activate(int i) override;

  MiniGameMap* ActiveMap();
  MiniGameMap& Map(int i) { return *maps_[static_cast<std::size_t>(i)]; }
  void Frame(float dt);

 private:
  std::vector<std::unique_ptr<MiniGameMap>> maps_;
};

// Panel 41: the heist under way. Holds the heist maps; runs the active one with the frame's
// time while it is shown, hands it the joystick, and keeps the plan, the loot and the
// unlockers on screen.
class HeistMiniGame : public ui::Behaviour {
 public:
  HeistMiniGame(ui::Screen& screen, const std::vector<MiniGameMapData>& maps, HeistEnv env);
  void OnShow() override;
  void Update() override;
  HeistGame& Game() { return game_; }
  // HeistMiniGame.FigureOnExit: set true, the next frame puts the figure on the exit (for
  // scripts that end a heist without playing it through). The heist under way, read-only
  // and empty (none, or no elements) while no map is active: FigureX and FigureZ (the
  // figure's centre on the floor), MiniGamePlayer.progress (the figure's unlocking progress
  // wherever it stands), GateProgress[i] (0 to 1, see MiniGameMap::GateProgress),
  // GateOpen[i], GuardSpeed[i] (the agent's speed: 8 patrolling, 16 chasing), GuardChasing[i],
  // GuardX[i] and GuardZ[i]. The operation PlaceFigure X Z puts the figure there at once
  // (anywhere on the map's floor).
  void Register(Registry& r);
  bool FigureOnExit = false;

  ui::Label* CashLootTxt = nullptr;
  ui::Label* LockPickTxt = nullptr;
  ui::Scene* Plan = nullptr;
  ui::Joystick* Leftjoystick = nullptr;

 private:
  void Bind(MiniGameMap& map);
  HeistGame game_;
  Scheduler& clock_;
  double last_ = 0.0;
};

// Builds panel 41 into the root and its slot.
HeistMiniGame& BuildHeistScreen(ui::Root& root, GameButtonMap& map,
                                const std::vector<MiniGameMapData>& maps, HeistEnv env);

}  // namespace orv
