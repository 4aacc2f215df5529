// The heist's engine costs per frame on the first shipped map: the physics step with four
// guards, the crowd update, and the four view cones' rays (one per degree of an 80-degree
// cone, plus the target search's radius query).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "data/DesignData.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/World.h"

namespace {

using namespace orv;
using physics::Layer;
using physics::Vec2;

// The constructor places guard i on petrolPoints[i] with no bounds check, so the map needs at
// least this many points.
constexpr int kGuards = 4;

// One heist without the game's rules on top. The crowd decides where guards walk and the world
// holds their bodies; agents[i] and guards[i] are the same guard, so both lists must be filled
// together.
struct Heist {
  MiniGameMapData map;
  nav::NavMesh mesh;
  std::unique_ptr<nav::Crowd> crowd;
  physics::World world;
  physics::BodyId figure = physics::kNoBody;
  std::vector<nav::AgentId> agents;
  std::vector<physics::BodyId> guards;
  std::size_t nextPoint = 0;

  Heist() {
    DesignDataResult d = LoadDesignData();
    if (!d.data) throw std::runtime_error(d.error);
    map = d.data->heists.maps.at(0);
    // The mesh is built for the guards' radius, the same one given to their agents and bodies
    // below. The crowd is made from the mesh, so this has to come first.
    Result<nav::NavMesh> built =
        nav::NavMesh::Build({map.floors, map.walls, map.EnemiesPrefab.radius});
    if (!built) throw std::runtime_error(built.error());
    mesh = std::move(built).value();
    crowd = std::make_unique<nav::Crowd>(mesh);
    for (const HeistBox& w : map.walls) world.AddWall(w);
    for (const HeistGate& g : map.gates) {
      world.AddGate(g.box);
      world.AddZone(g.zone);
    }
    for (HeistPoint p : map.items) world.AddItem(p, 0.4f);
    world.AddZone(map.exit);
    figure = world.AddFigure(map.MiniPlayerPositions, map.figureRadius);
    for (int i = 0; i < kGuards; ++i) {
      const HeistPoint at = map.petrolPoints[static_cast<std::size_t>(i)];
      agents.push_back(crowd->Add(
          at, {map.EnemiesPrefab.radius, map.EnemiesPrefab.speed, map.EnemiesPrefab.acceleration}));
      guards.push_back(world.AddGuard(at, map.EnemiesPrefab.radius));
      crowd->SetDestination(agents.back(), NextPoint());
    }
  }

  // All guards draw from one running counter that wraps round. With six points the calls give 0 to
  // 5, then 0 again; the constructor uses up the first four, so the first guard to arrive is sent
  // to point 4. An empty list would divide by zero.
  HeistPoint NextPoint() { return map.petrolPoints[nextPoint++ % map.petrolPoints.size()]; }

  void UpdateCrowd() {
    crowd->Update(physics::World::kFixedStep);
    for (int i = 0; i < kGuards; ++i) {
      // The distance is looked at only once the path is no longer pending. Under 0.5 from the goal
      // counts as arrived, and a new goal keeps the guard walking however long the benchmark runs.
      if (!crowd->PathPending(agents[i]) && crowd->RemainingDistance(agents[i]) < 0.5f) {
        crowd->SetDestination(agents[i], NextPoint());
      }
    }
  }

  // Copies the crowd's positions onto the guard bodies before stepping. Guards move only through
  // UpdateCrowd, so when this runs alone they are put back on the same spots each time.
  void Physics() {
    for (int i = 0; i < kGuards; ++i) world.SetPosition(guards[i], crowd->Position(agents[i]));
    world.SetVelocity(figure, {4.0f, 4.0f});
    world.Step();
  }

  // Returns the sum of all ray distances so that callers have a result to keep and the casts
  // cannot be dropped as unused.
  float Cones() {
    const HeistCone& c = map.fieldOfView;
    const int steps = static_cast<int>(std::lround(c.viewAngle * c.MeshResoultion));
    float sum = 0.0f;
    for (int i = 0; i < kGuards; ++i) {
      const Vec2 at = crowd->Position(agents[i]);
      for (const physics::QueryHit& h :
           world.Overlap(at, c.viewRadius, physics::Mask(Layer::Figure))) {
        sum += world
                   .RayCast(at, h.position - at, physics::Distance(at, h.position),
                            physics::Mask(Layer::Wall) | Layer::Gate)
                   .distance;
      }
      // Both edges are included, so there is one ray more than there are steps: 80 steps over 80
      // degrees give 81 rays, from -40 through 0 at s = 40 to +40.
      for (int s = 0; s <= steps; ++s) {
        const float a =
            (-c.viewAngle / 2 + c.viewAngle / static_cast<float>(steps) * static_cast<float>(s)) *
            3.14159265f / 180.0f;
        // With sine as x and cosine as y, angle 0 points along +y. The cones keep this direction
        // whichever way a guard walks.
        sum += world
                   .RayCast(at, {std::sin(a), std::cos(a)}, c.viewRadius,
                            physics::Mask(Layer::Wall) | Layer::Gate)
                   .distance;
      }
    }
    return sum;
  }
};

// Built on the first call, which each benchmark makes before its timed loop. The state carries
// over, so guards start where the previous benchmark left them.
Heist& Shared() {
  static Heist heist;
  return heist;
}

void BM_HeistPhysicsStep(benchmark::State& state) {
  Heist& h = Shared();
  for (auto _ : state) h.Physics();
}
BENCHMARK(BM_HeistPhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_HeistCrowdUpdate(benchmark::State& state) {
  Heist& h = Shared();
  for (auto _ : state) h.UpdateCrowd();
}
BENCHMARK(BM_HeistCrowdUpdate)->Unit(benchmark::kMicrosecond);

void BM_HeistConeRays(benchmark::State& state) {
  Heist& h = Shared();
  for (auto _ : state) benchmark::DoNotOptimize(h.Cones());
}
BENCHMARK(BM_HeistConeRays)->Unit(benchmark::kMicrosecond);

// One whole frame of the heist's engine work.
void BM_HeistEngineFrame(benchmark::State& state) {
  Heist& h = Shared();
  for (auto _ : state) {
    // The crowd goes first, so the bodies and the cones both use this frame's guard positions.
    h.UpdateCrowd();
    h.Physics();
    benchmark::DoNotOptimize(h.Cones());
  }
}
BENCHMARK(BM_HeistEngineFrame)->Unit(benchmark::kMicrosecond);

// Built once per map when the design data loads.
void BM_HeistNavMeshBuild(benchmark::State& state) {
  const MiniGameMapData& m = Shared().map;
  for (auto _ : state) {
    Result<nav::NavMesh> mesh = nav::NavMesh::Build({m.floors, m.walls, m.EnemiesPrefab.radius});
    benchmark::DoNotOptimize(mesh.ok());
  }
}
BENCHMARK(BM_HeistNavMeshBuild)->Unit(benchmark::kMillisecond);

}  // namespace
