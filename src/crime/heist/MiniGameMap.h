#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "crime/heist/FieldOfView.h"
#include "crime/heist/HeistData.h"
#include "crime/heist/MiniGameEnemy.h"
#include "crime/heist/MiniGameItem.h"
#include "crime/heist/MiniGamePlayer.h"
#include "engine/clock/Scheduler.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/World.h"
#include "engine/ui/Widget.h"

namespace orv {

class CrimeManager;
class Random;

// What a map needs of the game: the heist's fields, chance, the frame clock, and the two
// ways a heist ends.
struct HeistEnv {
  CrimeManager& crime;
  Random& random;
  Scheduler& clock;
  std::function<void()> onExit;    // the figure reached the exit
  std::function<void()> onCaught;  // a guard touched the figure while the heist runs
};

// One heist map: its walls, gates, loot and exit in a physics world, its floor as a
// navigation mesh, the figure and the guards of the heist under way. The world is built on
// the first start and kept; each start shows everything again and re-rolls the loot.
class MiniGameMap {
 public:
  MiniGameMap(const MiniGameMapData& data, HeistEnv env);
  ~MiniGameMap();
  MiniGameMap(const MiniGameMap&) = delete;
  MiniGameMap& operator=(const MiniGameMap&) = delete;

  // Activates the map: draws 2 to 4 guards, zeroes the loot, shows every item and gate,
  // places the camera and the figure, replaces the guards, and counts the loot a second on.
  void Start();
  // MaxLoot is the value of every item on the map; TotalGuards the count drawn.
  void MaxlootCalculate();
  void Hide();
  bool Active() const { return active_; }

  // One frame of the heist under way: fixed physics steps for the time that passed, the
  // contacts and zones, the guards, the labels and the cones.
  void Frame(float dt);
  // The plan from above, for the client to draw.
  void FillScene(ui::Scene& scene) const;

  // The figure's centre, on the floor.
  Vec3 FigurePosition() const;
  // Puts the figure somewhere at once (tests and scripted play).
  void PlaceFigure(const Vec3& p);
  // How far gate i is unlocked: the figure's progress while it stands in the zone of that
  // gate, still shut; 0 otherwise.
  float GateProgress(std::size_t i) const;

  struct Item {
    MiniGameItem item;
    physics::BodyId body = physics::kNoBody;
    HeistPoint position;
    bool shown = true;
  };
  struct Gate {
    physics::BodyId box = physics::kNoBody;
    physics::BodyId zone = physics::kNoBody;
    HeistGate shape;
    bool shown = true;
  };

  const MiniGameMapData& data;
  std::vector<HeistPoint> petrolPoints;
  Vec3 miniGameCameraPosition;
  float CameraSize = 30.0f;
  Vec3 MiniPlayerPositions;
  HeistGuardTemplate EnemiesPrefab;
  MiniGamePlayer MiniPlayer;
  std::vector<std::unique_ptr<MiniGameEnemy>> Enemies;
  int EnemiesCount = 0;
  std::vector<Item> MiniGameItemsObj;
  std::vector<Gate> miniDoorsObj;
  // The camera as last placed: the centre on the floor and the orthographic size.
  ui::ScenePoint MiniGameCamera;
  float cameraSize = 30.0f;

  CrimeManager& Crime() { return env_.crime; }
  Random& Chance() { return env_.random; }
  nav::Crowd* Crowd() { return crowd_.get(); }
  physics::World* World() { return world_.get(); }
  // True when the last frame's patrol points were too few for the guards drawn.
  bool Unguarded() const { return Enemies.empty(); }

 private:
  class Sight;
  void Build();
  void SpawnGuards();
  void ClearGuards();
  // Returns false when the heist ended during the step.
  bool FixedStep(float step);

  HeistEnv env_;
  bool built_ = false;
  bool active_ = false;
  std::unique_ptr<physics::World> world_;
  std::optional<nav::NavMesh> mesh_;
  std::unique_ptr<nav::Crowd> crowd_;
  std::unique_ptr<Sight> sight_;
  physics::BodyId figure_ = physics::kNoBody;
  physics::BodyId exit_ = physics::kNoBody;
  TimerId lootTimer_ = 0;
  float accumulator_ = 0.0f;
  bool lean_ = false;
};

}  // namespace orv
