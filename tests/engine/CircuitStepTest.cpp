#include "CircuitSolver.h"
#include "DiodeModel.h"
#include "ExpTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
constexpr double kPi = 3.141592653589793;

// Source at node 1, R1 from 1 to 2, R2 from 2 to ground.
void BuildDivider(CircuitSolver& s, double r1, double r2)
{
  s.mNodeCount = 2;
  s.AddVoltageSource(1, 0.0);
  s.mElements.back().mDrivenByInput = true;
  s.AddResistor(1, 2, r1);
  s.AddResistor(2, 0, r2);
  s.Finalize();
}
}  // namespace

TEST(CircuitStep, DividerKnownAnswers)
{
  struct Case
  {
    double r1, r2, input, gmin;
  };
  const Case cases[] = {{1000.0, 1000.0, 1.0, 0.0}, {1000.0, 3000.0, 2.0, 0.0},
                        {600.0, 100000.0, 0.5, 1e-9}, {1e6, 1e6, -1.0, 1e-9}};
  for (const Case& c : cases)
  {
    CircuitSolver s;
    s.mGmin = c.gmin;
    BuildDivider(s, c.r1, c.r2);
    // Closed form with gmin at node 2: V2 = Vin G1 / (G1 + G2 + gmin).
    const double g1 = 1.0 / c.r1;
    const double g2 = 1.0 / c.r2;
    const double expected = c.input * g1 / (g1 + g2 + c.gmin);
    EXPECT_NEAR(s.Step(c.input, 2), expected, 1e-15 * std::fabs(c.input))
        << "divider " << c.r1 << "/" << c.r2 << " ohm";
    EXPECT_EQ(s.mSolution[0], c.input) << "node 1 follows the input source";
  }
  CircuitSolver exact;
  exact.mGmin = 0.0;
  BuildDivider(exact, 1000.0, 1000.0);
  EXPECT_EQ(exact.Step(1.0, 2), 0.5) << "equal divider without gmin is exact";
  EXPECT_EQ(exact.Step(1.0, 0), 0.0) << "ground as the output node";
}

// RC low-pass (R 1 kohm, C for a 110.25 Hz corner) at 44.1 kHz. The discrete
// backward-Euler response has the closed form H = 1 / (1 + RC (1 - e^-jwT) / T);
// the measured steady-state amplitude must match it closely, and at the
// corner it must lie within 0.1 dB of the analogue -3.01 dB.
TEST(CircuitStep, RcLowPassMatchesBackwardEulerResponse)
{
  const double fs = 44100.0;
  const double r = 1000.0;
  const double corner = 110.25;
  const double c = 1.0 / (2.0 * kPi * corner * r);
  struct Case
  {
    double frequency;  // integer number of samples per period
    double analogueDb; // 20 log10 |1 / (1 + j f / fc)|
  };
  const Case cases[] = {{110.25, -3.0103}, {44.1, -0.6446}, {441.0, -12.3045}};
  for (const Case& k : cases)
  {
    CircuitSolver s;
    s.mGmin = 0.0;
    s.mNodeCount = 2;
    s.AddVoltageSource(1, 0.0);
    s.mElements.back().mDrivenByInput = true;
    s.AddResistor(1, 2, r);
    s.AddCapacitor(2, 0, c);
    s.Finalize();
    const int period = static_cast<int>(fs / k.frequency + 0.5);
    const double w = 2.0 * kPi * k.frequency / fs;
    double sinSum = 0.0;
    double cosSum = 0.0;
    const int settle = 40 * period;
    const int measured = 20 * period;
    for (int i = 0; i < settle + measured; ++i)
    {
      const double y = s.Step(std::sin(w * i), 2);
      if (i >= settle)
      {
        sinSum += y * std::sin(w * i);
        cosSum += y * std::cos(w * i);
      }
    }
    const double amplitude = 2.0 * std::hypot(sinSum, cosSum) / measured;
    const double rcOverT = r * c * fs;
    const double re = 1.0 + rcOverT * (1.0 - std::cos(w));
    const double im = rcOverT * std::sin(w);
    const double discrete = 1.0 / std::hypot(re, im);
    EXPECT_NEAR(amplitude, discrete, 1e-6) << "backward-Euler gain at " << k.frequency << " Hz";
    EXPECT_NEAR(20.0 * std::log10(amplitude), k.analogueDb, 0.1)
        << "analogue gain at " << k.frequency << " Hz";
  }
}

