#include "CircuitSolver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>
#include <string>

namespace
{
// A finite output alone is weak evidence, because a singular step also returns 0.0, so the stored
// state is searched too. Spoiled input fields such as mCoreIsat are left out: one case puts NaN
// there on purpose.
bool SolverFinite(const CircuitSolver& s)
{
  for (const double v : s.mSolution)
    if (!std::isfinite(v))
      return false;
  for (const double v : s.mStaticMatrix)
    if (!std::isfinite(v))
      return false;
  for (const CircuitElement& e : s.mElements)
    if (!std::isfinite(e.mCurrent1) || !std::isfinite(e.mCurrent2) ||
        !std::isfinite(e.mNewtonState1) || !std::isfinite(e.mNewtonState2) ||
        !std::isfinite(e.mPrevVoltage))
      return false;
  return true;
}
}  // namespace

// An inductance, op-amp output limit, core saturation current or primary
// turn count of zero (or a negative or NaN core saturation current) would
// divide by zero. Each counts as a small positive floor instead, so the
// circuit stays finite, whether the value came through an adder or was
// written into the public field afterwards. A negative inductance follows
// the formulas; whatever the circuit then does, its states stay finite.
TEST(ElementGuards, DivisorFieldsNeverMakeTheSolverNonFinite)
{
  struct Case
  {
    std::string what;
    void (*spoil)(CircuitElement&);
  };
  // Each function runs on every element. The inductance cases test the kind first because mValue
  // also holds resistances and source voltages.
  const Case cases[] = {
      {"inductance 0", [](CircuitElement& e) { if (e.mKind == kInductor) e.mValue = 0.0; }},
      {"inductance -1 H", [](CircuitElement& e) { if (e.mKind == kInductor) e.mValue = -1.0; }},
      {"output limit 0", [](CircuitElement& e) { e.mOutputLimit = 0.0; }},
      {"core Isat 0", [](CircuitElement& e) { e.mCoreIsat = 0.0; }},
      {"core Isat negative", [](CircuitElement& e) { e.mCoreIsat = -0.002; }},
      {"core Isat NaN", [](CircuitElement& e) { e.mCoreIsat = std::nan(""); }},
      {"primary turns 0", [](CircuitElement& e) { e.mTurns1 = 0.0; }},
  };
  for (const Case& c : cases)
  {
    CircuitSolver s;
    s.mNodeCount = 6;
    s.AddVoltageSource(1, 0.0);
    s.mElements.back().mDrivenByInput = true;
    s.AddResistor(1, 2, 100.0);
    // Must stay the third element added: SetElementValue(2, ...) below addresses it by index.
    s.AddInductor(2, 0, 0.01);
    s.AddOpAmp(0, 3, 4);
    s.AddResistor(2, 3, 1000.0);
    s.AddResistor(3, 4, 10000.0);
    s.AddTransformer(4, 0, 5, 0);
    s.AddResistor(4, 6, 100.0);
    s.AddResistor(5, 0, 1000.0);
    s.AddResistor(6, 0, 1000.0);
    s.Finalize();
    // Spoiling after Finalize bypasses any floor applied by the adders.
    for (CircuitElement& e : s.mElements)
      c.spoil(e);
    s.mMatrixDirty = true;  // the inductance enters the static matrix
    // 300 steps of 0.05 rad cover about 15 rad, over two sine periods, so both polarities are
    // driven.
    for (int i = 0; i < 300; ++i)
    {
      const double out = s.Step(std::sin(0.05 * i), 5);
      ASSERT_TRUE(std::isfinite(out)) << c.what << ": output at step " << i;
    }
    EXPECT_TRUE(SolverFinite(s)) << c.what << ": solver state";
    // No step runs between the two calls, so the second starts from what the first left. An
    // infinite 1/L added and then subtracted would leave NaN in the matrix.
    s.SetElementValue(2, 0.0);  // patching towards a zero inductance
    s.SetElementValue(2, 0.02);
    s.Step(0.1, 5);
    EXPECT_TRUE(SolverFinite(s)) << c.what << ": after patching the inductance";
  }
}

TEST(ElementGuards, AddInductorStoresTheFloorForZeroOnly)
{
  CircuitSolver s;
  s.AddInductor(1, 0, 0.0);
  s.AddInductor(1, 0, -2.0);
  s.AddInductor(1, 0, 0.25);
  s.AddInductor(1, 0, 1e-15);
  EXPECT_EQ(s.mElements[0].mValue, 1e-12);
  EXPECT_EQ(s.mElements[1].mValue, -2.0) << "a negative inductance follows the formulas";
  EXPECT_EQ(s.mElements[2].mValue, 0.25);
  EXPECT_EQ(s.mElements[3].mValue, 1e-15) << "below the floor but not zero: kept";
}

