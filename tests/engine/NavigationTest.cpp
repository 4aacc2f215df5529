#include <gtest/gtest.h>

#include "engine/navigation/Navigation.h"

namespace orv::nav {
namespace {

// A 30 x 20 room split by a wall from x = -0.5 to 0.5 with one opening near the top edge,
// and a walled-in cell in the lower right that no path enters.
NavSource Room() {
  NavSource s;
  s.floors = {{{0.0f, 0.0f}, {15.0f, 10.0f}}};
  s.walls = {
      {{0.0f, -2.0f}, {0.5f, 8.0f}},  // the split, open from y = 6 to 10
      // the cell, 4 x 4 inside, around (10, -6)
      {{10.0f, -3.5f}, {2.5f, 0.5f}},
      {{10.0f, -8.5f}, {2.5f, 0.5f}},
      {{7.5f, -6.0f}, {0.5f, 3.0f}},
      {{12.5f, -6.0f}, {0.5f, 3.0f}},
  };
  s.agentRadius = 0.5f;
  return s;
}

const NavMesh& Mesh() {
  static const NavMesh mesh = [] {
    Result<NavMesh> m = NavMesh::Build(Room());
    EXPECT_TRUE(m.ok()) << m.error();
    return std::move(m).value();
  }();
  return mesh;
}

TEST(Navigation, WalkableIsTheFloorKeptOffTheWallsByTheRadius) {
  struct Case {
    Vec2 p;
    bool walkable;
  };
  const Case cases[] = {
      {{-8.0f, 0.0f}, true},                         // open floor
      {{0.0f, 0.0f}, false},                         // inside the split
      {{-0.8f, 0.0f}, false},                        // closer to the wall than the radius
      {{-1.5f, 0.0f}, true},  {{0.0f, 8.0f}, true},  // in the opening
      {{20.0f, 0.0f}, false},                        // off the floor
      {{10.0f, -6.0f}, true},                        // inside the cell: floor, though not reachable
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
    EXPECT_EQ(Mesh().Walkable(c.p), c.walkable);
  }
}

TEST(Navigation, PathsGoRoundWallsAndArePartialWhenTheTargetCannotBeReached) {
  const NavPath around = Mesh().FindPath({-5.0f, 0.0f}, {5.0f, 0.0f});
  EXPECT_TRUE(around.found);
  EXPECT_FALSE(around.partial);
  // Through the opening: up some 6.5 and down again, far longer than the straight 10 (about 16.4 at
  // best).
  EXPECT_GT(around.length, 15.0f);
  ASSERT_GE(around.points.size(), 3u);
  EXPECT_NEAR(around.points.back().x, 5.0f, 0.05f);

  const NavPath intoCell = Mesh().FindPath({-5.0f, 0.0f}, {10.0f, -6.0f});
  EXPECT_TRUE(intoCell.found);
  EXPECT_TRUE(intoCell.partial);

  const NavPath offMap = Mesh().FindPath({-5.0f, 0.0f}, {60.0f, 0.0f});
  EXPECT_FALSE(offMap.found);
  EXPECT_TRUE(offMap.partial);
}

// Updates the crowd at the physics step for up to seconds, until stop() holds.
template <class Stop>
void Advance(Crowd& crowd, float seconds, Stop stop) {
  for (float t = 0.0f; t < seconds && !stop(); t += 0.02f) crowd.Update(0.02f);
}

TEST(Navigation, AgentReachesItsDestinationWithTheRemainingDistanceShrinking) {
  Crowd crowd(Mesh());
  const AgentId a = crowd.Add({-5.0f, 0.0f}, {0.5f, 8.0f, 8.0f});
  ASSERT_GE(a, 0);
  EXPECT_FLOAT_EQ(crowd.RemainingDistance(a), 0.0f);  // no destination yet
  ASSERT_TRUE(crowd.SetDestination(a, {5.0f, 0.0f}));
  Advance(crowd, 1.0f, [&] { return !crowd.PathPending(a); });
  ASSERT_FALSE(crowd.PathPending(a));
  EXPECT_FALSE(crowd.PathPartial(a));
  // Along the path through the opening, not the straight line.
  float last = crowd.RemainingDistance(a);
  EXPECT_GT(last, 17.0f);
  for (int i = 0; i < 10; ++i) {
    Advance(crowd, 0.3f, [] { return false; });
    const float now = crowd.RemainingDistance(a);
    EXPECT_LT(now, last);
    last = now;
  }
  Advance(crowd, 10.0f, [&] { return crowd.RemainingDistance(a) < 0.5f; });
  EXPECT_LT(crowd.RemainingDistance(a), 0.5f);
  EXPECT_NEAR(crowd.Position(a).x, 5.0f, 0.6f);
  EXPECT_NEAR(crowd.Position(a).y, 0.0f, 0.6f);

  // The two figures change on their own; the rest of the agent stays.
  crowd.SetSpeed(a, 16.0f, 16.0f);
  EXPECT_FLOAT_EQ(crowd.Speed(a), 16.0f);
  EXPECT_FLOAT_EQ(crowd.Acceleration(a), 16.0f);
  ASSERT_TRUE(crowd.SetDestination(a, {-5.0f, 0.0f}));
  Advance(crowd, 10.0f, [&] { return !crowd.PathPending(a) && crowd.RemainingDistance(a) < 0.5f; });
  EXPECT_NEAR(crowd.Position(a).x, -5.0f, 0.6f);
}

TEST(Navigation, AgentSentIntoTheClosedCellHasAPartialPath) {
  Crowd crowd(Mesh());
  const AgentId a = crowd.Add({5.0f, 0.0f}, {});
  ASSERT_GE(a, 0);
  ASSERT_TRUE(crowd.SetDestination(a, {10.0f, -6.0f}));
  Advance(crowd, 1.0f, [&] { return !crowd.PathPending(a); });
  EXPECT_TRUE(crowd.PathPartial(a));
  EXPECT_EQ(crowd.Add({0.0f, 0.0f}, {}), -1);  // inside a wall
}

TEST(Navigation, BuildRefusesAMapWithoutFloor) {
  NavSource s = Room();
  s.floors.clear();
  EXPECT_FALSE(NavMesh::Build(s).ok());
  s = Room();
  s.walls.push_back({{0.0f, 0.0f}, {20.0f, 20.0f}});  // covers it all
  EXPECT_FALSE(NavMesh::Build(s).ok());
}

}  // namespace
}  // namespace orv::nav