// Source, series resistor, diode to ground: after the Newton loop has
// converged (the state carries over steps), the resistor current must equal
// Shockley's Is (exp(Vd / (n Vt)) - 1) at the diode voltage, to within the
// table's interpolation error and the convergence tolerance.
TEST(CircuitStep, DiodeMatchesShockley)
{
  struct Case
  {
    double volts, ohms, is, emission;
  };
  const Case cases[] = {{1.0, 1000.0, 2.52e-9, 1.75}, {5.0, 1000.0, 2.52e-9, 1.75},
                        {10.0, 10000.0, 1e-12, 1.0},    {0.2, 1000.0, 2.52e-9, 1.75}};
  for (const Case& c : cases)
  {
    CircuitSolver s;
    s.mNodeCount = 2;
    s.AddVoltageSource(1, c.volts);
    s.AddResistor(1, 2, c.ohms);
    s.AddDiode(2, 0, c.is, c.emission);
    s.Finalize();
    double vd = 0.0;
    for (int i = 0; i < 20; ++i)
      vd = s.Step(0.0, 2);
    // The diode's share: the resistor current less gmin's current at node 2.
    const double diodeCurrent = (c.volts - vd) / c.ohms - s.mGmin * vd;
    const double shockley = c.is * (std::exp(vd / (c.emission * 0.02585)) - 1.0);
    EXPECT_NEAR(diodeCurrent / shockley, 1.0, 5e-5)
        << "diode current at " << c.volts << " V through " << c.ohms << " ohm (Vd " << vd << ")";
  }
}

TEST(CircuitStep, DiodeLinearizationKnownValues)
{
  CircuitElement diode;
  diode.mKind = kDiode;
  diode.mNewtonState1 = 0.0;
  DiodeCompanion at0 = LinearizeDiode(diode);
  EXPECT_NEAR(at0.mConductance, 5.5706e-8, 1e-12) << "Is / (n Vt) at 0 V";
  EXPECT_EQ(at0.mCurrent, 0.0);

  diode.mNewtonState1 = -1.2;
  DiodeCompanion reverse = LinearizeDiode(diode);
  EXPECT_EQ(reverse.mConductance, 1e-9) << "floor of the reverse conductance";
  EXPECT_NEAR(reverse.mCurrent, -2.52e-9 + 1.2e-9, 1e-22);
}

// A source held directly across a diode: each Newton update moves the
// diode's state by at most 0.15 V and never beyond 1.2 V.
TEST(CircuitStep, DiodeUpdateIsClampedAndStepLimited)
{
  struct Case
  {
    double volts;
    double finalState;
    uint64_t solves;  // iterations until the change is below 1e-4 V
  };
  const Case cases[] = {
      {0.15, 0.15, 2},      // one move of exactly 0.15 V, then no change
      {1.0, 1.0, 8},        // 7 moves (6 x 0.15 V + 0.1 V), then no change
      {2.0, 1.2, 9},        // clamped to 1.2 V: 8 moves of 0.15 V, then no change
      {1e-4, 1e-4, 2},      // a change of exactly 1e-4 does not end the loop
      {0.99e-4, 0.99e-4, 1} // a smaller change does
  };
  for (const Case& c : cases)
  {
    CircuitSolver s;
    s.mNodeCount = 1;
    s.AddVoltageSource(1, c.volts);
    s.AddDiode(1, 0, 2.52e-9, 1.75);
    s.Finalize();
    const uint64_t before = s.mSolveCount;
    s.Step(0.0, 1);
    EXPECT_NEAR(s.mElements[1].mNewtonState1, c.finalState, 1e-12) << "state for " << c.volts << " V";
    EXPECT_LE(s.mElements[1].mNewtonState1, 1.2);
    EXPECT_EQ(s.mSolveCount - before, c.solves) << "Newton solves for " << c.volts << " V";
  }

  CircuitSolver first;
  first.mNodeCount = 1;
  first.AddVoltageSource(1, 1.0);
  first.AddDiode(1, 0, 2.52e-9, 1.75);
  first.Finalize();
  std::vector<double> solution = {1.0, 0.0};
  EXPECT_EQ(UpdateDiode(first.mElements[1], solution.data()), 0.15);
  EXPECT_EQ(first.mElements[1].mNewtonState1, 0.15) << "1 V asked from 0 V moves 0.15 V";
}

TEST(CircuitStep, LinearCircuitSolvesOncePerStep)
{
  CircuitSolver s;
  s.mNodeCount = 2;
  s.AddVoltageSource(1, 0.0);
  s.mElements.back().mDrivenByInput = true;
  s.AddResistor(1, 2, 1000.0);
  s.AddCapacitor(2, 0, 1e-6);
  s.Finalize();
  for (const double input : {1.0, -50.0, 3.0, 1e6})
  {
    const uint64_t before = s.mSolveCount;
    s.Step(input, 2);
    EXPECT_EQ(s.mSolveCount - before, 1u) << "one solve however much the solution moves";
  }
}