// Values of either sign follow the formulas. The saturation curve is odd, so
// an inverting x10 amplifier with limit -15 V gives exactly the +15 V
// result; a negative primary turn count reverses the winding, so the
// secondary is the negated waveform; a negative inductance enters the
// static matrix as the negative conductance dt / L.
TEST(ElementGuards, NegativeValuesFollowTheFormulas)
{
  auto invertingAmp = [](double limitV, double input) {
    CircuitSolver s;
    s.mNodeCount = 3;
    s.AddVoltageSource(1, input);
    s.AddResistor(1, 2, 1000.0);
    s.AddResistor(2, 3, 10000.0);
    s.AddOpAmp(0, 2, 3);
    s.Finalize();
    s.mElements[3].mOutputLimit = limitV;
    double out = 0.0;
    for (int i = 0; i < 30; ++i)
      out = s.Step(0.0, 3);
    return out;
  };
  for (const double input : {5.0, -3.0, 0.1})
  {
    const double reference = invertingAmp(15.0, input);
    EXPECT_EQ(invertingAmp(-15.0, input), reference) << "limit -15 V with input " << input << " V";
  }
  EXPECT_NEAR(invertingAmp(-15.0, 5.0), -15.0, 0.01) << "saturated at the limit's magnitude";

  auto secondary = [](double turns1) {
    CircuitSolver s;
    s.mNodeCount = 3;
    s.AddVoltageSource(3, 0.0);
    s.mElements.back().mDrivenByInput = true;
    s.AddResistor(3, 1, 10.0);
    s.AddTransformer(1, 0, 2, 0);
    s.AddResistor(2, 0, 10000.0);
    s.Finalize();
    s.mElements[2].mTurns1 = turns1;
    std::vector<double> out;
    for (int i = 0; i < 2000; ++i)
      out.push_back(s.Step(0.1 * std::sin(0.13 * i), 2));
    return out;
  };
  const std::vector<double> forward = secondary(1.0);
  const std::vector<double> reversed = secondary(-1.0);
  double peak = 0.0;
  for (size_t i = 0; i < forward.size(); ++i)
  {
    ASSERT_NEAR(reversed[i], -forward[i], 1e-12) << "reversed winding at step " << i;
    peak = std::fmax(peak, std::fabs(forward[i]));
  }
  EXPECT_GT(peak, 0.05) << "the secondary carries the signal";

  CircuitSolver negative;
  negative.mNodeCount = 1;
  negative.AddInductor(1, 0, -1.0);
  negative.Finalize();
  EXPECT_EQ(negative.mStaticMatrix[0], 1e-9 + (1.0 / 44100.0) / -1.0);
}

TEST(ElementGuards, AddersKeepCountsAndFlags)
{
  CircuitSolver s;
  s.mNodeCount = 4;
  s.AddInductor(1, 2, 1.0);
  // Checked before the op-amp is added, since that sets the flag too.
  EXPECT_FALSE(s.mHasNonlinear) << "an inductor is linear";
  s.AddOpAmp(1, 2, 3);
  s.AddTransformer(1, 0, 2, 0);
  s.AddOpAmp(2, 3, 4);
  EXPECT_EQ(s.mOpAmpCount, 2);
  EXPECT_EQ(s.mTransformerCount, 1);
  s.Finalize();
  EXPECT_EQ(s.mSystemSize, 4 + 2 + 2);
  struct Case
  {
    void (*add)(CircuitSolver&);
    ElementType kind;
  };
  const Case cases[] = {
      {[](CircuitSolver& c) { c.AddNPN(1, 2, 3); }, kNPN},
      {[](CircuitSolver& c) { c.AddPNP(1, 2, 3); }, kPNP},
      {[](CircuitSolver& c) { c.AddJFET(1, 2, 3); }, kJFET},
      {[](CircuitSolver& c) { c.AddTriode(1, 2, 3); }, kTriode},
      {[](CircuitSolver& c) { c.AddOpAmp(1, 2, 3); }, kOpAmp},
      {[](CircuitSolver& c) { c.AddTransformer(1, 2, 3, 4); }, kTransformer},
  };
  for (const Case& c : cases)
  {
    CircuitSolver one;
    // Cleared by hand so that the check below proves the adder set it.
    one.mMatrixDirty = false;
    c.add(one);
    ASSERT_EQ(one.mElements.size(), 1u);
    const CircuitElement& e = one.mElements[0];
    EXPECT_EQ(e.mKind, c.kind);
    EXPECT_TRUE(one.mHasNonlinear) << "kind " << c.kind << " is nonlinear";
    EXPECT_TRUE(one.mMatrixDirty) << "kind " << c.kind << " marks the matrix dirty";
    EXPECT_EQ(e.mNode1, 1);
    EXPECT_EQ(e.mNode2, 2);
    EXPECT_EQ(e.mNode3, 3);
    // Only the transformer takes a fourth node; the others leave it at 0, which is ground.
    EXPECT_EQ(e.mNode4, c.kind == kTransformer ? 4 : 0);
    EXPECT_EQ(e.mIs, 2.52e-9);
    EXPECT_EQ(e.mTurns2, 2.0);
    EXPECT_EQ(e.mKG1, 1060.0);
  }
}
