#include "BjtModel.h"
#include "CircuitSolver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

TEST(BjtModel, LinearizationAtZeroBias)
{
  struct Case
  {
    double is;
    double expectedGm;   // Is / Vt, or the 1e-12 S floor
    double expectedGpi;  // gm / beta, or the floor
  };
  const Case cases[] = {{2.52e-9, 2.52e-9 / 0.02585, 2.52e-9 / 0.02585 / 200.0},
                        {1e-20, 1e-12, 1e-12}};
  for (const Case& c : cases)
  {
    CircuitElement npn;
    npn.mKind = kNPN;
    npn.mIs = c.is;
    const BjtCompanion companion = LinearizeBjt(npn);
    EXPECT_EQ(companion.mIc, 0.0) << "E = 1 at Vbe = 0";
    EXPECT_NEAR(companion.mGm, c.expectedGm, c.expectedGm * 1e-12) << "gm with Is " << c.is;
    EXPECT_NEAR(companion.mGpi, c.expectedGpi, c.expectedGpi * 1e-12) << "gpi with Is " << c.is;
  }
  CircuitElement npn;
  EXPECT_NEAR(LinearizeBjt(npn).mGm, 9.75e-8, 1e-10);
  EXPECT_NEAR(LinearizeBjt(npn).mGpi, 4.87e-10, 1e-12);
}

TEST(BjtModel, JunctionIterateIsClampedAndStepLimited)
{
  struct Case
  {
    double requestedVbe;
    double expectedAfterFirst;
  };
  const Case cases[] = {{0.7, 0.1}, {2.0, 0.1}, {-0.05, -0.05}, {-3.0, -0.1}};
  for (const Case& c : cases)
  {
    CircuitElement npn;
    npn.mKind = kNPN;
    npn.mNode1 = 1;
    npn.mNode2 = 2;
    npn.mNode3 = 0;
    const std::vector<double> solution = {40.0, c.requestedVbe};
    const double change = UpdateNpn(npn, solution.data());
    EXPECT_NEAR(npn.mNewtonState1, c.expectedAfterFirst, 1e-15) << "Vbe asked " << c.requestedVbe;
    EXPECT_EQ(npn.mNewtonState2, 30.0) << "Vce clamped to 30 V";
    EXPECT_EQ(change, 30.0) << "the larger change is reported";
  }
  CircuitElement npn;
  npn.mNode1 = 1;
  npn.mNode2 = 2;
  const std::vector<double> solution = {5.0, 2.0};
  for (int i = 0; i < 20; ++i)
    UpdateNpn(npn, solution.data());
  EXPECT_NEAR(npn.mNewtonState1, 0.8, 1e-12) << "a requested 2 V ends at the 0.8 V clamp";
}

// Common-emitter bias point: base fed from VBB = 2 V through 100 kohm,
// collector from VCC = 12 V through 1 kohm, emitter at ground; the PNP case
// is the mirror (emitter at +12 V, base from 10 V through 100 kohm, 1 kohm
// collector load to ground).
// Reference: the model's equations Ic = Is (exp(Vbe / Vt) - 1), Ib = Ic / beta
// with gmin 1e-9 S at every node, solved by bisection in Python with the
// exact exponential (the table's 2e-5 interpolation error moves Ic by as much).
TEST(BjtModel, CommonEmitterBiasPointMatchesHandCalculation)
{
  struct Case
  {
    bool pnp;
    double junction;  // Vbe or Veb, V
    double ic;        // A
    double ce;        // Vce or Vec, V
  };
  const Case cases[] = {{false, 0.363882779085, 3.272161665275e-3, 8.7278296069},
                        {true, 0.363901437448, 3.274524344817e-3, 8.7254789297}};
  for (const Case& c : cases)
  {
    CircuitSolver s;
    s.mNodeCount = 4;
    if (!c.pnp)
    {
      s.AddVoltageSource(1, 12.0);    // VCC
      s.AddResistor(1, 2, 1000.0);    // RC to the collector (node 2)
      s.AddVoltageSource(3, 2.0);     // VBB
      s.AddResistor(3, 4, 100000.0);  // RB to the base (node 4)
      s.AddNPN(2, 4, 0);
    }
    else
    {
      s.AddVoltageSource(1, 12.0);    // emitter supply (node 1)
      s.AddResistor(2, 0, 1000.0);    // collector load
      s.AddVoltageSource(3, 10.0);    // base supply
      s.AddResistor(3, 4, 100000.0);
      s.AddPNP(2, 4, 1);
    }
    s.Finalize();
    for (int i = 0; i < 50; ++i)
      s.Step(0.0, 2);
    const double vc = s.mSolution[1];
    const double vb = s.mSolution[3];
    const char* kind = c.pnp ? "PNP" : "NPN";
    const double junction = c.pnp ? 12.0 - vb : vb;
    const double ic = c.pnp ? vc * (1e-3 + 1e-9) : (12.0 - vc) / 1000.0 - 1e-9 * vc;
    const double ce = c.pnp ? 12.0 - vc : vc;
    EXPECT_NEAR(junction, c.junction, 2e-6) << kind << " junction voltage of the bias point";
    EXPECT_NEAR(ic, c.ic, c.ic * 1e-4) << kind << " collector current of the bias point";
    EXPECT_NEAR(ce, c.ce, 1e-3) << kind << " collector-emitter voltage of the bias point";
  }
}
