#include "CircuitSolver.h"
#include "JfetModel.h"

#include <gtest/gtest.h>

// Square-law values by hand with beta 0.001 A/V^2 and Vto -2 V.
TEST(JfetModel, OperatingPointsByRegion)
{
  struct Case
  {
    const char* region;
    double vgs, vds;
    double id, gm, gds;
  };
  const Case cases[] = {
      {"cut off", -3.0, 5.0, 0.0, 0.0, 1e-9},
      {"saturation", 0.0, 5.0, 0.004, 0.004, 1e-9},
      {"triode", 0.0, 1.0, 0.003, 0.002, 0.002},
      {"edge of saturation", -1.0, 1.0, 0.001, 0.002, 1e-9},
      // Reverse: A = Vgs - Vds - Vto = 3 > Vsd = 1. (A = Vov + Vsd, so a
      // conducting device in reverse is always in this branch.)
      {"reverse triode", 0.0, -1.0, -0.005, 0.002, 0.004},
      {"reverse, gate near pinch-off", -1.5, -2.5, -0.001 * (2.0 * 3.0 * 2.5 - 2.5 * 2.5),
       0.002 * 2.5, 0.002 * 0.5},
      {"reverse cut off", -3.0, -0.5, 0.0, 0.0, 1e-9},
  };
  for (const Case& c : cases)
  {
    CircuitElement jfet;
    jfet.mKind = kJFET;
    jfet.mNewtonState1 = c.vgs;
    jfet.mNewtonState2 = c.vds;
    const JfetCompanion companion = LinearizeJfet(jfet);
    EXPECT_NEAR(companion.mId, c.id, 1e-15) << c.region << ": drain current";
    EXPECT_NEAR(companion.mGm, c.gm, 1e-15) << c.region << ": transconductance";
    EXPECT_NEAR(companion.mGds, c.gds, 1e-15) << c.region << ": output conductance";
    EXPECT_NEAR(companion.mIdEq, c.id - c.gm * c.vgs - c.gds * c.vds, 1e-15) << c.region;
  }
}

TEST(JfetModel, GateDiodeAndLimits)
{
  CircuitElement jfet;
  jfet.mNewtonState1 = 0.0;
  const JfetCompanion atZero = LinearizeJfet(jfet);
  EXPECT_EQ(atZero.mGgs, 1e-12) << "1e-14 / 0.02585 S lies below the 1e-12 S floor";
  EXPECT_NEAR(atZero.mIgEq, 0.0, 1e-30);

  jfet.mJfetBeta = 1.0;  // large device: 2 beta Vov = 4 S, within the 100 S limit
  jfet.mNewtonState2 = 10.0;
  EXPECT_NEAR(LinearizeJfet(jfet).mGm, 4.0, 1e-12);
  jfet.mJfetBeta = 100.0;
  EXPECT_EQ(LinearizeJfet(jfet).mGm, 100.0) << "gm is limited to 100 S";
  jfet.mJfetVto = 1.0;  // positive pinch-off is taken as -1e-6 V
  jfet.mJfetBeta = 0.001;
  jfet.mNewtonState1 = 0.0;
  EXPECT_NEAR(LinearizeJfet(jfet).mId, 0.001 * 1e-6 * 1e-6, 1e-24);
}

// Drain held at 5 V, gate and source at ground: the drain supply delivers
// the saturation current beta Vto^2 = 4 mA.
TEST(JfetModel, SaturatedDrainCurrentInCircuit)
{
  CircuitSolver s;
  s.mNodeCount = 1;
  s.AddVoltageSource(1, 5.0);
  s.AddJFET(1, 0, 0);
  s.Finalize();
  for (int i = 0; i < 5; ++i)
    s.Step(0.0, 1);
  // Branch current counts from the plus terminal through the source: the
  // current delivered into the drain is its negative (less gmin's 5 nA).
  EXPECT_NEAR(-s.mSolution[1], 0.004 + 5e-9, 1e-12);
  EXPECT_EQ(s.mElements[1].mNewtonState2, 5.0);
}
