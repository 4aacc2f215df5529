#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "crime/CrimeManager.h"
#include "crime/heist/HeistGame.h"
#include "crime/heist/MiniGameMap.h"
#include "engine/clock/Scheduler.h"
#include "engine/random/Random.h"
#include "engine/ui/Widget.h"

namespace orv {
namespace {

HeistBox At(float x0, float z0, float x1, float z1) {
  return {{(x0 + x1) / 2.0f, (z0 + z1) / 2.0f}, {(x1 - x0) / 2.0f, (z1 - z0) / 2.0f}};
}

// Two rooms side by side, 24 x 12: the figure starts in the west room with the loot, a gate
// in the middle wall, the exit in the east room.
MiniGameMapData TwoRooms() {
  MiniGameMapData m;
  m.name = "Two rooms";
  m.floors = {At(0, 0, 24, 12)};
  m.walls = {At(-0.5f, -0.5f, 24.5f, 0), At(-0.5f, 12, 24.5f, 12.5f), At(-0.5f, 0, 0, 12),
             At(24, 0, 24.5f, 12),
             // the middle wall, a doorway from z 5 to 7
             At(11.8f, 0, 12.2f, 5), At(11.8f, 7, 12.2f, 12)};
  m.gates = {{At(11.8f, 5, 12.2f, 7), At(10.6f, 4.8f, 13.4f, 7.2f)}};
  m.items = {{3, 3}, {3, 9}, {6, 3}, {6, 9}, {9, 6}};
  m.petrolPoints = {{18, 2}, {22, 2}, {22, 10}, {18, 10}};
  m.exit = At(21, 5, 23, 7);
  m.MiniPlayerPositions = {2, 6};
  m.figureRadius = 0.35f;
  m.miniGameCameraPosition = {12, 20, 6};
  m.CameraSize = 8;
  m.EnemiesPrefab = {8, 8, 0.5f};
  m.fieldOfView = {6, 80, 1, 4, 0.5f};
  return m;
}

struct Heist {
  explicit Heist(MiniGameMapData d) : data(std::move(d)) {
    crime.LockPicks = 6;
    crime.PlayerSpeed = 2.0f;
    crime.PlayerLockPickSpeed = 2.0f;
    crime.MiniHeistIsRunning = true;
    map = std::make_unique<MiniGameMap>(
        data, HeistEnv{crime, random, clock, [this] { ++exits; }, [this] { ++caught; }});
    map->MiniPlayer.Leftjoystick = &stick;
  }
  void Frame(float dt = 1.0f / 60.0f) {
    clock.Frame(dt);
    clock.FireDue();
    map->Frame(dt);
  }
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) Frame();
  }
  // Steers the knob toward `to` (leaning a little off each exact axis) until the figure is
  // within `near` of it, the heist ends, or `limit` seconds pass. True when it got there.
  bool WalkTo(float x, float z, float near = 0.3f, float limit = 20.0f) {
    for (int f = 0; f < static_cast<int>(limit * 60.0f); ++f) {
      if (exits || caught) return false;
      const Vec3 p = map->FigurePosition();
      const float dx = x - p.x, dz = z - p.z;
      const float d = std::hypot(dx, dz);
      if (d < near) {
        stick.Release();
        return true;
      }
      float kx = dx / d, kz = dz / d;
      if (std::fabs(kx) < 0.05f) kx = 0.05f;
      if (std::fabs(kz) < 0.05f) kz = 0.05f;
      stick.SetKnob(kx, kz);
      Frame();
    }
    stick.Release();
    return false;
  }

  MiniGameMapData data;
  CrimeManager crime;
  ScriptedRandom random{7};
  Scheduler clock;
  ui::Joystick stick{"Stick"};
  std::unique_ptr<MiniGameMap> map;
  int exits = 0, caught = 0;
};

