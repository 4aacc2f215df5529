// The calendar speed: base, vehicles (only with a licence and room for all of them), the
// rewarded boost's factor 3, and the game-over panel's 0.
#include <gtest/gtest.h>

#include "VehicleGame.h"
#include "assets/TimeSpeedManager.h"
#include "assets/VehicleScreens.h"

namespace orv {
namespace {

using testing::kBoat;
using testing::kHatch;
using testing::kSedan;
using testing::VehicleGame;

TEST(CalendarSpeed, VehiclesCountOnlyWithLicenceAndRoomForAllAndTheAdvertTriples) {
  struct Case {
    const char* what;
    SpeedInputs in;
    float speed;
    const char* text;
  } cases[] = {
      {"nothing owned", {1.0f, 0, true, 0, 2, false}, 1.0f, "Vehicle Time Boost : InActive"},
      {"a base below 1 counts as 1",
       {0.25f, 0, false, 0, 0, false},
       1.0f,
       "Vehicle Time Boost : InActive"},
      {"50 % with licence and room",
       {1.0f, 50, true, 2, 2, false},
       1.5f,
       "Vehicle Time Boost : +50%"},
      {"50 % and the advert", {1.0f, 50, true, 2, 2, true}, 4.5f, "Vehicle Time Boost : +50%"},
      {"the advert alone from base 1",
       {1.0f, 0, false, 0, 0, true},
       3.0f,
       "Vehicle Time Boost : InActive"},
      {"the advert at base 2", {2.0f, 0, false, 0, 0, true}, 6.0f, "Vehicle Time Boost : InActive"},
      {"no licence", {1.0f, 50, false, 2, 2, false}, 1.0f, "Vehicle Time Boost : InActive"},
      {"one vehicle too many: no partial boost",
       {1.0f, 50, true, 3, 2, false},
       1.0f,
       "Vehicle Time Boost : InActive"},
      {"homeless", {1.0f, 50, true, 1, 0, false}, 1.0f, "Vehicle Time Boost : InActive"},
      {"base 2 with 25 %", {2.0f, 25, true, 1, 1, false}, 2.5f, "Vehicle Time Boost : +25%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SpeedOutcome out = CalendarSpeed(c.in);
    EXPECT_FLOAT_EQ(out.speed, c.speed);
    EXPECT_EQ(out.boostText, c.text);
  }
  EXPECT_TRUE(CalendarSpeed({1.0f, 0, false, 0, 1, false}).SpaceAvailabe)
      << "no vehicles and a garage: there is room";
  EXPECT_FALSE(CalendarSpeed({1.0f, 0, false, 0, 0, false}).SpaceAvailabe);
}

TEST(TimeSpeedManager, TheCalendarFollowsTheVehiclesAndTheGarageInPlay) {
  VehicleGame g(2);
  g.Buy(kHatch);  // 20 %
  g.Buy(kSedan);  // 30 %
  EXPECT_EQ(g.m().vehicles.totalTimeBoost, 50);
  EXPECT_FLOAT_EQ(g.Speed(), 1.0f) << "no licence yet";
  EXPECT_EQ(g.Label("TopPanelUI/TotalTimeBoost"), "Vehicle Time Boost : InActive");

  g.m().player.drivingLicense = true;
  g.Frames(1);
  EXPECT_FLOAT_EQ(g.Speed(), 1.5f);
  EXPECT_EQ(g.Label("TopPanelUI/TotalTimeBoost"), "Vehicle Time Boost : +50%");
  EXPECT_EQ(g.Label("TopPanelUI/Speed"), "Speed : 1.5 days/sec");

  // A smaller home: one garage space for two vehicles stops the whole boost.
  g.m().property.TotalGarageSpace = 1;
  g.Frames(1);
  EXPECT_FLOAT_EQ(g.Speed(), 1.0f);
  EXPECT_EQ(g.Label("TopPanelUI/TotalTimeBoost"), "Vehicle Time Boost : InActive");
  g.m().property.TotalGarageSpace = 3;
  g.Frames(1);
  EXPECT_FLOAT_EQ(g.Speed(), 1.5f);

  g.m().ads.StartCountDown();
  g.Frames(1);
  EXPECT_FLOAT_EQ(g.Speed(), 4.5f);
  g.m().ads.OnCompleteTime();
  g.Frames(1);
  EXPECT_FLOAT_EQ(g.Speed(), 1.5f);
}

// A speed set from outside stays until one of the rule's inputs changes.
TEST(TimeSpeedManager, RecomputesOnlyWhenAnInputChanges) {
  VehicleGame g(2);
  g.m().timeCode.speed = 7.0f;
  g.Frames(3);
  EXPECT_FLOAT_EQ(g.Speed(), 7.0f);
  g.m().player.StartTimeSpeed = 2.0f;
  g.Frames(1);
  EXPECT_FLOAT_EQ(g.Speed(), 2.0f);
}

// However the frame's steps fall, no day passes while the game-over panel is up, even with
// vehicles and the advert asking for speed.
TEST(TimeSpeedManager, TheGameOverPanelHoldsTheCalendarStill) {
  VehicleGame g(2);
  g.m().player.drivingLicense = true;
  g.Buy(kBoat);
  g.m().ads.StartCountDown();
  g.Frames(1);
  ASSERT_GT(g.Speed(), 1.0f);
  const auto days = g.m().timeCode.DaysPassed();
  g.m().dialogs.ShowGameOverPanel();
  EXPECT_EQ(g.Speed(), 0.0f);
  // Inputs that change while the panel is up do not bring the speed back.
  g.m().player.StartTimeSpeed = 3.0f;
  g.m().ads.OnCompleteTime();
  g.m().timeCode.isPaused = false;
  g.Seconds(5);
  EXPECT_EQ(g.Speed(), 0.0f);
  EXPECT_EQ(g.m().timeCode.DaysPassed(), days);
  // A speed written between frames passes no day either.
  g.m().timeCode.speed = 4.0f;
  g.Seconds(2);
  EXPECT_EQ(g.m().timeCode.DaysPassed(), days);
  EXPECT_EQ(g.Speed(), 0.0f);
}

TEST(TimeSpeedManager, ANewLifeRunsAtOneWithNothingOwned) {
  VehicleGame g(2);
  g.m().player.drivingLicense = true;
  g.Buy(kHatch);
  g.m().vehicles.vehicleAge[kHatch] = 30;
  g.Frames(1);
  ASSERT_FLOAT_EQ(g.Speed(), 1.2f);
  g.m().newLife.OnStartFreshGame("Ada", 0, 1);
  EXPECT_FLOAT_EQ(g.Speed(), 1.0f);
  EXPECT_TRUE(g.Owned().empty());
  EXPECT_TRUE(g.m().vehicles.ActiveAndRunning.empty());
  EXPECT_EQ(g.m().vehicles.totalTimeBoost, 0);
  EXPECT_EQ(g.m().vehicles.vehicleAge, std::vector<int>(4, 0));
  g.Frames(1);
  EXPECT_FLOAT_EQ(g.Speed(), 1.0f);
}

}  // namespace
}  // namespace orv
