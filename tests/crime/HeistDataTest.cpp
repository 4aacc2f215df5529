/*
 * Checks the loading of heist maps from JSON and then plays the loaded maps. The first tests build
 * a small valid map in memory, read it through Load, and compare either the filled structures or
 * the error text, where an empty text means success. The later tests parse the built-in data
 * files, so they depend on what those files contain. The last one turns each loaded map into
 * navigation meshes, a physics world and a crowd, and steps them with fixed time steps and a fixed
 * random seed so that a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "crime/heist/HeistData.h"
#include "data/DataReader.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/World.h"
#include "support/DataFiles.h"

namespace orv {
namespace {

using nlohmann::json;

// Width and depth are full sizes around the centre (x, z), while the loaded boxes hold half sizes.
// Box(-9.5, 0, 1, 12) therefore covers x from -10 to -9 and z from -6 to 6.
json Box(float x, float z, float w, float d) {
  return {{"x", x}, {"z", z}, {"width", w}, {"depth", d}};
}
json Point(float x, float z) { return {{"x", x}, {"z", z}}; }

// A 20 x 12 room split in two by a wall whose only opening holds a gate; the start is on the
// left, the exit on the right.
json SmallMap() {
  // Brace lists of string-keyed pairs become JSON objects, and lists of Box or Point objects
  // become arrays. The split wall ends at z 2 and the top wall begins at z 5, so the gate, 3 deep
  // around z 3.5, fills the opening exactly. Several refusal cases below rely on these numbers.
  json map = {
      {"name", "Test"},
      {"floors", {Box(0, 0, 20, 12)}},
      {"walls",
       {Box(-9.5f, 0, 1, 12), Box(9.5f, 0, 1, 12), Box(0, -5.5f, 18, 1), Box(0, 5.5f, 18, 1),
        Box(0, -1.5f, 1, 7)}},  // the split, from z = -5 to 2
      {"gates",
       {{{"x", 0},
         {"z", 3.5f},
         {"width", 0.6f},
         {"depth", 3},
         {"zoneWidth", 3},
         {"zoneDepth", 3}}}},
      {"items", {Point(-4, 0), Point(4, 0)}},
      {"petrolPoints", {Point(-7, 3), Point(-3, -3), Point(3, 3), Point(7, 3)}},
      {"exit", Box(7, -3, 2, 2)},
      {"MiniPlayerPositions", Point(-7, -3)},
      {"miniGameCameraPosition", {{"x", 0}, {"y", 20}, {"z", 1}}},
      {"CameraSize", 8},
  };
  // The guard template, view cone and figure radius stand beside the map list, not inside a map,
  // yet the reader copies them into the loaded map, where the first test looks for them.
  return {
      {"figureRadius", 0.35f},
      {"EnemiesPrefab", {{"speed", 8}, {"acceleration", 8}, {"radius", 0.5f}}},
      {"fieldOfView",
       {{"viewRadius", 7},
        {"viewAngle", 80},
        {"MeshResoultion", 1},
        {"edgeResolveIteration", 4},
        {"edgeDistanceThreshold", 0.5f}}},
      {"maps", {map}},
  };
}

// The reader collects the error instead of throwing, so the result is the whole verdict: empty
// text when the JSON was accepted, otherwise the message with file, record and field.
std::string Load(const json& j, HeistData& out) {
  DataReader r("data/heists.json", "");
  ReadHeistData(j, out, r);
  return r.Error();
}

TEST(HeistData, TheSmallMapIsReadWithFullSizesHalvedAndTheGateZoneOnTheGate) {
  HeistData d;
  ASSERT_EQ(Load(SmallMap(), d), "");  // the exit lies behind the gate: gates count as open
  ASSERT_EQ(d.maps.size(), 1u);
  const MiniGameMapData& m = d.maps[0];
  EXPECT_EQ(m.name, "Test");
  ASSERT_EQ(m.walls.size(), 5u);
  // The split wall is 1 wide and 7 deep, which gives halves of 0.5 and 3.5. The y of a floor
  // vector holds the JSON's z.
  EXPECT_FLOAT_EQ(m.walls[4].halfSize.x, 0.5f);
  EXPECT_FLOAT_EQ(m.walls[4].halfSize.y, 3.5f);
  ASSERT_EQ(m.gates.size(), 1u);
  EXPECT_FLOAT_EQ(m.gates[0].box.halfSize.x, 0.3f);
  // The zone has a size of its own, 3 by 3, but no position in the JSON, so its centre must come
  // from the gate.
  EXPECT_FLOAT_EQ(m.gates[0].zone.halfSize.x, 1.5f);
  EXPECT_FLOAT_EQ(m.gates[0].zone.center.y, 3.5f);
  EXPECT_FLOAT_EQ(m.petrolPoints[3].x, 7.0f);
  EXPECT_FLOAT_EQ(m.MiniPlayerPositions.y, -3.0f);  // the game's z
  EXPECT_FLOAT_EQ(m.miniGameCameraPosition.y, 20.0f);
  EXPECT_FLOAT_EQ(m.CameraSize, 8.0f);
  EXPECT_FLOAT_EQ(m.EnemiesPrefab.speed, 8.0f);
  EXPECT_FLOAT_EQ(m.EnemiesPrefab.radius, 0.5f);
  EXPECT_FLOAT_EQ(m.fieldOfView.viewAngle, 80.0f);
  EXPECT_EQ(m.fieldOfView.edgeResolveIteration, 4);
  EXPECT_FLOAT_EQ(m.figureRadius, 0.35f);
}

TEST(HeistData, RefusesMapsThatCannotBePlayedNamingTheRecordAndField) {
  // One way to spoil the valid map: edit changes the JSON in place, and says lists fragments that
  // must all occur in the error.
  struct Case {
    const char* name;
    std::function<void(json&)> edit;
    std::vector<std::string> says;
  };
  // Returns a reference so that the edits reach the JSON being tested and not a copy.
  const auto map = [](json& j) -> json& { return j["maps"][0]; };
  // The numbers follow from SmallMap. The split wall covers x -0.5 to 0.5, so (0, -2) lies inside
  // it, and x -0.8 is 0.3 from its face, less than the guard radius of 0.5. The right wall starts
  // at x 9, which puts 9.6 inside. The extra box at z 3.5 closes the opening from 2 to 5, so the
  // exit is cut off. The added floor runs from x 300 to 700 and exceeds the 256 unit limit on its
  // own.
  const Case cases[] = {
      {"patrol point inside a wall",
       [&](json& j) { map(j)["petrolPoints"][2] = Point(0, -2); },
       {"record maps[0]", "field petrolPoints[2]", "(0, -2)", "walkable"}},
      {"item inside a wall",
       [&](json& j) { map(j)["items"][1] = Point(9.6f, 0); },
       {"record maps[0]", "field items[1]", "walkable"}},
      {"item closer to a wall than a guard's radius",
       [&](json& j) { map(j)["items"][0] = Point(-0.8f, -2); },
       {"field items[0]", "walkable"}},
      {"start off the floor",
       [&](json& j) { map(j)["MiniPlayerPositions"] = Point(-15, 0); },
       {"field MiniPlayerPositions", "walkable"}},
      {"exit walled off",
       [&](json& j) { map(j)["walls"].push_back(Box(0, 3.5f, 1, 3)); },  // fills the gateway
       {"record maps[0]", "field exit", "cannot be reached"}},
      {"start in the exit",
       [&](json& j) { map(j)["MiniPlayerPositions"] = Point(7, -3); },
       {"field exit", "MiniPlayerPositions"}},
      {"three patrol points",
       [&](json& j) { map(j)["petrolPoints"].erase(3); },
       {"field petrolPoints", "at least 4"}},
      {"walls not a list",
       [&](json& j) { map(j)["walls"] = Box(0, 0, 1, 1); },
       {"field walls", "list"}},
      {"point without z",
       [&](json& j) { map(j)["items"][0].erase("z"); },
       {"record maps[0].items[0]", "field z", "missing"}},
      {"point as a number",
       [&](json& j) { map(j)["petrolPoints"][1] = 3; },
       {"record maps[0].petrolPoints[1]", "object"}},
      {"wall of no width",
       [&](json& j) { map(j)["walls"][0]["width"] = 0; },
       {"record maps[0].walls[0]", "field width"}},
      {"gate zone smaller than the gate",
       [&](json& j) { map(j)["gates"][0]["zoneDepth"] = 2; },
       {"record maps[0].gates[0]", "zone"}},
      {"camera size as text",
       [&](json& j) { map(j)["CameraSize"] = "8"; },
       {"field CameraSize", "number"}},
      {"camera without height",
       [&](json& j) { map(j)["miniGameCameraPosition"].erase("y"); },
       {"record maps[0].miniGameCameraPosition", "field y", "missing"}},
      {"floor too large to lay a mesh on",
       [&](json& j) { map(j)["floors"].push_back(Box(500, 0, 400, 10)); },
       {"record maps[0]", "field floors", "more than 256 units"}},
      {"no maps", [](json& j) { j["maps"] = json::array(); }, {"field maps", "at least 1"}},
      {"cone angle beyond a turn",
       [](json& j) { j["fieldOfView"]["viewAngle"] = 400; },
       {"record fieldOfView", "field viewAngle", "400"}},
      {"guard template missing",
       [](json& j) { j.erase("EnemiesPrefab"); },
       {"field EnemiesPrefab", "missing"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh map for each case keeps one edit from causing the next case's error.
    json j = SmallMap();
    c.edit(j);
    HeistData d;
    const std::string error = Load(j, d);
    ASSERT_FALSE(error.empty());
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // message begins with the file name.
    EXPECT_EQ(error.rfind("data/heists.json: ", 0), 0u) << error;
    for (const std::string& s : c.says) EXPECT_NE(error.find(s), std::string::npos) << error;
  }
}

TEST(HeistData, TheGameLoadsItsMapsAndRefusesABrokenOne) {
  const DesignDataResult built = testing::Parse(testing::BuiltInFiles());
  ASSERT_TRUE(built.data) << built.error;
  ASSERT_GE(built.data->heists.maps.size(), 3u);
  for (const MiniGameMapData& m : built.data->heists.maps) {
    SCOPED_TRACE(m.name);
    EXPECT_GE(m.petrolPoints.size(), 4u);
    EXPECT_FALSE(m.items.empty());
    EXPECT_FALSE(m.gates.empty());
  }
  // Spoiling the second map shows that the record index is reported correctly and that one bad map
  // makes the whole parse return no data.
  const DesignDataResult broken = testing::Parse(testing::Edited(
      "heists.json", [](json& j) { j["maps"][1]["petrolPoints"][0] = Point(1000, 1000); }));
  EXPECT_FALSE(broken.data);
  EXPECT_NE(broken.error.find("data/heists.json: record maps[1], field petrolPoints[0]"),
            std::string::npos)
      << broken.error;
}

// Each shipped map, played without a player at the controls: the figure walks the mesh's path
// to the exit through the physics walls (so the two agree on where the walls are), and four
// guards patrol between random points without getting stuck.
TEST(HeistData, TheBuiltInMapsCanBeWalkedOutWithTheGatesShutAndPatrolled) {
  const DesignDataResult built = testing::Parse(testing::BuiltInFiles());
  ASSERT_TRUE(built.data) << built.error;
  for (const MiniGameMapData& m : built.data->heists.maps) {
    SCOPED_TRACE(m.name);
    // The gates are left out of this mesh, so the guards patrol as if all of them stood open.
    Result<nav::NavMesh> mesh = nav::NavMesh::Build({m.floors, m.walls, m.EnemiesPrefab.radius});
    ASSERT_TRUE(mesh.ok()) << mesh.error();

    // The figure walks out with every gate shut: a heist can be won without a lock pick.
    std::vector<HeistBox> shut = m.walls;
    for (const HeistGate& g : m.gates) shut.push_back(g.box);
    Result<nav::NavMesh> shutMesh = nav::NavMesh::Build({m.floors, shut, m.EnemiesPrefab.radius});
    ASSERT_TRUE(shutMesh.ok()) << shutMesh.error();
    physics::World world;
    // The physics walls come from the same boxes as the shut mesh. If the two disagreed, the
    // figure would be stopped on its path and the exit event would not arrive.
    for (const HeistBox& w : shut) world.AddWall(w);
    const physics::BodyId exit = world.AddZone(m.exit);
    const physics::BodyId figure = world.AddFigure(m.MiniPlayerPositions, m.figureRadius);
    const nav::NavPath path = shutMesh->FindPath(m.MiniPlayerPositions, m.exit.center);
    // A partial path would end short of the exit, so it counts as a failure here.
    ASSERT_TRUE(path.found && !path.partial);
    std::size_t next = 1;
    bool out = false;
    for (int step = 0; step < 3000 && !out; ++step) {  // a minute at 6 units/s
      const physics::Vec2 at = world.Position(figure);
      // At 6 units a second a step covers 0.12, so the figure cannot jump across the 0.2 radius
      // around a waypoint. The last point is not skipped, which keeps a target to steer at until
      // the exit zone reports the figure.
      while (next + 1 < path.points.size() && physics::Distance(at, path.points[next]) < 0.2f)
        ++next;
      const physics::Vec2 to = path.points[std::min(next, path.points.size() - 1)] - at;
      const float len = to.Length();
      // Close to the target the velocity is set to zero, which also avoids dividing by a length of
      // zero.
      world.SetVelocity(figure, len > 0.01f ? to * (6.0f / len) : physics::Vec2{});
      world.Step();
      for (const physics::ZoneEvent& e : world.ZoneEvents()) out = out || e.zone == exit;
    }
    EXPECT_TRUE(out) << "the figure stopped at " << world.Position(figure).x << ", "
                     << world.Position(figure).y;

    nav::Crowd crowd(*mesh);
    std::uint32_t seed = 12345;
    // The unsigned arithmetic wraps by definition, and the fixed seed repeats the same choices on
    // each run. The upper bits are taken because the low bits of such a generator repeat after
    // short cycles.
    const auto pick = [&] {
      seed = seed * 1664525u + 1013904223u;
      return m.petrolPoints[(seed >> 16) % m.petrolPoints.size()];
    };
    std::vector<nav::AgentId> guards;
    std::vector<int> arrivals(4, 0);
    // Starting the guards on the first four points relies on the loader's rule of at least 4
    // patrol points.
    for (std::size_t i = 0; i < 4; ++i) {
      guards.push_back(crowd.Add(m.petrolPoints[i], {m.EnemiesPrefab.radius, m.EnemiesPrefab.speed,
                                                     m.EnemiesPrefab.acceleration}));
      ASSERT_GE(guards.back(), 0);
      ASSERT_TRUE(crowd.SetDestination(guards.back(), pick()));
    }
    for (int step = 0; step < 4500; ++step) {  // 90 seconds
      crowd.Update(0.02f);
      for (std::size_t i = 0; i < guards.size(); ++i) {
        // The distance is judged only once the path is no longer pending. Each arrival sends the
        // guard off again at once, so the count measures completed legs.
        if (!crowd.PathPending(guards[i]) && crowd.RemainingDistance(guards[i]) < 0.5f) {
          ++arrivals[i];
          ASSERT_TRUE(crowd.SetDestination(guards[i], pick()));
        }
      }
    }
    // Eight legs of 8 seconds take 64 of the 90 seconds, which leaves room for slowing down and
    // for guards in each other's way.
    for (std::size_t i = 0; i < guards.size(); ++i) {
      // A leg is at most some 60 units, under 8 s at patrol speed.
      EXPECT_GE(arrivals[i], 8) << "guard " << i;
      EXPECT_TRUE(mesh->Walkable(crowd.Position(guards[i]), 0.3f)) << "guard " << i;
    }
  }
}

}  // namespace
}  // namespace orv
