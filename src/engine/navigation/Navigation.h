#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Result.h"
#include "engine/physics/Vec2.h"

namespace orv::nav {

using physics::Box;
using physics::Vec2;

// What the mesh is built from: walkable floor rectangles and the wall boxes standing on them.
struct NavSource {
  std::vector<Box> floors;
  std::vector<Box> walls;
  float agentRadius = 0.5f;  // walls are grown by this much; agents keep it off the walls
};

struct NavPath {
  bool found = false;        // a path exists at all (both ends snapped onto the mesh)
  bool partial = false;      // the path ends short of the target: the target cannot be reached
  std::vector<Vec2> points;  // corner points, start to end
  float length = 0.0f;
};

// A navigation mesh over a flat map, built once at load.
class NavMesh {
 public:
  NavMesh();
  ~NavMesh();
  NavMesh(NavMesh&&) noexcept;
  NavMesh& operator=(NavMesh&&) noexcept;

  static Result<NavMesh> Build(const NavSource& source);

  // The nearest point on the mesh within reach (horizontally) of p, or nothing.
  std::optional<Vec2> Snap(Vec2 p, float reach = 1.0f) const;
  // p lies on the walkable mesh (not inside a wall nor closer to it than the agent radius).
  bool Walkable(Vec2 p, float tolerance = 0.05f) const;
  NavPath FindPath(Vec2 from, Vec2 to) const;

 private:
  friend class Crowd;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

using AgentId = int;

struct AgentParams {
  float radius = 0.5f;
  float speed = 8.0f;
  float acceleration = 8.0f;
};

// Agents walking on one mesh. The mesh must outlive the crowd. Agents pass through each other.
class Crowd {
 public:
  explicit Crowd(const NavMesh& mesh, int maxAgents = 8);
  ~Crowd();
  Crowd(const Crowd&) = delete;
  Crowd& operator=(const Crowd&) = delete;

  // -1 when the crowd is full or position is off the mesh.
  AgentId Add(Vec2 position, const AgentParams& params);
  void Remove(AgentId id);
  void Clear();

  void SetSpeed(AgentId id, float speed, float acceleration);
  float Speed(AgentId id) const;
  float Acceleration(AgentId id) const;
  // Snaps destination onto the mesh; false when nothing walkable is near it.
  bool SetDestination(AgentId id, Vec2 destination);
  std::optional<Vec2> Destination(AgentId id) const;  // snapped
  // Along the path to the destination; the straight distance while the path is still being
  // found; 0 without a destination.
  float RemainingDistance(AgentId id) const;
  bool PathPending(AgentId id) const;
  bool PathPartial(AgentId id) const;

  Vec2 Position(AgentId id) const;
  Vec2 Velocity(AgentId id) const;

  void Update(float dt);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace orv::nav