TEST(CircuitStep, VoltageSourcesTakeInputOrValue)
{
  CircuitSolver s;
  s.mNodeCount = 2;
  s.AddVoltageSource(1, 0.0);
  s.mElements.back().mDrivenByInput = true;
  s.AddVoltageSource(2, 1.5);
  s.Finalize();
  EXPECT_EQ(s.Step(0.25, 1), 0.25);
  EXPECT_EQ(s.Step(-0.5, 1), -0.5) << "driven source follows each input";
  EXPECT_EQ(s.Step(9.0, 2), 1.5) << "other source keeps its value";
  s.SetElementValue(1, 2.5);
  EXPECT_EQ(s.Step(9.0, 2), 2.5) << "a new value takes effect at the next step";
}

TEST(CircuitStep, CapacitorHistoryEntersRightHandSide)
{
  CircuitSolver s;
  s.mNodeCount = 2;
  s.AddCapacitor(1, 2, 1e-5);
  s.AddResistor(1, 0, 1000.0);
  s.AddResistor(2, 0, 1000.0);
  s.Finalize();
  s.mElements[0].mPrevVoltage = 1.0;
  s.Step(0.0, 1);
  // C * rate * vPrev = 1e-5 * 44100 * 1 V.
  EXPECT_NEAR(s.mStepRhs[0], 0.441, 1e-15);
  EXPECT_NEAR(s.mStepRhs[1], -0.441, 1e-15);
}

TEST(CircuitStep, SingularSystemReturnsZeroWithoutAdvancingHistories)
{
  CircuitSolver s;
  s.mNodeCount = 2;
  s.AddVoltageSource(1, 1.0);
  s.AddVoltageSource(1, 2.0);  // two sources on one node: singular
  s.AddCapacitor(1, 2, 1e-6);
  s.AddResistor(2, 0, 1000.0);
  s.Finalize();
  s.mElements[2].mPrevVoltage = 0.3;
  for (int i = 0; i < 3; ++i)
  {
    EXPECT_EQ(s.Step(0.0, 1), 0.0) << "singular step returns 0.0";
    EXPECT_EQ(s.mElements[2].mPrevVoltage, 0.3) << "capacitor history not advanced";
  }
  for (const double v : s.mSolution)
    EXPECT_EQ(v, 0.0) << "solution keeps the zeros of Finalize";
}

// A solve with a non-finite unknown (here from an infinite or NaN input;
// in the compressor from a finite sample that overflows, see its tests)
// fails like a singular one: the step gives 0.0, the
// capacitor history and the diode state stay, mSolution keeps the last
// finite solution, and the following steps run exactly as in a twin that
// never saw the bad samples.
TEST(CircuitStep, NonFiniteSolutionFailsLikeSingular)
{
  auto build = [](CircuitSolver& s) {
    s.mNodeCount = 2;
    s.AddVoltageSource(1, 0.0);
    s.mElements.back().mDrivenByInput = true;
    s.AddResistor(1, 2, 1000.0);
    s.AddCapacitor(2, 0, 1e-6);
    s.AddDiode(2, 0, 2.52e-9, 1.75);
    s.Finalize();
  };
  CircuitSolver s;
  CircuitSolver twin;
  build(s);
  build(twin);
  for (int i = 0; i < 20; ++i)
  {
    s.Step(0.5, 2);
    twin.Step(0.5, 2);
  }
  const double history = s.mElements[2].mPrevVoltage;
  const double diodeState = s.mElements[3].mNewtonState1;
  const std::vector<double> solution = s.mSolution;
  for (const double bad : {std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(), std::nan("")})
  {
    EXPECT_EQ(s.Step(bad, 2), 0.0) << "a step with input " << bad << " fails";
    EXPECT_EQ(s.mElements[2].mPrevVoltage, history) << "capacitor history after " << bad;
    EXPECT_EQ(s.mElements[3].mNewtonState1, diodeState) << "diode state after " << bad;
    EXPECT_EQ(s.mSolution, solution) << "last finite solution kept after " << bad;
  }
  for (int i = 0; i < 50; ++i)
    ASSERT_EQ(s.Step(0.25, 2), twin.Step(0.25, 2)) << "step " << i << " after the failures";
}

TEST(CircuitStep, DirtyMatrixIsRebuiltForNewTimeStep)
{
  CircuitSolver s;
  s.mNodeCount = 1;
  s.AddCapacitor(1, 0, 1e-6);
  s.Finalize();
  s.mTimeStep = 1.0 / 96000.0;
  s.mCompanionRate = 96000.0;
  s.mMatrixDirty = true;
  s.Step(0.0, 1);
  EXPECT_FALSE(s.mMatrixDirty);
  EXPECT_EQ(s.mStaticMatrix[0], 1e-9 + 1e-6 * 96000.0);
}
