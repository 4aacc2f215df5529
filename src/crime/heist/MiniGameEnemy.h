#pragma once

#include "crime/heist/FieldOfView.h"
#include "engine/base/Vec3.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/World.h"

namespace orv {

class MiniGameMap;

// One guard: a path-finding agent that patrols between the map's patrol points, a body the
// figure can touch, and a view cone. A sighting by any guard sends every guard running.
class MiniGameEnemy {
 public:
  static constexpr float kPatrolSpeed = 8.0f;
  static constexpr float kChaseSpeed = 16.0f;
  static constexpr float kArrived = 0.5f;

  MiniGameEnemy(MiniGameMap& map, nav::AgentId agent, physics::BodyId body,
                const SightLines& sight);

  // Sends the guard to one of the map's patrol points, drawn at random.
  void ChooseRandomeDestination();
  // Every frame: the sighting shared, the chase or the patrol, the body and the cone moved
  // along with the agent.
  void Update(float dt);
  bool Chasing() const;

  nav::AgentId navMeshAgent;
  physics::BodyId body;
  MiniGameMap* miniGameMap;
  FieldOfView fieldOfView;
  Vec3 MyLastSeenLocation;  // the sighting this guard last ran to; the origin at first
};

}  // namespace orv
