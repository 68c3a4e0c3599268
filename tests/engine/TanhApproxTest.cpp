/*
 * Checks TanhApprox against hand-computed points, for odd symmetry, and for its largest distance
 * from std::tanh.
 */
#include "TanhApprox.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(TanhApprox, KnownValues)
{
  struct Case
  {
    double x;
    double expected;  // closed form x (x^2 + 27) / (9 x^2 + 27), or the +-1 limits
  };
  // At 2 the closed form gives 2 * 31 / 63 = 62 / 63; at 3 it gives 3 * 36 / 108 = 1, so it meets
  // the limit without a jump.
  const Case cases[] = {{0.0, 0.0},       {1.0, 7.0 / 9.0}, {2.0, 62.0 / 63.0},
                        {3.0, 1.0},       {3.0001, 1.0},    {100.0, 1.0},
                        {-3.0, -1.0},     {-1e300, -1.0},   {0.5, 0.5 * 27.25 / 29.25}};
  for (const Case& c : cases)
  {
    EXPECT_NEAR(TanhApprox(c.x), c.expected, 1e-15) << "TanhApprox(" << c.x << ")";
    EXPECT_EQ(TanhApprox(-c.x), -TanhApprox(c.x)) << "odd symmetry at " << c.x;
  }
}

TEST(TanhApprox, StaysCloseToTanh)
{
  double worst = 0.0;
  for (double x = -5.0; x <= 5.0; x += 0.001)
    worst = std::fmax(worst, std::fabs(TanhApprox(x) - std::tanh(x)));
  EXPECT_LT(worst, 0.0236) << "largest deviation from tanh";
  EXPECT_GT(worst, 0.0230) << "the stated worst case near |x| = 1.57 is reached";
}
