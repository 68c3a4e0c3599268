#include "CircuitSolver.h"
#include "TestSignals.h"
#include "TransformerModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr double kPi = 3.141592653589793;

struct Transfer
{
  double source;     // amplitude of the drive, V
  double primary;    // amplitude at the drive frequency on the primary, V
  double secondary;  // amplitude at the drive frequency, V
  double secondaryPeak;
  double secondaryRms;
  bool finite;
};

// Sine of `volts` at `hz` on the primary (node 1) through 10 ohm, 10 kohm
// load on the secondary (node 2), at 48 kHz; measured over whole periods
// after one second.
Transfer Drive(double volts, double hz)
{
  CircuitSolver s;
  s.mNodeCount = 3;
  s.mTimeStep = 1.0 / 48000.0;
  s.mCompanionRate = 48000.0;
  s.AddVoltageSource(3, 0.0);
  s.mElements.back().mDrivenByInput = true;
  s.AddResistor(3, 1, 10.0);
  s.AddTransformer(1, 0, 2, 0);
  s.AddResistor(2, 0, 10000.0);
  s.Finalize();
  const int period = static_cast<int>(48000.0 / hz + 0.5);
  const int settle = 48000;
  const int measured = 10 * period;
  std::vector<double> primary;
  std::vector<double> secondary;
  Transfer t{};
  t.finite = true;
  std::vector<double> source;
  for (int i = 0; i < settle + measured; ++i)
  {
    const double x = volts * std::sin(2.0 * kPi * hz * i / 48000.0);
    const double v2 = s.Step(x, 2);
    t.finite = t.finite && std::isfinite(v2) && std::isfinite(s.mSolution[0]);
    if (i >= settle)
    {
      primary.push_back(s.mSolution[0]);
      secondary.push_back(v2);
      source.push_back(x);
    }
  }
  t.primary = ToneAmplitude(primary, hz / 48000.0);
  t.source = ToneAmplitude(source, hz / 48000.0);
  t.secondary = ToneAmplitude(secondary, hz / 48000.0);
  double peak = 0.0;
  double sumSquares = 0.0;
  for (const double v : secondary)
  {
    peak = std::fmax(peak, std::fabs(v));
    sumSquares += v * v;
  }
  t.secondaryPeak = peak;
  t.secondaryRms = std::sqrt(sumSquares / static_cast<double>(secondary.size()));
  return t;
}
}  // namespace

// Turns ratio 2, coupling 0.999, 0.5 H windings: a small 1 kHz signal (a
// magnetizing current far below Isat) comes out near twice the primary
// voltage; the leakage share (1 - k) and the load take a little of it.
TEST(TransformerModel, SmallSignalVoltageRatioNearTurnsRatio)
{
  struct Case
  {
    double volts, hz;
  };
  const Case cases[] = {{0.1, 1000.0}, {0.5, 1000.0}, {0.1, 400.0}};
  for (const Case& c : cases)
  {
    const Transfer t = Drive(c.volts, c.hz);
    ASSERT_TRUE(t.finite);
    EXPECT_NEAR(t.secondary / t.primary, 2.0, 0.05)
        << "voltage ratio at " << c.volts << " V, " << c.hz << " Hz";
  }
}

// At 50 Hz the magnetizing current of the primary (about V / (w L), 6.4 mA
// per volt) passes Isat = 2 mA near 0.3 V. Beyond that the core saturates
// for part of each half cycle, the primary's inductance collapses against
// the 10 ohm source and the secondary stops following the drive: its
// fundamental flattens out (six times the drive gives far less than twice
// the output) and the waveform turns pulse-like (crest factor above 2,
// where a sine has 1.41). Figures measured: secondary / drive 1.99 at
// 0.05 V, 0.78 at 1 V, 0.14 at 6 V.
TEST(TransformerModel, SaturatedCoreFlattensSecondary)
{
  const Transfer linear = Drive(0.05, 50.0);
  const Transfer saturated = Drive(1.0, 50.0);
  const Transfer deep = Drive(6.0, 50.0);
  ASSERT_TRUE(linear.finite && saturated.finite && deep.finite);
  EXPECT_NEAR(linear.secondary / linear.source, 2.0, 0.05) << "50 Hz small-signal transfer";
  EXPECT_NEAR(linear.secondaryPeak / linear.secondaryRms, std::sqrt(2.0), 0.01)
      << "unsaturated secondary is a sine";
  EXPECT_LT(saturated.secondary / saturated.source, 0.5 * linear.secondary / linear.source)
      << "saturated core transfers far less of the drive";
  EXPECT_LT(deep.secondary, 1.5 * saturated.secondary)
      << "secondary amplitude flattens while the drive rises sixfold";
  EXPECT_GT(deep.secondaryPeak / deep.secondaryRms, 2.0) << "saturated secondary is pulse-like";
}

TEST(TransformerModel, IterateMovesAtMostTwiceIsat)
{
  CircuitElement transformer;
  transformer.mBranchRow1 = 0;
  transformer.mBranchRow2 = 1;
  const std::vector<double> solution = {5.0 * 0.002, -5.0 * 0.002};
  const double change = UpdateTransformer(transformer, solution.data());
  EXPECT_NEAR(transformer.mNewtonState1, 0.004, 1e-18) << "primary iterate moved by 2 Isat";
  EXPECT_NEAR(transformer.mNewtonState2, -0.004, 1e-18) << "secondary iterate moved by 2 Isat";
  EXPECT_NEAR(change, 0.004 / 0.02, 1e-15) << "reported relative to 10 Isat";
}

TEST(TransformerModel, HistorySetsIteratesToCurrents)
{
  CircuitSolver s;
  s.mNodeCount = 2;
  s.AddTransformer(1, 0, 2, 0);
  s.AddResistor(1, 0, 10.0);
  s.AddResistor(2, 0, 10.0);
  s.Finalize();
  CircuitElement& t = s.mElements[0];
  t.mCurrent1 = 1e-3;
  t.mCurrent2 = -2e-4;
  t.mNewtonState1 = 7.0;
  s.Step(0.0, 1);
  // The step started from j = i and the windings relax through 10 ohm.
  EXPECT_TRUE(std::isfinite(t.mCurrent1));
  EXPECT_EQ(t.mCurrent1, s.mSolution[static_cast<size_t>(t.mBranchRow1)]);
  EXPECT_EQ(t.mCurrent2, s.mSolution[static_cast<size_t>(t.mBranchRow2)]);
  EXPECT_LT(std::fabs(t.mNewtonState1 - t.mCurrent1), 0.004 * 10.0)
      << "iterates started from the currents, not from the stale 7 A";
}