TEST(MiniGameMapTest, StartDrawsGuardsAndCountsTheLootASecondLater) {
  Heist h(TwoRooms());
  // Two guards; the items drawn as 2 x money, 2 x gold, 1 x diamond.
  for (double v : {2.0, 10.0, 60.0, 95.0, 20.0, 70.0}) h.random.Push(v);
  h.map->Start();
  EXPECT_EQ(h.map->EnemiesCount, 2);
  EXPECT_EQ(h.map->Enemies.size(), 2u);
  EXPECT_EQ(h.crime.MaxLoot, 0.0f);
  h.Seconds(0.9f);
  EXPECT_EQ(h.crime.MaxLoot, 0.0f);
  h.Seconds(0.2f);
  EXPECT_EQ(h.crime.MaxLoot, 55000.0f);
  EXPECT_EQ(h.crime.TotalGuards, 2);
  EXPECT_EQ(h.crime.MiniGameLoot, 0.0f);
  EXPECT_TRUE(h.random.TakeErrors().empty());
}

TEST(MiniGameMapTest, FewerPatrolPointsThanGuardsLeavesTheMapUnguarded) {
  MiniGameMapData d = TwoRooms();
  d.petrolPoints.resize(3);
  Heist h(d);
  h.random.Push(4);  // four guards drawn, three points
  h.map->Start();
  EXPECT_TRUE(h.map->Enemies.empty());
  h.Seconds(1.1f);
  EXPECT_EQ(h.crime.TotalGuards, 4);  // the count drawn, all the same
  // Three guards on three points are placed.
  h.random.Push(3);
  h.map->Start();
  EXPECT_EQ(h.map->Enemies.size(), 3u);
}

TEST(MiniGameMapTest, RestartShowsEverythingAgainAndReplacesTheGuards) {
  Heist h(TwoRooms());
  h.random.Push(2);
  h.map->Start();
  ASSERT_TRUE(h.WalkTo(3, 3));  // picks up the first item on the way
  h.Seconds(0.2f);
  EXPECT_GT(h.crime.MiniGameLoot, 0.0f);
  EXPECT_FALSE(h.map->MiniGameItemsObj[0].shown);
  h.map->miniDoorsObj[0].shown = false;
  h.random.Push(3);
  h.map->Start();
  EXPECT_EQ(h.crime.MiniGameLoot, 0.0f);
  EXPECT_TRUE(h.map->MiniGameItemsObj[0].shown);
  EXPECT_TRUE(h.map->miniDoorsObj[0].shown);
  EXPECT_EQ(h.map->Enemies.size(), 3u);
  const Vec3 p = h.map->FigurePosition();
  EXPECT_NEAR(p.x, 2.0f, 1e-3f);
  EXPECT_NEAR(p.z, 6.0f, 1e-3f);
}

TEST(MiniGameMapTest, JoystickAlongOneAxisLeavesTheFigureStanding) {
  Heist h(TwoRooms());
  h.map->Start();
  h.stick.snapX = h.stick.snapY = true;
  for (auto [x, y] : {std::pair{1.0f, 0.0f}, {0.0f, 1.0f}, {0.95f, 0.2f}}) {
    const Vec3 before = h.map->FigurePosition();
    h.stick.SetKnob(x, y);
    h.Seconds(1.0f);
    const Vec3 after = h.map->FigurePosition();
    EXPECT_NEAR(after.x, before.x, 1e-4f) << x << "," << y;
    EXPECT_NEAR(after.z, before.z, 1e-4f) << x << "," << y;
  }
  // On the diagonal it walks: 2 x PlayerSpeed a second at full deflection.
  h.stick.snapX = h.stick.snapY = false;
  const Vec3 before = h.map->FigurePosition();
  h.stick.SetKnob(0.7071f, 0.7071f);
  h.Seconds(0.5f);
  const Vec3 after = h.map->FigurePosition();
  EXPECT_NEAR(std::hypot(after.x - before.x, after.z - before.z), 2.0f, 0.15f);
}

