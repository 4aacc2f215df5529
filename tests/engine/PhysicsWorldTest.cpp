#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/World.h"

namespace orv::physics {
namespace {

constexpr float kRadius = 0.35f;

// Steps the world for seconds with the figure pushed at a constant velocity.
void Drive(World& w, BodyId figure, Vec2 velocity, float seconds) {
  for (float t = 0.0f; t < seconds; t += World::kFixedStep) {
    w.SetVelocity(figure, velocity);
    w.Step();
  }
}

TEST(PhysicsWorld, FigureStopsAtWallsAndClosedGatesAndPassesHiddenOnes) {
  struct Case {
    const char* name;
    bool gate;
    bool hide;
  };
  const Case cases[] = {
      {"wall", false, false},
      {"closed gate", true, false},
      {"hidden gate", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    const Box bar{{5.0f, 0.0f}, {0.2f, 4.0f}};
    const BodyId b = c.gate ? w.AddGate(bar) : w.AddWall(bar);
    const BodyId figure = w.AddFigure({0.0f, 0.0f}, kRadius);
    // Fast enough that a missed contact would carry it well past in one step.
    Drive(w, figure, {8.0f, 0.0f}, 1.5f);
    const float face = 5.0f - 0.2f;
    EXPECT_LT(w.Position(figure).x, face - kRadius + 0.02f);
    EXPECT_GT(w.Position(figure).x, face - kRadius - 0.05f);
    if (c.hide) {
      w.SetShown(b, false);
      EXPECT_FALSE(w.Shown(b));
      Drive(w, figure, {8.0f, 0.0f}, 1.0f);
      EXPECT_GT(w.Position(figure).x, 5.2f + kRadius);
    }
  }
}

TEST(PhysicsWorld, ZoneReportsEnterStayLeaveOncePerPassAndLeaveWhenHidden) {
  World w;
  const BodyId zone = w.AddZone({{3.0f, 0.0f}, {1.0f, 1.0f}});
  const BodyId figure = w.AddFigure({0.0f, 0.0f}, kRadius);
  std::vector<ZonePhase> phases;
  for (int i = 0; i < 150; ++i) {
    w.SetVelocity(figure, {4.0f, 0.0f});
    w.Step();
    for (const ZoneEvent& e : w.ZoneEvents()) {
      EXPECT_EQ(e.zone, zone);
      EXPECT_EQ(e.body, figure);
      phases.push_back(e.phase);
    }
  }
  ASSERT_GE(phases.size(), 3u);
  EXPECT_EQ(phases.front(), ZonePhase::Enter);
  EXPECT_EQ(phases.back(), ZonePhase::Leave);
  for (std::size_t i = 1; i + 1 < phases.size(); ++i) EXPECT_EQ(phases[i], ZonePhase::Stay);
  // The figure is 2.7 wide as it crosses (zone plus its diameter): at 4 units/s that is about
  // 34 steps inside.
  EXPECT_GT(phases.size(), 25u);
  EXPECT_FALSE(w.InZone(zone, figure));

  // Standing still inside: Stay on every step, then Leave once the zone is hidden.
  w.SetPosition(figure, {3.0f, 0.0f});
  w.SetVelocity(figure, {0.0f, 0.0f});
  std::vector<ZonePhase> still;
  for (int i = 0; i < 60; ++i) {  // longer than the time a resting body takes to fall asleep
    w.Step();
    for (const ZoneEvent& e : w.ZoneEvents()) still.push_back(e.phase);
  }
  ASSERT_EQ(still.size(), 60u);
  EXPECT_EQ(still.front(), ZonePhase::Enter);
  EXPECT_EQ(still.back(), ZonePhase::Stay);
  EXPECT_TRUE(w.InZone(zone, figure));
  w.SetShown(zone, false);
  w.Step();
  ASSERT_EQ(w.ZoneEvents().size(), 1u);
  EXPECT_EQ(w.ZoneEvents()[0].phase, ZonePhase::Leave);
  w.Step();
  EXPECT_TRUE(w.ZoneEvents().empty());
}

TEST(PhysicsWorld, ItemAndGuardContactsAreReportedOnceAfterTheStep) {
  World w;
  const BodyId item = w.AddItem({2.0f, 0.0f}, 0.4f, 77);
  const BodyId figure = w.AddFigure({0.0f, 0.0f}, kRadius);
  int itemBegins = 0;
  for (int i = 0; i < 60; ++i) {
    w.SetVelocity(figure, {3.0f, 0.0f});
    w.Step();
    for (const ContactEvent& e : w.Contacts()) {
      if (!e.begin) continue;
      const BodyId other = e.a == figure ? e.b : e.a;
      EXPECT_EQ(other, item);
      EXPECT_EQ(w.Tag(other), 77u);
      EXPECT_EQ(w.LayerOf(other), Layer::Item);
      ++itemBegins;
      w.SetShown(item, false);  // taken: hidden between steps, never inside the solver
    }
  }
  EXPECT_EQ(itemBegins, 1);
  EXPECT_GT(w.Position(figure).x, 2.5f);  // walked on through where the item was

  // A guard moved by its owner into a figure that has stood still for a while.
  w.SetVelocity(figure, {0.0f, 0.0f});
  for (int i = 0; i < 60; ++i) w.Step();
  const Vec2 at = w.Position(figure);
  const BodyId guard = w.AddGuard(at + Vec2{0.0f, 3.0f}, 0.5f);
  bool caught = false;
  for (int i = 0; i < 100 && !caught; ++i) {
    w.SetPosition(guard, w.Position(guard) - Vec2{0.0f, 0.05f});
    w.Step();
    for (const ContactEvent& e : w.Contacts()) {
      caught = caught || (e.begin && (e.a == guard || e.b == guard));
    }
  }
  EXPECT_TRUE(caught);
}

TEST(PhysicsWorld, RayCastReturnsTheNearestHitOfTheGivenLayers) {
  World w;
  // Made far to near, so tree order is not distance order.
  const BodyId item = w.AddItem({9.0f, 0.0f}, 0.5f);
  const BodyId gate = w.AddGate({{6.0f, 0.0f}, {0.2f, 2.0f}});
  const BodyId wall = w.AddWall({{4.0f, 0.0f}, {0.5f, 2.0f}});
  const BodyId zone = w.AddZone({{2.0f, 0.0f}, {0.5f, 2.0f}});
  const BodyId hidden = w.AddWall({{1.0f, 0.0f}, {0.1f, 2.0f}});
  w.SetShown(hidden, false);
  w.Step();
  struct Case {
    const char* name;
    LayerMask mask;
    bool hit;
    BodyId body;
    float distance;
  };
  const Case cases[] = {
      {"walls and gates: the wall", Layer::Wall | Layer::Gate, true, wall, 3.5f},
      {"gates only: through the wall", Mask(Layer::Gate), true, gate, 5.8f},
      {"zones count when asked for", Layer::Zone | Layer::Wall, true, zone, 1.5f},
      {"items", Mask(Layer::Item), true, item, 8.5f},
      {"nothing asked for", 0, false, kNoBody, 10.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RayHit h = w.RayCast({0.0f, 0.0f}, {2.0f, 0.0f}, 10.0f, c.mask);
    EXPECT_EQ(h.hit, c.hit);
    EXPECT_EQ(h.body, c.body);
    EXPECT_NEAR(h.distance, c.distance, 1e-3f);
    EXPECT_NEAR(h.point.x, c.distance, 1e-3f);
    EXPECT_NEAR(h.point.y, 0.0f, 1e-3f);
  }
  // A row of posts: whatever order the tree reports them in, the nearest is the hit.
  World row;
  std::vector<BodyId> posts;
  for (float x : {13.0f, 3.0f, 11.0f, 7.0f, 15.0f, 5.0f, 9.0f}) {
    posts.push_back(row.AddWall({{x, 0.0f}, {0.25f, 0.25f}}));
  }
  for (float dir : {1.0f, -1.0f}) {
    SCOPED_TRACE(dir);
    const Vec2 origin{dir > 0 ? 0.0f : 20.0f, 0.0f};
    const RayHit h = row.RayCast(origin, {dir, 0.0f}, 20.0f, Mask(Layer::Wall));
    ASSERT_TRUE(h.hit);
    EXPECT_EQ(h.body, dir > 0 ? posts[1] : posts[4]);
    EXPECT_NEAR(h.point.x, dir > 0 ? 2.75f : 15.25f, 1e-3f);
  }
  // Too short to reach, and a ray of no length.
  EXPECT_FALSE(w.RayCast({0.0f, 0.0f}, {1.0f, 0.0f}, 3.0f, Mask(Layer::Wall)).hit);
  EXPECT_FALSE(w.RayCast({0.0f, 0.0f}, {1.0f, 0.0f}, 0.0f, Mask(Layer::Wall)).hit);
  EXPECT_FALSE(w.RayCast({0.0f, 0.0f}, {0.0f, 0.0f}, 5.0f, Mask(Layer::Wall)).hit);
}

TEST(PhysicsWorld, OverlapMeasuresTheExactDistanceToEachShape) {
  World w;
  const BodyId wall = w.AddWall({{3.05f, 0.0f}, {1.0f, 1.0f}});  // face at 2.05
  const BodyId figure = w.AddFigure({0.0f, -3.0f}, kRadius);     // edge at 2.65
  const BodyId item = w.AddItem({-1.0f, 0.0f}, 0.5f);            // edge at 0.5
  w.Step(0.0f);
  struct Case {
    float radius;
    LayerMask mask;
    std::vector<BodyId> bodies;  // nearest first
  };
  const Case cases[] = {
      {2.0f, Layer::Wall | Layer::Figure | Layer::Item, {item}},  // the box's padding is not a hit
      {2.1f, Layer::Wall | Layer::Figure | Layer::Item, {item, wall}},
      {3.0f, Layer::Wall | Layer::Figure | Layer::Item, {item, wall, figure}},
      {3.0f, Mask(Layer::Figure), {figure}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radius);
    const std::vector<QueryHit> hits = w.Overlap({0.0f, 0.0f}, c.radius, c.mask);
    ASSERT_EQ(hits.size(), c.bodies.size());
    for (std::size_t i = 0; i < hits.size(); ++i) EXPECT_EQ(hits[i].body, c.bodies[i]);
  }
  const std::vector<QueryHit> all =
      w.Overlap({0.0f, 0.0f}, 3.0f, Mask(Layer::Figure) | Layer::Wall);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_NEAR(all[0].distance, 2.05f, 1e-4f);
  EXPECT_NEAR(all[1].distance, 3.0f - kRadius, 1e-4f);
  EXPECT_NEAR(all[1].position.y, -3.0f, 1e-5f);
}

}  // namespace
}  // namespace orv::physics
