/*
 * Tests the parts of the heist mini game one at a time: loot values, joystick and movement, the
 * labels, unlocking gates, and the guards' view cone. The player tests share a CrimeManager with
 * the figure, which reads its speeds from there and spends lock picks from it. The cone tests
 * replace the physics world with BoxSight, which answers ray and target queries from plain boxes
 * and points, so expected angles and distances can be worked out by hand. Time is passed in as
 * explicit steps, and no real clock is involved.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "crime/CrimeManager.h"
#include "crime/heist/FieldOfView.h"
#include "crime/heist/MiniGameItem.h"
#include "crime/heist/MiniGamePlayer.h"
#include "engine/ui/Widget.h"

namespace orv {
namespace {

// ---- loot ----------------------------------------------------------------------------

TEST(MiniGameItemTest, DrawnNumberSetsPictureAndValue) {
  struct Case {
    int n;
    LootPicture picture;
    float value;
  };
  // The pairs sit on the edges of the bands: 0 to 49 is money, 50 to 89 gold and 90 to 99 diamond.
  const Case cases[] = {{0, LootPicture::Money, 5000.0f},     {49, LootPicture::Money, 5000.0f},
                        {50, LootPicture::Gold, 10000.0f},    {89, LootPicture::Gold, 10000.0f},
                        {90, LootPicture::Diamond, 25000.0f}, {99, LootPicture::Diamond, 25000.0f}};
  for (const Case& c : cases) {
    MiniGameItem item;
    item.ItemDetails(c.n);
    EXPECT_EQ(item.MainItem, c.picture) << c.n;
    EXPECT_EQ(item.Value, c.value) << c.n;
  }
}

TEST(MiniGameItemTest, LoadIndexPicksEachKindAndIgnoresOthers) {
  const LootPicture kinds[] = {LootPicture::Money, LootPicture::Gold, LootPicture::Diamond};
  for (int i = 0; i < 3; ++i) {
    MiniGameItem item;
    item.SetValueOnLoad(i);
    EXPECT_EQ(item.MainItem, kinds[i]);
  }
  MiniGameItem item;
  // The item is made a diamond first, so an index outside 0 to 2 that reset or changed it would be
  // noticed.
  item.ItemDetails(95);
  item.SetValueOnLoad(3);
  EXPECT_EQ(item.MainItem, LootPicture::Diamond);
  EXPECT_EQ(item.Value, 25000.0f);
}

// ---- joystick and movement ------------------------------------------------------------

TEST(MiniGamePlayerTest, MovesOnlyWhenBothAxesAreOffCentre) {
  struct Case {
    float x, y;
    bool snap;
    bool moves;
  };
  // Movement needs both axes to be nonzero, so a push along one axis gives no velocity at all.
  // Snapping can cause the same: (0.95, 0.3) would move the figure unsnapped, but its vertical
  // part snaps to 0.
  const Case cases[] = {
      {1.0f, 0.0f, false, false},    // straight right
      {0.0f, -1.0f, false, false},   // straight down
      {0.05f, 0.05f, false, false},  // inside the dead zone
      {0.6f, 0.6f, false, true},    {-0.3f, 0.9f, false, true},
      {0.95f, 0.3f, true, false},  // snapped: 18 degrees off the x axis reads as x alone
      {0.7f, 0.7f, true, true},    // snapped to the diagonal
  };
  CrimeManager crime;
  crime.PlayerSpeed = 3.0f;
  MiniGamePlayer player(crime);
  ui::Joystick stick("Stick");
  player.Leftjoystick = &stick;
  for (const Case& c : cases) {
    stick.snapX = stick.snapY = c.snap;
    stick.SetKnob(c.x, c.y);
    const Vec3 v = player.StepVelocity(0.02f);
    if (!c.moves) {
      EXPECT_EQ(v, Vec3{}) << c.x << "," << c.y;
      continue;
    }
    // PlayerSpeed x 100 x the step: 2 x PlayerSpeed a second at full deflection.
    EXPECT_FLOAT_EQ(v.x, stick.Horizontal() * 6.0f) << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(v.z, stick.Vertical() * 6.0f) << c.x << "," << c.y;
    EXPECT_EQ(v.y, 0.0f);
    // Without these two checks the comparisons above would also pass if the stick and the velocity
    // were both zero.
    EXPECT_NE(v.x, 0.0f);
    EXPECT_NE(v.z, 0.0f);
  }
}

TEST(MiniGamePlayerTest, JoystickKeepsKnobInDiscAndSnapsToUnitSteps) {
  ui::Joystick stick("Stick");
  // The point (3, 4) lies 5 from the centre, so it is pulled back to the rim at (0.6, 0.8) with
  // its direction kept.
  stick.SetKnob(3.0f, 4.0f);
  EXPECT_FLOAT_EQ(stick.KnobX(), 0.6f);
  EXPECT_FLOAT_EQ(stick.KnobY(), 0.8f);
  stick.snapX = true;
  // Snapping is set per axis: x reads as a full 1 while y keeps its 0.8.
  EXPECT_EQ(stick.Horizontal(), 1.0f);
  EXPECT_FLOAT_EQ(stick.Vertical(), 0.8f);
  stick.SetKnob(-0.5f, -0.5f);
  EXPECT_EQ(stick.Horizontal(), -1.0f);
  // A NaN must not reach the knob, because it would spread into the velocity, so the earlier
  // position stays.
  stick.SetKnob(NAN, 0.2f);
  EXPECT_FLOAT_EQ(stick.KnobX(), -0.5f);
  stick.Release();
  EXPECT_EQ(stick.Horizontal(), 0.0f);
  EXPECT_EQ(stick.Vertical(), 0.0f);
}

// A key alone must walk the figure straight along its axis, though the game stands still
// on an exact axis.
TEST(MiniGamePlayerTest, SteeringKeysWalkStraightAndStopOnRelease) {
  CrimeManager crime;
  crime.PlayerSpeed = 2.0f;
  MiniGamePlayer player(crime);
  ui::Joystick stick("Stick");
  player.Leftjoystick = &stick;
  struct Case {
    int kx, ky;
  };
  const Case cases[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}};
  for (const Case& c : cases) {
    stick.keyX = c.kx;
    stick.keyY = c.ky;
    Vec3 travelled;
    for (int step = 0; step < 50; ++step) {
      // The flag alternates from step to step. With a single key the other axis must be slightly
      // off centre for the figure to move at all, and the alternation puts that offset on opposite
      // sides, so 25 steps each way cancel out.
      player.SteerByKeys(stick, step % 2 == 1);
      const Vec3 v = player.StepVelocity(0.02f);
      ASSERT_NE(v, Vec3{}) << c.kx << "," << c.ky << " stood still at step " << step;
      travelled.x += v.x * 0.02f;
      travelled.z += v.z * 0.02f;
    }
    if (c.kx == 0) {
      EXPECT_NEAR(travelled.x, 0.0f, 1e-4f) << c.ky;
    } else {
      // Full deflection at PlayerSpeed 2 is 4 units a second and the loop covers one second, so
      // more than 1 unit in the key's direction is a loose lower bound.
      EXPECT_GT(travelled.x * static_cast<float>(c.kx), 1.0f);
    }
    if (c.ky == 0) {
      EXPECT_NEAR(travelled.z, 0.0f, 1e-4f) << c.kx;
    } else {
      EXPECT_GT(travelled.z * static_cast<float>(c.ky), 1.0f);
    }
  }
  stick.keyX = stick.keyY = 0;
  // With the keys released, one call must bring the knob back to the centre, or the figure would
  // walk on.
  player.SteerByKeys(stick, false);
  EXPECT_EQ(player.StepVelocity(0.02f), Vec3{});
  // Without keys a dragged (or scripted) knob is left where it is.
  stick.SetKnob(0.5f, 0.5f);
  player.SteerByKeys(stick, false);
  EXPECT_FLOAT_EQ(stick.KnobX(), 0.5f);
}

// ---- labels and gates -------------------------------------------------------------------

TEST(MiniGamePlayerTest, LabelsFollowLootAndLockPicks) {
  CrimeManager crime;
  crime.LockPicks = 6;
  crime.MiniGameLoot = 12345.75f;
  MiniGamePlayer player(crime);
  ui::Label loot("Loot"), picks("Picks");
  player.CashLootTxt = &loot;
  player.LockPickTxt = &picks;
  player.UpdateLabels();
  // The cents are cut off, not rounded: 12345.75 shows as 12345. No thousands separator is added
  // either, as the million below shows.
  EXPECT_EQ(loot.text, "12345$");
  EXPECT_EQ(picks.text, "Door Unlocker : 6");
  crime.LockPicks = 5;
  player.UpdateLabels();
  EXPECT_EQ(picks.text, "Door Unlocker : 5");
  crime.MiniGameLoot = 0.0f;
  player.UpdateLabels();
  EXPECT_EQ(loot.text, "0$");
  EXPECT_EQ(LootText(1000000.0f), "1000000$");
}

// Frames of 1/60 s spent standing in a gate's zone until it opens, or -1.
int FramesToOpen(MiniGamePlayer& player, int maxFrames) {
  // Frames are counted from 1, so the result divided by 60 is the time spent in the zone.
  for (int f = 1; f <= maxFrames; ++f) {
    if (player.GateStay(1.0f / 60.0f)) return f;
  }
  return -1;
}

TEST(MiniGamePlayerTest, GateOpensAfterTheUnlockingTimeAndSpendsOnePick) {
  struct Case {
    float rate;  // PlayerLockPickSpeed
    float seconds;
  };
  // The rate is the share of the lock opened per second, so the time is 1 / rate: 0.2 takes 5
  // seconds and 2.0 takes half a second. The tolerance of one and a half frames absorbs rounding
  // in the summed progress.
  const Case cases[] = {{0.2f, 5.0f}, {0.8f, 1.25f}, {2.0f, 0.5f}};
  for (const Case& c : cases) {
    CrimeManager crime;
    crime.LockPicks = 6;
    crime.PlayerLockPickSpeed = c.rate;
    MiniGamePlayer player(crime);
    player.GateEnter();
    const int frames = FramesToOpen(player, 1000);
    EXPECT_NEAR(frames / 60.0f, c.seconds, 1.5f / 60.0f) << c.rate;
    // The pick is spent on opening, and progress, flag and ring are cleared so that the next gate
    // starts from nothing.
    EXPECT_EQ(crime.LockPicks, 5);
    EXPECT_EQ(player.progress, 0.0f);
    EXPECT_FALSE(player.UnlockIt);
    EXPECT_EQ(player.UnlockingLoading.fillAmount, 0.0f);
  }
}

TEST(MiniGamePlayerTest, LeavingAGateLosesTheProgress) {
  CrimeManager crime;
  crime.LockPicks = 6;
  crime.PlayerLockPickSpeed = 0.2f;
  MiniGamePlayer player(crime);
  player.GateEnter();
  for (int f = 0; f < 240; ++f) ASSERT_FALSE(player.GateStay(1.0f / 60.0f));  // 4 s
  // Four seconds at 0.2 a second fill 0.8 of the ring.
  EXPECT_NEAR(player.UnlockingLoading.fillAmount, 0.8f, 0.01f);
  player.GateLeave();
  EXPECT_EQ(player.progress, 0.0f);
  EXPECT_EQ(player.UnlockingLoading.fillAmount, 0.0f);
  player.GateEnter();
  // A full 5 seconds are needed again. Had the progress been kept, one second would have been
  // enough. The broken-off attempt also costs no pick, so 5 of 6 remain.
  EXPECT_NEAR(FramesToOpen(player, 1000) / 60.0f, 5.0f, 1.5f / 60.0f);
  EXPECT_EQ(crime.LockPicks, 5);
}

TEST(MiniGamePlayerTest, NoLockPicksLeavesTheGateShut) {
  CrimeManager crime;
  crime.LockPicks = 0;
  crime.PlayerLockPickSpeed = 2.0f;
  MiniGamePlayer player(crime);
  player.GateEnter();
  // The 600 frames are 10 seconds, twenty times what this rate needs with a pick in hand.
  EXPECT_EQ(FramesToOpen(player, 600), -1);
  EXPECT_EQ(player.progress, 0.0f);
  EXPECT_EQ(crime.LockPicks, 0);
}

// ---- the view cone ------------------------------------------------------------------------

// Walls as boxes on the floor; the one thing to see stands at `target`.
class BoxSight : public SightLines {
 public:
  struct Box {
    float x0, z0, x1, z1;
  };
  std::vector<Box> boxes;
  std::vector<Vec3> targets;

  // Finds the nearest box along a ray on the floor plane, ignoring height. The direction must have
  // unit length for dist to be a true distance. On a miss point and dist are left untouched, so
  // callers must look at the result first. Contact at exactly the full length counts as a miss,
  // because a hit has to be nearer than best.
  bool Obstacle(const Vec3& from, const Vec3& dir, float length, Vec3& point,
                float& dist) const override {
    float best = length;
    bool hit = false;
    for (const Box& b : boxes) {
      // Slabs.
      float t0 = 0.0f, t1 = length;
      // The ray is cut against the box's x range and then its z range. t0 keeps the latest entry
      // and t1 the earliest exit, and the box is hit if t0 does not pass t1. From (3, 0) along +z,
      // a box with x 2 to 4 and z 3 to 3.4 gives t0 = 3.
      const float o[2] = {from.x, from.z}, d[2] = {dir.x, dir.z};
      const float lo[2] = {b.x0, b.z0}, hi[2] = {b.x1, b.z1};
      bool miss = false;
      for (int k = 0; k < 2 && !miss; ++k) {
        // A ray parallel to this pair of sides cannot be divided by its direction. It misses if it
        // starts outside the range and is otherwise left to the other axis.
        if (std::fabs(d[k]) < 1e-9f) {
          if (o[k] < lo[k] || o[k] > hi[k]) miss = true;
          continue;
        }
        float a = (lo[k] - o[k]) / d[k], c = (hi[k] - o[k]) / d[k];
        // When the ray runs towards lower coordinates it meets the high side first, so the two
        // crossings are put in order.
        if (a > c) std::swap(a, c);
        t0 = std::max(t0, a);
        t1 = std::min(t1, c);
        if (t0 > t1) miss = true;
      }
      if (!miss && t0 < best) {
        best = t0;
        hit = true;
      }
    }
    if (!hit) return false;
    dist = best;
    point = {from.x + dir.x * best, 0.0f, from.z + dir.z * best};
    return true;
  }
  // Selects by distance alone, with the rim included. It appends to out without clearing it, and
  // cone and walls are left for the caller to test.
  void Targets(const Vec3& centre, float radius, std::vector<Vec3>& out) const override {
    for (const Vec3& t : targets) {
      if (std::hypot(t.x - centre.x, t.z - centre.z) <= radius) out.push_back(t);
    }
  }
};

TEST(FieldOfViewTest, DirectionFromAngleAddsTheHeadingUnlessGlobal) {
  BoxSight sight;
  FieldOfView fov(sight);
  fov.heading = 90.0f;
  struct Case {
    float angle;
    bool global;
    float x, z;
  };
  // Angles are measured from +z towards +x, so 0 is (0, 1) and 90 is (1, 0). With the heading at
  // 90, a local -90 adds up to 0 and points along +z again.
  const Case cases[] = {{0.0f, true, 0.0f, 1.0f},
                        {90.0f, true, 1.0f, 0.0f},
                        {0.0f, false, 1.0f, 0.0f},
                        {-90.0f, false, 0.0f, 1.0f},
                        {90.0f, false, 0.0f, -1.0f}};
  for (const Case& c : cases) {
    const Vec3 d = fov.DirFromAngle(c.angle, c.global);
    EXPECT_NEAR(d.x, c.x, 1e-5f) << c.angle << c.global;
    EXPECT_EQ(d.y, 0.0f);
    EXPECT_NEAR(d.z, c.z, 1e-5f) << c.angle << c.global;
  }
}

TEST(FieldOfViewTest, SeesOnlyWhatIsInsideTheConeAndNotBehindAWall) {
  struct Case {
    const char* what;
    Vec3 target;
    bool seen;
  };
  // The guard at the origin looks along +z with 80 degrees and a reach of 7; a wall stands
  // across x from 2 to 4 at z 3.
  const Case cases[] = {
      {"ahead", {0.0f, 0.0f, 5.0f}, true},
      {"ahead, to the side within the cone", {-2.5f, 0.0f, 4.0f}, true},
      {"outside the opening", {4.5f, 0.0f, 3.0f}, false},
      {"behind", {0.0f, 0.0f, -3.0f}, false},
      {"beyond the reach", {0.0f, 0.0f, 7.5f}, false},
      {"behind the wall", {3.0f, 0.0f, 5.0f}, false},
  };
  // The cone reaches 40 degrees to either side. (-2.5, 4) is at 32 degrees and is seen, while
  // (4.5, 3) is at 56 degrees and is not, though only 5.4 away. The line to (3, 5) stays inside
  // the cone but reaches x 2 at z 3.33, within the wall's depth, so it is blocked.
  for (const Case& c : cases) {
    BoxSight sight;
    sight.boxes.push_back({2.0f, 3.0f, 4.0f, 3.4f});
    sight.targets.push_back(c.target);
    FieldOfView fov(sight);
    fov.viewRadius = 7.0f;
    fov.viewAngle = 80.0f;
    fov.FindVisibleTargets();
    EXPECT_EQ(fov.visibleTargets.size(), c.seen ? 1u : 0u) << c.what;
  }
}

TEST(FieldOfViewTest, SearchesEveryFifthOfASecond) {
  BoxSight sight;
  sight.targets.push_back({0.0f, 0.0f, 3.0f});
  FieldOfView fov(sight);
  // Half the interval alone must not trigger a search; the two ticks of 0.1 together do. The later
  // 0.15 and 0.05 show that the count starts again after a search.
  fov.Tick(0.1f);
  EXPECT_TRUE(fov.visibleTargets.empty());
  fov.Tick(0.1f);
  ASSERT_EQ(fov.visibleTargets.size(), 1u);
  // The target leaves: what was seen stays until the next search.
  sight.targets.clear();
  fov.Tick(0.15f);
  EXPECT_EQ(fov.visibleTargets.size(), 1u);
  fov.Tick(0.05f);
  EXPECT_TRUE(fov.visibleTargets.empty());
}

TEST(FieldOfViewTest, ConeMeshFansFromTheGuardInItsOwnSpace) {
  BoxSight sight;
  FieldOfView fov(sight);
  fov.position = {10.0f, 0.0f, -4.0f};
  fov.heading = 90.0f;
  fov.viewRadius = 6.0f;
  fov.viewAngle = 60.0f;
  fov.MeshResoultion = 0.5f;              // 30 steps, 31 rays
  for (int pass = 0; pass < 2; ++pass) {  // drawn again, the one mesh is refilled
    fov.DrawFieldOfView();
    const ViewMesh& mesh = fov.viewMesh;
    EXPECT_EQ(mesh.name, "ViewMesh");
    // The guard's own position is vertex 0, so ray i is vertex i + 1 and 31 rays make 32 vertices.
    // On the second pass the same sizes show that the old contents were cleared.
    ASSERT_EQ(mesh.vertices.size(), 32u);
    EXPECT_EQ(mesh.triangles.size(), 30u * 3u);
    EXPECT_EQ(mesh.normals.size(), mesh.vertices.size());
    EXPECT_EQ(mesh.vertices[0], Vec3{});
    // The middle ray points straight ahead in the guard's space, at full reach.
    EXPECT_NEAR(mesh.vertices[16].x, 0.0f, 1e-4f);
    // The rays start at -30 degrees and are 2 degrees apart, so ray 15, stored as vertex 16,
    // points to 0. Position and heading do not appear because the mesh is in the guard's space.
    EXPECT_NEAR(mesh.vertices[16].z, 6.0f, 1e-4f);
    // The first ray is the left edge: -30 degrees.
    EXPECT_NEAR(mesh.vertices[1].x, -3.0f, 1e-4f);
    for (std::size_t i = 0; i < mesh.triangles.size(); i += 3) {
      // Each triangle joins the guard to two neighbouring rays in the same order, which keeps all
      // of them facing the same way.
      EXPECT_EQ(mesh.triangles[i], 0);
      EXPECT_EQ(mesh.triangles[i + 2], mesh.triangles[i + 1] + 1);
    }
    EXPECT_NEAR(std::fabs(mesh.normals[1].y), 1.0f, 1e-5f);
    // The world outline: the middle ray ends 6 ahead along +x.
    EXPECT_NEAR(fov.Outline()[15].x, 16.0f, 1e-4f);
    EXPECT_NEAR(fov.Outline()[15].z, -4.0f, 1e-4f);
  }
}

TEST(FieldOfViewTest, ConeEdgeIsSharpenedAtAWallCorner) {
  // A wall from x = 1 rightwards, z 3 to 3.5: rays left of its far corner (1, 3.5) run to
  // full reach, rays right of it stop at the wall.
  BoxSight sight;
  // The ray at 15 degrees passes the corner and the one at 20 degrees hits the wall, so the edge
  // lies in that one step. Without refinement the cone's border would be up to 5 degrees off.
  sight.boxes.push_back({1.0f, 3.0f, 8.0f, 3.5f});
  FieldOfView fov(sight);
  fov.viewRadius = 6.0f;
  fov.viewAngle = 90.0f;
  fov.MeshResoultion = 0.2f;  // 18 steps of 5 degrees
  fov.edgeResolveIteration = 6;
  fov.edgeDistanceThreshold = 0.5f;
  fov.DrawFieldOfView();
  // 19 rays and the two points of the one edge.
  ASSERT_EQ(fov.Outline().size(), 21u);
  // The corner is at 15.9 degrees; bisection brings both points within 5/64 degrees of it.
  const float corner = std::atan2(1.0f, 3.5f);
  bool nearWall = false, nearReach = false;
  for (const Vec3& p : fov.Outline()) {
    const float a = std::atan2(p.x, p.z);
    // Six halvings of 5 degrees leave about 0.0014 radians, inside the 0.002 allowed here, while
    // the plain rays at 15 and 20 degrees are too far off to count.
    if (std::fabs(a - corner) > 0.002f) continue;
    const float d = std::hypot(p.x, p.z);
    // The corner is about 3.6 from the guard, so a point under 4 belongs to the wall. The other
    // point of the pair must lie at the full reach of 6, and together they form the sharp step in
    // the outline.
    if (d < 4.0f) nearWall = true;
    if (std::fabs(d - 6.0f) < 1e-3f) nearReach = true;
  }
  EXPECT_TRUE(nearWall);
  EXPECT_TRUE(nearReach);
}

}  // namespace
}  // namespace orv
