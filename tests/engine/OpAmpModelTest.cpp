#include "CircuitSolver.h"
#include "OpAmpModel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Inverting amplifier: input source at node 1, R1 from 1 to the inverting
// input (node 2), R2 from node 2 to the output (node 3), + at ground.
double InvertingOutput(double r1, double r2, double input, int steps)
{
  CircuitSolver s;
  s.mNodeCount = 3;
  s.AddVoltageSource(1, input);
  s.AddResistor(1, 2, r1);
  s.AddResistor(2, 3, r2);
  s.AddOpAmp(0, 2, 3);
  s.Finalize();
  double out = 0.0;
  for (int i = 0; i < steps; ++i)
    out = s.Step(0.0, 3);
  return out;
}
}  // namespace

// Closed form with finite open-loop gain A: gain = -(R2/R1) / (1 + (1 + R2/R1) / A);
// gmin (1e-9 S) at the inverting node is below 1e-9 of these conductances.
TEST(OpAmpModel, InvertingAmplifierGain)
{
  struct Case
  {
    double r1, r2, input;
  };
  const Case cases[] = {{1000.0, 1000.0, 0.1}, {1000.0, 10000.0, 0.05}, {10000.0, 47000.0, -0.2}};
  for (const Case& c : cases)
  {
    const double ratio = c.r2 / c.r1;
    const double expected = -ratio / (1.0 + (1.0 + ratio) / 1e5) * c.input;
    EXPECT_NEAR(InvertingOutput(c.r1, c.r2, c.input, 5), expected, 1e-6 * std::fabs(expected))
        << "inverting gain for R2/R1 = " << ratio;
  }
}

TEST(OpAmpModel, OutputSaturatesNearLimit)
{
  struct Case
  {
    double input;
    double limitSign;
  };
  const Case cases[] = {{5.0, -1.0}, {-3.0, 1.0}};
  for (const Case& c : cases)
  {
    // Gain -10 asks for -50 V or +30 V; the output settles at the 15 V limit.
    const double out = InvertingOutput(1000.0, 10000.0, c.input, 30);
    EXPECT_NEAR(out, 15.0 * c.limitSign, 0.01) << "saturated output for input " << c.input;
    EXPECT_LE(std::fabs(out), 15.0 + 1e-6) << "output beyond the limit";
  }
}

TEST(OpAmpModel, LinearizationFarBeyondSaturation)
{
  CircuitElement opAmp;
  opAmp.mNewtonState1 = 1e-3;  // A vin / Vsat = 6.7 > 3
  const OpAmpCompanion c = LinearizeOpAmp(opAmp);
  EXPECT_EQ(c.mSaturation, 1.0);
  EXPECT_EQ(c.mEffectiveGain, 0.001) << "effective gain floor";
  EXPECT_EQ(c.mOffset, 15.0 - 0.001 * 1e-3);

  opAmp.mNewtonState1 = 0.0;
  const OpAmpCompanion linear = LinearizeOpAmp(opAmp);
  EXPECT_EQ(linear.mEffectiveGain, 1e5);
  EXPECT_EQ(linear.mOffset, 0.0);
}
