#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Vec2.h"

namespace orv::physics {

// What a body is, for contacts, ray casts and queries. One layer per body.
enum class Layer : std::uint32_t {
  Figure = 1u << 0,  // the dynamic circle the player steers
  Wall = 1u << 1,    // static box
  Gate = 1u << 2,    // static box that can be hidden
  Item = 1u << 3,    // static circle, solid
  Guard = 1u << 4,   // kinematic circle, moved by its owner
  Zone = 1u << 5,    // static box sensor: overlaps, never blocks
};

// A set of layers.
using LayerMask = std::uint32_t;
constexpr LayerMask Mask(Layer l) { return static_cast<LayerMask>(l); }
constexpr LayerMask operator|(Layer a, Layer b) { return Mask(a) | Mask(b); }
constexpr LayerMask operator|(LayerMask a, Layer b) { return a | Mask(b); }

using BodyId = std::uint32_t;
constexpr BodyId kNoBody = 0;

// Solid contact between two bodies began (a touches b for the first time) or ended.
struct ContactEvent {
  BodyId a = kNoBody;
  BodyId b = kNoBody;
  bool begin = true;
};

enum class ZonePhase { Enter, Stay, Leave };

// One (zone, body) pair: Enter on the step the body first overlaps the zone, Stay on every
// later step while it still does, Leave on the step it no longer does (or either is hidden).
struct ZoneEvent {
  BodyId zone = kNoBody;
  BodyId body = kNoBody;
  ZonePhase phase = ZonePhase::Enter;
};

struct RayHit {
  bool hit = false;
  Vec2 point;             // the hit point, or the ray's far end without a hit
  float distance = 0.0f;  // from the origin to point
  BodyId body = kNoBody;
};

struct QueryHit {
  BodyId body = kNoBody;
  Vec2 position;          // the body's origin
  float distance = 0.0f;  // from the query centre to the nearest point of the body's shape
};

// A physics world on the floor plane, without gravity. The owner sets velocities, then calls
// Step with the fixed step; contacts and zone overlaps of that step are read afterwards.
// Nothing the owner does ever runs inside the solver: changes to shown/hidden and removals
// are queued and applied at the start of the next Step.
class World {
 public:
  // The step the game's movement rule assumes.
  static constexpr float kFixedStep = 0.02f;

  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Every Add takes a user tag, returned by Tag(); the world never reads it.
  BodyId AddFigure(Vec2 position, float radius, std::uint64_t tag = 0);
  BodyId AddWall(const Box& box, std::uint64_t tag = 0);
  BodyId AddGate(const Box& box, std::uint64_t tag = 0);
  BodyId AddItem(Vec2 position, float radius, std::uint64_t tag = 0);
  BodyId AddGuard(Vec2 position, float radius, std::uint64_t tag = 0);
  BodyId AddZone(const Box& box, std::uint64_t tag = 0);

  // Hidden bodies take part in nothing: no contacts, no zones, no rays, no queries.
  void SetShown(BodyId id, bool shown);
  bool Shown(BodyId id) const;  // the state asked for last, applied or still queued
  void Remove(BodyId id);
  bool Exists(BodyId id) const;  // false once removed (even while the removal is queued)

  void SetVelocity(BodyId id, Vec2 velocity);
  Vec2 Velocity(BodyId id) const;
  // Moves a body at once (a teleport), waking it so its contacts update.
  void SetPosition(BodyId id, Vec2 position);
  Vec2 Position(BodyId id) const;

  Layer LayerOf(BodyId id) const;
  std::uint64_t Tag(BodyId id) const;

  // Applies queued changes, advances by dt and gathers this step's events.
  void Step(float dt = kFixedStep);
  const std::vector<ContactEvent>& Contacts() const;
  const std::vector<ZoneEvent>& ZoneEvents() const;
  bool InZone(BodyId zone, BodyId body) const;

  // The nearest shown body of mask along the ray from origin in direction (normalised here)
  // up to length. Zones count only when Layer::Zone is in mask. A zero ray hits nothing.
  RayHit RayCast(Vec2 origin, Vec2 direction, float length, LayerMask mask) const;
  // Every shown body of mask whose shape comes within radius of centre, nearest first.
  std::vector<QueryHit> Overlap(Vec2 centre, float radius, LayerMask mask) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace orv::physics
