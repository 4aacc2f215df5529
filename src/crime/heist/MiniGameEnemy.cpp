/*
 * Drives one guard from frame to frame. The crowd's agent decides where the guard is, and the
 * physics body and view cone are moved to match. Sightings travel through the position shared in
 * CrimeManager: a guard that sees the figure writes it, and each guard compares it with the one it
 * last ran to. A new position starts or redirects a chase, and arriving returns the guard to
 * patrol.
 */
#include "crime/heist/MiniGameEnemy.h"

#include <cmath>
#include <numbers>

#include "crime/CrimeManager.h"
#include "crime/heist/MiniGameMap.h"
#include "engine/random/Random.h"

namespace orv {

MiniGameEnemy::MiniGameEnemy(MiniGameMap& map, nav::AgentId agent, physics::BodyId body,
                             const SightLines& sight)
    : navMeshAgent(agent), body(body), miniGameMap(&map), fieldOfView(sight) {
  const HeistCone& cone = map.data.fieldOfView;
  fieldOfView.viewRadius = cone.viewRadius;
  fieldOfView.viewAngle = cone.viewAngle;
  fieldOfView.MeshResoultion = cone.MeshResoultion;
  fieldOfView.edgeResolveIteration = cone.edgeResolveIteration;
  fieldOfView.edgeDistanceThreshold = cone.edgeDistanceThreshold;
  // The agent must already be in the crowd, because the cone starts at its position.
  const physics::Vec2 p = map.Crowd()->Position(agent);
  fieldOfView.position = {p.x, 0.0f, p.y};
}

void MiniGameEnemy::ChooseRandomeDestination() {
  const auto& points = miniGameMap->petrolPoints;
  if (points.empty()) return;
  const int i = miniGameMap->Chance().Int(0, static_cast<int>(points.size()));
  miniGameMap->Crowd()->SetDestination(navMeshAgent, points[static_cast<std::size_t>(i)]);
}

bool MiniGameEnemy::Chasing() const {
  // Speed doubles as the chase state; there is no separate flag to keep in step.
  return miniGameMap->Crowd()->Speed(navMeshAgent) > kPatrolSpeed;
}

void MiniGameEnemy::Update(float dt) {
  nav::Crowd& crowd = *miniGameMap->Crowd();
  CrimeManager& crime = miniGameMap->Crime();
  // The body and the cone follow the agent; the cone looks where the guard walks.
  const physics::Vec2 p = crowd.Position(navMeshAgent);
  miniGameMap->World()->SetPosition(body, p);
  fieldOfView.position = {p.x, 0.0f, p.y};
  const physics::Vec2 v = crowd.Velocity(navMeshAgent);
  if (v.Length() > 0.1f) {
    // Degrees from the plane's y axis towards x: velocity (3, 0) gives 90. Below 0.1 the old
    // heading stays, as a nearly still guard has no clear direction.
    fieldOfView.heading = std::atan2(v.x, v.y) * 180.0f / std::numbers::pi_v<float>;
  }
  fieldOfView.Tick(dt);

  if (!fieldOfView.visibleTargets.empty()) crime.PlayerLastPostion = fieldOfView.visibleTargets[0];
  if (!(MyLastSeenLocation == crime.PlayerLastPostion)) {
    MyLastSeenLocation = crime.PlayerLastPostion;
    // 12 lies between patrol speed 8 and chase speed 16, so a guard already running only gets a
    // new destination.
    if (crowd.Speed(navMeshAgent) < 12.0f) crowd.SetSpeed(navMeshAgent, kChaseSpeed, kChaseSpeed);
    crowd.SetDestination(navMeshAgent, {MyLastSeenLocation.x, MyLastSeenLocation.z});
  }
  if (crowd.RemainingDistance(navMeshAgent) < kArrived) {
    if (crowd.Speed(navMeshAgent) > kPatrolSpeed) {
      crowd.SetSpeed(navMeshAgent, kPatrolSpeed, kPatrolSpeed);
    }
    ChooseRandomeDestination();
  }
}

}  // namespace orv
