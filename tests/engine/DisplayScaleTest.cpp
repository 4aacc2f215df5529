/*
 * Checks the arithmetic of the display scale, which moves in tenths between 0.5 and 2.0, first
 * through the free functions and then through an object that keeps the current value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/device/DisplayScale.h"

namespace orv {
namespace {

TEST(DisplayScale, StepsOnWholeTenthsWithinTheRange) {
  struct Case {
    float from;
    int direction;
    float to;
  };
  // The start need not be on a tenth: 1.04 steps up to 1.1, not 1.14. The range is applied after
  // the step, so 9.0 stepped down gives 2.0 and not 1.9.
  const Case cases[] = {{1.0f, +1, 1.1f},  {1.0f, -1, 0.9f},  {2.0f, +1, 2.0f},  {0.5f, -1, 0.5f},
                        {1.04f, +1, 1.1f}, {1.96f, +1, 2.0f}, {0.55f, -1, 0.5f}, {9.0f, -1, 2.0f}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(StepDisplayScale(c.from, c.direction), c.to) << c.from << " " << c.direction;
  }
  // Ten steps up from 1 reach 2 exactly: the steps do not drift.
  float z = 1.0f;
  for (int i = 0; i < 10; ++i) z = StepDisplayScale(z, +1);
  EXPECT_EQ(z, 2.0f);
  // Values that are not finite go back to the normal scale of 1. Minus infinity is not clamped to
  // 0.5.
  EXPECT_EQ(ClampDisplayScale(std::numeric_limits<float>::quiet_NaN()), 1.0f);
  EXPECT_EQ(ClampDisplayScale(-INFINITY), 1.0f);
}

TEST(DisplayScale, StopsAtEachEndOfTheRange) {
  KeptDisplayScale scale;
  for (int i = 0; i < 12; ++i) scale.Step(+1);
  EXPECT_EQ(scale.Get(), 2.0f);
  EXPECT_FALSE(scale.CanStep(+1));
  EXPECT_TRUE(scale.CanStep(-1));
  // Set rounds to a tenth as well, so 0.52 lands on the lower end.
  scale.Set(0.52f);
  EXPECT_FLOAT_EQ(scale.Get(), 0.5f);
  EXPECT_FALSE(scale.CanStep(-1));
  EXPECT_FLOAT_EQ(scale.changes.back(), 0.5f);
}

}  // namespace
}  // namespace orv