// The gate at the lowest IQ: five seconds of standing in its zone, and leaving loses it.
TEST(MiniGameMapTest, GateAtLowestIQOpensAfterFiveSecondsAndResetsOnLeaving) {
  Heist h(TwoRooms());
  h.crime.PlayerLockPickSpeed = 0.2f;
  h.map->Start();
  ASSERT_TRUE(h.WalkTo(10.9f, 6.0f, 0.2f));
  h.Seconds(4.0f);
  EXPECT_TRUE(h.map->miniDoorsObj[0].shown);
  EXPECT_NEAR(h.map->MiniPlayer.progress, 0.8f, 0.03f);
  ASSERT_TRUE(h.WalkTo(9.0f, 6.0f, 0.2f));
  EXPECT_EQ(h.map->MiniPlayer.progress, 0.0f);
  // The walk in takes a little over a tenth of a second inside the zone.
  ASSERT_TRUE(h.WalkTo(10.9f, 6.0f, 0.2f));
  h.Seconds(4.5f);
  EXPECT_TRUE(h.map->miniDoorsObj[0].shown);
  h.Seconds(0.6f);
  EXPECT_FALSE(h.map->miniDoorsObj[0].shown);
  EXPECT_EQ(h.crime.LockPicks, 5);
  // The doorway is open: the figure walks through it.
  EXPECT_TRUE(h.WalkTo(14.0f, 6.0f, 0.3f, 5.0f));
}

TEST(MiniGameMapTest, WithoutLockPicksTheGateStaysShut) {
  Heist h(TwoRooms());
  h.crime.LockPicks = 0;
  h.map->Start();
  ASSERT_TRUE(h.WalkTo(10.9f, 6.0f, 0.2f));
  h.Seconds(3.0f);
  EXPECT_TRUE(h.map->miniDoorsObj[0].shown);
  EXPECT_EQ(h.map->MiniPlayer.progress, 0.0f);
  EXPECT_FALSE(h.WalkTo(14.0f, 6.0f, 0.3f, 3.0f));
  EXPECT_LT(h.map->FigurePosition().x, 12.0f);
}

// A whole heist by a scripted path: every item, the gate, the exit.
TEST(MiniGameMapTest, ScriptedPathCollectsTheLootAndReachesTheExit) {
  MiniGameMapData d = TwoRooms();
  d.petrolPoints.resize(1);  // no guards: this run is about the path
  Heist h(d);
  h.random.Push(2);
  h.map->Start();
  h.Seconds(1.1f);
  const float total = h.crime.MaxLoot;
  ASSERT_GT(total, 0.0f);
  for (auto [x, z] : {std::pair{3.0f, 3.0f},
                      {3.0f, 9.0f},
                      {6.0f, 9.0f},
                      {6.0f, 3.0f},
                      {9.0f, 6.0f},
                      {10.9f, 6.0f}}) {
    ASSERT_TRUE(h.WalkTo(x, z, 0.2f)) << x << "," << z;
  }
  EXPECT_EQ(h.crime.MiniGameLoot, total);
  h.Seconds(0.6f);  // PlayerLockPickSpeed 2: half a second
  EXPECT_FALSE(h.map->miniDoorsObj[0].shown);
  EXPECT_EQ(h.exits, 0);
  h.WalkTo(22.0f, 6.0f);
  EXPECT_EQ(h.exits, 1);
  EXPECT_EQ(h.caught, 0);
  EXPECT_EQ(h.crime.MiniGameLoot, total);
}

// Guards that never leave their one patrol point, in the figure's way.
TEST(MiniGameMapTest, WalkingIntoAGuardIsBeingCaughtOnlyWhileTheHeistRuns) {
  MiniGameMapData d = TwoRooms();
  d.petrolPoints = {{6, 6}, {6, 6}};
  for (bool running : {false, true}) {
    Heist h(d);
    h.crime.MiniHeistIsRunning = running;
    h.random.Push(2);
    h.map->Start();
    h.WalkTo(9.0f, 6.0f, 0.2f, 6.0f);
    EXPECT_EQ(h.caught, running ? 1 : 0) << running;
    EXPECT_EQ(h.exits, 0);
  }
}

