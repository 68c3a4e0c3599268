#include "ExpTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(ExpTable, FilledAtLoadWithExactEndpoints)
{
  EXPECT_EQ(gExpTable[1890], 1.0) << "1890 * 52/4095 - 24 rounds to exactly 0";
  EXPECT_EQ(gExpTable[0], std::exp(-24.0));
  EXPECT_NEAR(gExpTable[4095], 1.446257064291475e12, 1.0);  // exp(28)
  EXPECT_NEAR(gExpTable[0], 3.775134544279098e-11, 1e-24);
}

// Reference values: Python's math.exp at the same table arguments, and the
// interpolation formula (E[i+1] - E[i]) f + E[i] by hand.
TEST(ExpTable, FastExpEdgeValues)
{
  struct Case
  {
    double x;
    double expected;
    double tolerance;
  };
  const double largestBelow28 = std::nextafter(28.0, 0.0);
  const Case cases[] = {
      {-24.0, 0.0, 0.0},
      {-30.0, 0.0, 0.0},
      {-std::numeric_limits<double>::infinity(), 0.0, 0.0},
      {-23.999999, 3.7751e-11, 1e-15},
      {0.0, 1.0, 0.0},
      {1.0, 2.718323, 1e-6},  // above e by about 1.5e-5 of its value
      {28.0, gExpTable[4095], 0.0},
      {1000.0, gExpTable[4095], 0.0},
      {std::numeric_limits<double>::infinity(), gExpTable[4095], 0.0},
      {largestBelow28, gExpTable[4095], 0.0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(FastExp(c.x), c.expected, c.tolerance) << "FastExp(" << c.x << ")";
}

TEST(ExpTable, NaNGivesNaN)
{
  EXPECT_TRUE(std::isnan(FastExp(std::numeric_limits<double>::quiet_NaN())));
}

TEST(ExpTable, InterpolationStaysWithinStatedError)
{
  // Linear interpolation of a convex function lies above it, by at most
  // about 2.02e-5 of its value for 78.75 intervals per unit.
  for (double x = -23.0; x < 27.9; x += 0.00731)
  {
    const double ratio = FastExp(x) / std::exp(x);
    ASSERT_GE(ratio, 1.0 - 1e-15) << "FastExp below exp at " << x;
    ASSERT_LE(ratio, 1.0 + 2.03e-5) << "FastExp error above 2.02e-5 at " << x;
  }
}
