#include "CircuitSolver.h"
#include "TriodeModel.h"

#include <gtest/gtest.h>

#include <cmath>

// Reference: the model's equations in Python with the exact exponential and
// log1p (mu 100, Ex 1.4, kG1 1060, no grid offset).
TEST(TriodeModel, PlateCurrentAndSlopes)
{
  struct Case
  {
    double vgk, vpk;
    double ip, gm, gp;
    double relativeTolerance;  // 0 at h = 0 where the table is exact
  };
  const Case cases[] = {
      {0.0, 250.0, 2.036881634267120e-03, 2.057019322844486e-01, 1.140653715189587e-05, 1e-13},
      {0.05, 200.0, 2.374161126253398e-02, 6.594302807063985e-01, 1.661912788377379e-04, 1e-4},
      {-0.1, 300.0, 3.651971192747768e-09, 5.112643614772654e-07, 1e-10, 1e-4},  // gp at its floor
  };
  for (const Case& c : cases)
  {
    CircuitElement triode;
    triode.mKind = kTriode;
    triode.mNewtonState1 = c.vgk;
    triode.mNewtonState2 = c.vpk;
    const TriodeCompanion t = LinearizeTriode(triode);
    EXPECT_NEAR(t.mIp, c.ip, c.ip * c.relativeTolerance) << "plate current at Vgk " << c.vgk;
    EXPECT_NEAR(t.mGm, c.gm, c.gm * c.relativeTolerance) << "gm at Vgk " << c.vgk;
    EXPECT_NEAR(t.mGp, c.gp, c.gp * c.relativeTolerance) << "gp at Vgk " << c.vgk;
  }
}

TEST(TriodeModel, ExponentChoice)
{
  struct Case
  {
    double ex;
    double used;
  };
  const Case cases[] = {{1.40005, 1.4}, {1.4002, 1.4002}, {0.5, 1.0}, {1.3998, 1.3998}};
  for (const Case& c : cases)
  {
    CircuitElement triode;
    triode.mEx = c.ex;
    triode.mNewtonState2 = 250.0;
    EXPECT_EQ(LinearizeTriode(triode).mExponent, c.used) << "exponent for mEx " << c.ex;
  }
}

TEST(TriodeModel, PlateCurrentLimitAndFloors)
{
  CircuitElement triode;
  triode.mKG1 = 1e-6;  // power law far beyond 10 A
  triode.mNewtonState1 = 0.0;
  triode.mNewtonState2 = 250.0;
  const TriodeCompanion t = LinearizeTriode(triode);
  EXPECT_EQ(t.mIp, 10.0);
  const double q = 10.0 * 1.4 / t.mE1;
  EXPECT_EQ(t.mGm, t.mSlope * 250.0 * q) << "gm from the limited plate current";
  EXPECT_EQ(t.mGp, t.mSoftPlus / 100.0 * q) << "gp from the limited plate current";

  CircuitElement cold;  // Vpk = 0: E1 at its 1e-12 floor
  const TriodeCompanion c = LinearizeTriode(cold);
  EXPECT_EQ(c.mE1, 1e-12);
  EXPECT_EQ(c.mGm, 1e-10) << "gm floor at Vpk = 0";
  EXPECT_GE(c.mGp, 1e-10);
  EXPECT_TRUE(std::isfinite(c.mIpEq));

  CircuitElement cutOff;
  cutOff.mNewtonState1 = -1.0;  // h = -100: soft-plus and slope are 0
  cutOff.mNewtonState2 = 250.0;
  const TriodeCompanion k = LinearizeTriode(cutOff);
  EXPECT_EQ(k.mSoftPlus, 0.0);
  EXPECT_EQ(k.mSlope, 0.0);
}

// Plate at 250 V through 100 kohm, grid held at 0 V: the plate current
// settles where B+ - Ip R equals the plate voltage the model requires.
TEST(TriodeModel, PlateLoadSettlesToConsistentCurrent)
{
  CircuitSolver s;
  s.mNodeCount = 3;
  s.AddVoltageSource(1, 250.0);
  s.AddResistor(1, 2, 100000.0);
  s.AddVoltageSource(3, 0.0);
  s.AddTriode(2, 3, 0);
  s.Finalize();
  for (int i = 0; i < 100; ++i)
    s.Step(0.0, 2);
  const double vp = s.mSolution[1];
  const double ip = (250.0 - vp) / 100000.0 - 1e-9 * vp;
  CircuitElement atPoint;
  atPoint.mNewtonState1 = 0.0;
  atPoint.mNewtonState2 = vp;
  EXPECT_NEAR(ip, LinearizeTriode(atPoint).mIp, 1e-9) << "load line meets the plate curve";
  EXPECT_GT(vp, 10.0);
  EXPECT_LT(vp, 250.0);
}