TEST(MiniGameMapTest, ASightingSendsEveryGuardRunningAndEachReturnsToPatrol) {
  Heist h(TwoRooms());
  h.random.Push(2);
  h.map->Start();
  h.Seconds(0.5f);
  ASSERT_EQ(h.map->Enemies.size(), 2u);
  nav::Crowd& crowd = *h.map->Crowd();
  for (auto& e : h.map->Enemies) EXPECT_EQ(crowd.Speed(e->navMeshAgent), 8.0f);
  // One guard sees the figure: what it writes is the shared sighting.
  h.crime.PlayerLastPostion = {15.0f, 0.0f, 6.0f};
  h.Frame();
  for (auto& e : h.map->Enemies) {
    EXPECT_EQ(crowd.Speed(e->navMeshAgent), 16.0f);
    EXPECT_EQ(crowd.Acceleration(e->navMeshAgent), 16.0f);
    EXPECT_TRUE(e->Chasing());
    EXPECT_EQ(e->MyLastSeenLocation, h.crime.PlayerLastPostion);
  }
  // Each comes within half a unit of the spot, then patrols at 8 again.
  std::vector<bool> back(2, false);
  for (int f = 0; f < 60 * 6 && !(back[0] && back[1]); ++f) {
    h.Frame();
    for (std::size_t i = 0; i < 2; ++i) {
      const auto& e = h.map->Enemies[i];
      if (!back[i] && crowd.Speed(e->navMeshAgent) == 8.0f) {
        const physics::Vec2 p = crowd.Position(e->navMeshAgent);
        EXPECT_LT(std::hypot(p.x - 15.0f, p.y - 6.0f), 1.0f) << i;
        back[i] = true;
      }
    }
  }
  EXPECT_TRUE(back[0] && back[1]);
}

TEST(MiniGameMapTest, AGuardThatSeesTheFigureSharesWhereItStands) {
  MiniGameMapData d = TwoRooms();
  d.petrolPoints = {{18, 6}, {18, 6}};
  Heist h(d);
  h.random.Push(2);
  h.map->Start();
  h.map->PlaceFigure({21.0f, 0.0f, 9.0f});
  h.Frame();
  MiniGameEnemy& guard = *h.map->Enemies[0];
  FieldOfView& fov = guard.fieldOfView;
  fov.heading = 45.0f;  // looking at the figure, north-east
  fov.FindVisibleTargets();
  ASSERT_EQ(fov.visibleTargets.size(), 1u);
  EXPECT_NEAR(fov.visibleTargets[0].x, 21.0f, 0.05f);
  EXPECT_NEAR(fov.visibleTargets[0].z, 9.0f, 0.05f);
  // Behind the middle wall the figure is out of sight.
  h.map->PlaceFigure({10.0f, 0.0f, 9.0f});
  h.Frame();
  fov.heading = -80.0f;
  fov.viewRadius = 12.0f;
  fov.FindVisibleTargets();
  EXPECT_TRUE(fov.visibleTargets.empty());
}

TEST(MiniGameMapTest, ConesAreRedrawnEveryFrameOnOneMeshPerGuard) {
  Heist h(TwoRooms());
  h.random.Push(2);
  h.map->Start();
  h.Frame();
  const ViewMesh* mesh = &h.map->Enemies[0]->fieldOfView.viewMesh;
  const std::size_t size = mesh->vertices.size();
  EXPECT_GE(size, 82u);  // 80 rays and the tip at least
  h.Seconds(0.5f);
  EXPECT_EQ(mesh, &h.map->Enemies[0]->fieldOfView.viewMesh);
  ui::Scene scene("Plan");
  h.map->FillScene(scene);
  EXPECT_EQ(scene.size, 8.0f);
  EXPECT_EQ(scene.centre.x, 12.0f);
  int cones = 0;
  for (const ui::SceneShape& s : scene.shapes) {
    if (s.shape == ui::SceneShapeKind::Fan) ++cones;
  }
  EXPECT_EQ(cones, 2);
}

}  // namespace
}  // namespace orv
