#include "CompressorChannel.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Feeds a constant level long enough for the 1 ms envelope and the 0.5 ms
// control smoothing to settle to rounding.
void Settle(CompressorChannel& channel, double level, int samples = 8000)
{
  for (int i = 0; i < samples; ++i)
    channel.ProcessSample(level);
}

bool AllStatesFinite(const CompressorChannel& c)
{
  bool finite = std::isfinite(c.mEnvelope) && std::isfinite(c.mControlVolts) &&
                std::isfinite(c.mGainReductionDb) && std::isfinite(c.mHighPassPrevIn) &&
                std::isfinite(c.mHighPassPrevOut) && std::isfinite(c.mDCPrevIn) &&
                std::isfinite(c.mDCPrevOut);
  for (const CircuitElement& e : c.mElements)
    finite = finite && std::isfinite(e.mPrevVoltage) && std::isfinite(e.mNewtonState1) &&
             std::isfinite(e.mValue);
  for (const double v : c.mSolution)
    finite = finite && std::isfinite(v);
  return finite;
}
}  // namespace

TEST(CompressorChannel, ConstructionBuildsTheSettledNetlistAt44100)
{
  CompressorChannel channel;
  EXPECT_EQ(channel.mNodeCount, 8);
  EXPECT_EQ(channel.mSystemSize, 11) << "8 node voltages plus 3 source currents";
  ASSERT_EQ(channel.mElements.size(), 14u);
  EXPECT_TRUE(channel.mElements[0].mDrivenByInput) << "element 0 is the input source";
  EXPECT_EQ(channel.mElements[0].mBranchRow1, 8);
  EXPECT_EQ(channel.mElements[4].mBranchRow1, 9);
  EXPECT_EQ(channel.mElements[5].mBranchRow1, 10);
  EXPECT_EQ(channel.mDiodes.size(), 4u);
  EXPECT_EQ(channel.mCapacitors.size(), 2u);
  EXPECT_TRUE(channel.mHasNonlinear);
  EXPECT_EQ(channel.mSampleRate, 44100.0);
  EXPECT_EQ(channel.mRatio, 4.0);
  EXPECT_EQ(channel.mThresholdDb, -20.0);
  EXPECT_EQ(channel.mMix, 1.0);
  EXPECT_EQ(channel.mGainReductionDb, 0.0);
  // The silent warm-up leaves an all-zero circuit, so the DC blocker starts at 0.
  EXPECT_EQ(channel.mDCPrevIn, 0.0);
  EXPECT_EQ(channel.mDCPrevOut, 0.0);
}

TEST(CompressorChannel, SilenceFromConstructionStaysExactlySilent)
{
  CompressorChannel channel;
  for (int i = 0; i < 2000; ++i)
    ASSERT_EQ(channel.ProcessSample(0.0), 0.0) << "silent output at sample " << i;
  EXPECT_EQ(channel.mEnvelope, 0.0);
  EXPECT_EQ(channel.mGainReductionDb, 0.0);
  EXPECT_EQ(channel.mControlVolts, 0.0);
}

// Reference: an independent Python implementation of the same formulas
// (IEEE doubles, the same C library exp/log/log10/pow), written from the
// description of the engine, run on the Triangle44 signal with threshold
// -20 dB, ratio step 3, attack 1 ms, release 100 ms, gain +6 dB, filter
// 80 Hz, mix 75 %: 1000 samples at 44.1 kHz, then 300 samples after a change
// to 96 kHz. The pins hold the channel bit-exact against it (and against any
// later change of the solver that is meant to leave this circuit alone).
TEST(CompressorChannel, OutputMatchesIndependentReferenceBitForBit)
{
  CompressorChannel channel;
  channel.SetParameters(-20.0, 3, 1.0, 100.0, 6.0, 80.0, 75.0);
  std::vector<double> out44;
  for (int64_t i = 0; i < 1000; ++i)
    out44.push_back(channel.ProcessSample(Triangle44(i)));
#if defined(__GLIBC__)
  // Same C library as the reference: exact.
  EXPECT_EQ(HashSamples(out44), 0x930ae16a4aebe6b1ull) << "44.1 kHz output digest";
  EXPECT_EQ(out44[1], -0x1.78c287204c06ap-1);
  EXPECT_EQ(out44[10], -0x1.1adabbb22feeep-4);
  EXPECT_EQ(out44[500], 0x1.d1d6ae2378e05p-3);
  EXPECT_EQ(out44[999], 0x1.38dd01f3bc512p-4);
  EXPECT_EQ(channel.mGainReductionDb, -0x1.36595e63238ccp+3);
#else
  // Another C library may round exp/log/pow differently in the last place.
  EXPECT_NEAR(out44[500], 0.22746025129082184, 1e-9);
  EXPECT_NEAR(out44[999], 0.07638264429603606, 1e-9);
  EXPECT_NEAR(channel.mGainReductionDb, -9.6984092651659, 1e-9);
#endif

  channel.SetSampleRate(96000.0);
  std::vector<double> out96;
  for (int64_t i = 1000; i < 1300; ++i)
    out96.push_back(channel.ProcessSample(Triangle44(i)));
#if defined(__GLIBC__)
  EXPECT_EQ(HashSamples(out96), 0x576c4136ce054bc8ull) << "output digest after 96 kHz change";
  EXPECT_EQ(out96[299], 0x1.e2f7f1278c03fp-2);
#else
  EXPECT_NEAR(out96[299], 0.4716489487063917, 1e-9);
#endif
  EXPECT_NEAR(channel.mGainReductionDb, -9.758575676158758, 1e-9);
}

// Constant input 1.0 (0 dBFS): the envelope settles at 1, the level at 0 dB,
// so the gain reduction is (1 - 1/ratio) times the distance to the threshold.
TEST(CompressorChannel, GainReductionFollowsRatioTable)
{
  struct Case
  {
    int32_t ratioIndex;
    double thresholdDb;
    double expectedGrDb;  // closed form (1 - 1/ratio) * (0 - threshold)
  };
  const Case cases[] = {
      {0, -12.0, 4.0},  {1, -12.0, 6.0}, {2, -12.0, 8.0}, {3, -12.0, 9.0}, {4, -12.0, 10.0},
      {-1, -12.0, 9.0}, {5, -12.0, 9.0}, {3, -20.0, 15.0}, {3, 0.0, 0.0},   {3, 6.0, 0.0},
  };
  for (const Case& c : cases)
  {
    CompressorChannel channel;
    channel.SetParameters(c.thresholdDb, c.ratioIndex, 1.0, 100.0, 0.0, 0.0, 100.0);
    Settle(channel, 1.0);
    // The envelope reaches 1 to within rounding: level within ~1e-14 dB.
    EXPECT_NEAR(-channel.mGainReductionDb, c.expectedGrDb, 1e-9)
        << "gain reduction at 0 dBFS, threshold " << c.thresholdDb << " dB, ratio index "
        << c.ratioIndex;
    EXPECT_LE(channel.mGainReductionDb, 0.0) << "gain reduction is stored as a negative number";
  }
}

// Reference: the control law evaluated in Python (see the bit-exact test):
// 6 dB -> 0.5096964672609724 V, 20 dB -> 1.2128321127844783 V,
// 40 dB -> 8.106931900187693 V; 50 dB is beyond the 15 V bound (45.62 dB).
TEST(CompressorChannel, ControlVoltageFollowsOpenLoopLaw)
{
  struct Case
  {
    double grDb;
    double expectedVolts;
  };
  const Case cases[] = {{6.0, 0.5097}, {20.0, 1.2128}, {40.0, 8.1069}, {50.0, 15.0}};
  for (const Case& c : cases)
  {
    CompressorChannel channel;
    // Ratio 4 at 0 dBFS: gr = 0.75 * (-threshold).
    channel.SetParameters(-c.grDb / 0.75, 3, 1.0, 100.0, 0.0, 0.0, 100.0);
    Settle(channel, 1.0);
    ASSERT_NEAR(-channel.mGainReductionDb, c.grDb, 1e-9);
    // Margin: the stated values are rounded to 0.1 mV.
    EXPECT_NEAR(channel.mControlVolts, c.expectedVolts, 5e-5)
        << "bridge control voltage for " << c.grDb << " dB of gain reduction";
    EXPECT_EQ(channel.mElements[4].mValue, channel.mControlVolts) << "positive control source";
    EXPECT_EQ(channel.mElements[5].mValue, -channel.mControlVolts) << "negative control source";
  }
}

// Steady 1 kHz triangle at -6 dBFS peak, ratio 4, threshold 0 dB (no gain
// reduction) and -20 dB (9.87 dB of gain reduction): the peak of the output
// over the last 0.1 s of one second. Reference: the independent Python
// model of the bit-exact test above, which gives 0.45266725283695824 and
// 0.26743612409611883 (an attenuation of 4.571 dB: the open-loop law is
// designed for small signals, and a 0.5 V triangle drives the bridge
// diodes well beyond that). The margin, 1e-9, covers another C library's
// last-place rounding of exp/log/pow; on glibc the values agree exactly.
TEST(CompressorChannel, GainReductionCompressesTheCircuitOutput)
{
  struct Case
  {
    double thresholdDb;
    double expectedGrDb;
    double expectedPeak;
  };
  const Case cases[] = {{0.0, 0.0, 0.45266725283695824},
                        {-20.0, -9.866182181414743, 0.26743612409611883}};
  for (const Case& c : cases)
  {
    CompressorChannel channel;
    channel.SetParameters(c.thresholdDb, 3, 1.0, 100.0, 0.0, 0.0, 100.0);
    double peak = 0.0;
    for (int64_t i = 0; i < 44100; ++i)
    {
      const double y = channel.ProcessSample(Triangle44(i));
      if (i > 40000)
        peak = std::fmax(peak, std::fabs(y));
    }
    EXPECT_NEAR(channel.mGainReductionDb, c.expectedGrDb, 1e-9)
        << "gain reduction at threshold " << c.thresholdDb << " dB";
    EXPECT_NEAR(peak, c.expectedPeak, 1e-9)
        << "steady output peak at threshold " << c.thresholdDb << " dB";
  }
}

TEST(CompressorChannel, CoefficientsFollowTimesAndSampleRate)
{
  CompressorChannel channel;
  // Closed form exp(-1 / (t * fs)).
  EXPECT_NEAR(channel.mAttackCoefficient, 0.977579, 1e-6);
  EXPECT_NEAR(channel.mReleaseCoefficient, 0.999773, 1e-6);
  EXPECT_NEAR(channel.mControlSmoothing, 0.955662, 1e-6);

  struct Case
  {
    double attackMs, releaseMs, rate;
    double attackTimeMs, releaseTimeMs;  // the times the coefficients must reflect
  };
  const Case cases[] = {
      {10.0, 500.0, 48000.0, 10.0, 500.0},
      {0.05, 0.5, 44100.0, 0.1, 1.0},  // floors 0.1 ms and 1 ms
      {std::nan(""), std::nan(""), 96000.0, 0.1, 1.0},
      {-3.0, -3.0, 96000.0, 0.1, 1.0},
  };
  for (const Case& c : cases)
  {
    channel.SetSampleRate(c.rate);
    channel.SetParameters(-20.0, 3, c.attackMs, c.releaseMs, 0.0, 0.0, 100.0);
    EXPECT_EQ(channel.mAttackCoefficient, std::exp(-1.0 / (c.attackTimeMs * 0.001 * c.rate)))
        << "attack coefficient for " << c.attackMs << " ms at " << c.rate << " Hz";
    EXPECT_EQ(channel.mReleaseCoefficient, std::exp(-1.0 / (c.releaseTimeMs * 0.001 * c.rate)))
        << "release coefficient for " << c.releaseMs << " ms at " << c.rate << " Hz";
    EXPECT_EQ(channel.mControlSmoothing, std::exp(-1.0 / (c.rate * 0.0005)));
    if (std::isnan(c.attackMs))
      EXPECT_TRUE(std::isnan(channel.mAttackMs)) << "the stored time stays as given";
    else
      EXPECT_EQ(channel.mAttackMs, c.attackMs) << "the stored time stays as given";
  }

  channel.SetParameters(-20.0, 3, 1.0, kInf, 0.0, 0.0, 100.0);
  EXPECT_EQ(channel.mReleaseCoefficient, 1.0) << "infinite release holds the envelope";
}

TEST(CompressorChannel, InfiniteReleaseHoldsTheEnvelope)
{
  CompressorChannel channel;
  channel.SetParameters(-20.0, 3, 1.0, kInf, 0.0, 0.0, 100.0);
  Settle(channel, 0.5, 4000);
  const double held = channel.mEnvelope;
  for (int i = 0; i < 1000; ++i)
    channel.ProcessSample(i % 2 ? 0.25 : -0.25);
  EXPECT_EQ(channel.mEnvelope, held) << "envelope must hold while the input stays below it";
}

TEST(CompressorChannel, SampleRateBoundsAndSettingsBounds)
{
  CompressorChannel channel;
  for (const double rate : {0.0, -48000.0, std::nan(""), 1.0, kInf})
  {
    channel.SetSampleRate(rate);
    EXPECT_EQ(channel.mSampleRate, 1.0) << "rate " << rate << " falls to 1 Hz";
    EXPECT_EQ(channel.mTimeStep, 1.0);
    EXPECT_TRUE(channel.mMatrixDirty);
    EXPECT_TRUE(std::isfinite(channel.ProcessSample(0.25))) << "processing at 1 Hz after " << rate;
  }
  channel.SetSampleRate(44100.0);

  struct Case
  {
    double filterHz, mixPercent;
    double storedHz, storedMix;
  };
  const Case cases[] = {
      {250.0, 150.0, 200.0, 1.0}, {-3.0, -10.0, 0.0, 0.0}, {5.0, 50.0, 5.0, 0.5}, {80.0, 100.0, 80.0, 1.0}};
  for (const Case& c : cases)
  {
    channel.SetParameters(-20.0, 3, 1.0, 100.0, 0.0, c.filterHz, c.mixPercent);
    EXPECT_EQ(channel.mSideChainFilterHz, c.storedHz) << "cutoff " << c.filterHz << " Hz";
    EXPECT_EQ(channel.mMix, c.storedMix) << "mix " << c.mixPercent << " %";
  }
  channel.SetParameters(-20.0, 3, 1.0, 100.0, 0.0, 100.0, 100.0);
  const double coefficient = channel.mHighPassCoefficient;
  EXPECT_EQ(coefficient, 1.0 / (100.0 * 6.283185307179586 / 44100.0 + 1.0));
  channel.SetParameters(-20.0, 3, 1.0, 100.0, 0.0, std::nan(""), 100.0);
  EXPECT_TRUE(std::isnan(channel.mSideChainFilterHz)) << "a NaN cutoff is stored";
  EXPECT_EQ(channel.mHighPassCoefficient, coefficient) << "and leaves the coefficient alone";
  channel.SetParameters(-20.0, 3, 1.0, 100.0, 6.0, 5.0, 100.0);
  EXPECT_EQ(channel.mHighPassCoefficient, coefficient) << "5 Hz switches the filter off";
  EXPECT_NEAR(channel.mOutputGain, 1.9952623149688795, 1e-15) << "+6 dB make-up gain";
}

TEST(CompressorChannel, SideChainFilterOffPassesInputAndTracksStates)
{
  CompressorChannel channel;
  channel.SetParameters(-20.0, 3, 1.0, 100.0, 0.0, 5.0, 100.0);
  channel.ProcessSample(0.3);
  EXPECT_EQ(channel.mHighPassPrevIn, 0.3);
  EXPECT_EQ(channel.mHighPassPrevOut, 0.3) << "filter at 5 Hz is off: y = x";
  EXPECT_EQ(channel.mEnvelope, (1.0 - channel.mAttackCoefficient) * 0.3);
}

TEST(CompressorChannel, NaNThresholdGivesNoGainReduction)
{
  CompressorChannel channel;
  channel.SetParameters(std::nan(""), 3, 1.0, 100.0, 0.0, 0.0, 100.0);
  Settle(channel, 1.0, 500);
  EXPECT_EQ(channel.mGainReductionDb, 0.0);
  EXPECT_EQ(channel.mControlVolts, 0.0);
}

TEST(CompressorChannel, MixZeroReturnsInputExactly)
{
  CompressorChannel channel;
  channel.SetParameters(-30.0, 4, 1.0, 100.0, 12.0, 80.0, 0.0);
  for (int64_t i = 0; i < 3000; ++i)
  {
    const double x = Triangle44(i) * 1.7 + 0.01;
    ASSERT_EQ(channel.ProcessSample(x), x) << "dry output at sample " << i;
  }
  EXPECT_LT(channel.mGainReductionDb, -10.0) << "detector keeps running at mix 0";
  EXPECT_GT(channel.mControlVolts, 0.5) << "control side keeps running at mix 0";
}

TEST(CompressorChannel, SetParametersTwiceChangesNothing)
{
  CompressorChannel once;
  CompressorChannel twice;
  for (int64_t i = 0; i < 500; ++i)
  {
    once.SetParameters(-24.0, 2, 3.0, 200.0, 3.0, 60.0, 80.0);
    twice.SetParameters(-24.0, 2, 3.0, 200.0, 3.0, 60.0, 80.0);
    twice.SetParameters(-24.0, 2, 3.0, 200.0, 3.0, 60.0, 80.0);
    ASSERT_EQ(once.ProcessSample(Triangle44(i)), twice.ProcessSample(Triangle44(i)));
  }
}

TEST(CompressorChannel, SampleRateChangeKeepsEveryState)
{
  CompressorChannel channel;
  channel.SetParameters(-20.0, 3, 1.0, 100.0, 0.0, 80.0, 100.0);
  for (int64_t i = 0; i < 2000; ++i)
    channel.ProcessSample(Triangle44(i));

  const double envelope = channel.mEnvelope;
  const double control = channel.mControlVolts;
  const double hpIn = channel.mHighPassPrevIn;
  const double hpOut = channel.mHighPassPrevOut;
  const double dcIn = channel.mDCPrevIn;
  const double dcOut = channel.mDCPrevOut;
  std::vector<double> circuitStates;
  for (const CircuitElement& e : channel.mElements)
  {
    circuitStates.push_back(e.mPrevVoltage);
    circuitStates.push_back(e.mNewtonState1);
    circuitStates.push_back(e.mValue);
  }

  channel.SetSampleRate(96000.0);
  EXPECT_EQ(channel.mEnvelope, envelope);
  EXPECT_EQ(channel.mControlVolts, control);
  EXPECT_EQ(channel.mHighPassPrevIn, hpIn);
  EXPECT_EQ(channel.mHighPassPrevOut, hpOut);
  EXPECT_EQ(channel.mDCPrevIn, dcIn);
  EXPECT_EQ(channel.mDCPrevOut, dcOut);
  std::vector<double> after;
  for (const CircuitElement& e : channel.mElements)
  {
    after.push_back(e.mPrevVoltage);
    after.push_back(e.mNewtonState1);
    after.push_back(e.mValue);
  }
  EXPECT_EQ(after, circuitStates) << "capacitor voltages, diode states and values carry over";
  EXPECT_TRUE(channel.mMatrixDirty) << "the next step rebuilds the matrix for the new time step";
  EXPECT_EQ(channel.mCompanionRate, 96000.0);

  channel.ProcessSample(0.1);
  EXPECT_FALSE(channel.mMatrixDirty);
  // Capacitor 1 (10 uF, nodes 1-2) now stamps 10 uF * 96000 beside gmin.
  EXPECT_NEAR(channel.mStaticMatrix[0 * 11 + 0], 1e-5 * 96000.0 + 1e-9, 1e-12);
}

// A NaN or infinite sample counts as 0.0 on every path: a twin fed zeros in
// its place must agree bit for bit, and no state may become non-finite.
TEST(CompressorChannel, NonFiniteBurstsAreProcessedAsSilence)
{
  for (const double bad : {kNaN, kInf, -kInf})
  {
    CompressorChannel channel;
    CompressorChannel twin;
    channel.SetParameters(-20.0, 3, 1.0, 100.0, 6.0, 80.0, 50.0);
    twin.SetParameters(-20.0, 3, 1.0, 100.0, 6.0, 80.0, 50.0);
    for (int64_t i = 0; i < 3000; ++i)
    {
      const bool inBurst = (i >= 1000 && i < 1064) || i == 2000;
      const double x = Triangle44(i);
      const double y = channel.ProcessSample(inBurst ? bad : x);
      const double yTwin = twin.ProcessSample(inBurst ? 0.0 : x);
      ASSERT_TRUE(std::isfinite(y)) << "output at sample " << i << " after input " << bad;
      ASSERT_EQ(y, yTwin) << "non-finite input " << bad << " must act as 0.0 at sample " << i;
    }
    EXPECT_TRUE(AllStatesFinite(channel)) << "states after bursts of " << bad;
  }
}

// Finite samples near the largest double overflow the circuit's solve and
// the filter sums. Such a sample costs its own output at most: no state may
// keep an overflow, every output stays finite, and once the input is normal
// again the channel converges to a twin that saw silence in place of the
// burst (the 1 ms release lets the envelope fall from 1e308 within 0.7 s;
// the side-chain filter's memory of the burst takes about 1.4 s more).
TEST(CompressorChannel, HugeFiniteBurstsLeaveEveryStateFinite)
{
  constexpr double kMax = std::numeric_limits<double>::max();
  struct Case
  {
    double value;
    int64_t length;
    double filterHz;
    int64_t settledBy;  // sample from which output and gain reduction match the twin
  };
  const Case cases[] = {
      {1e305, 1, 0.0, 70000},     {1e308, 64, 0.0, 70000},
      {kMax, 1, 0.0, 70000},      {-kMax, 64, 0.0, 70000},
      {kMax, 64, 80.0, 110000},
  };
  for (const Case& c : cases)
  {
    CompressorChannel channel;
    CompressorChannel twin;
    channel.SetParameters(-20.0, 3, 1.0, 1.0, 25.0, c.filterHz, 50.0);
    twin.SetParameters(-20.0, 3, 1.0, 1.0, 25.0, c.filterHz, 50.0);
    for (int64_t i = 0; i < c.settledBy + 2000; ++i)
    {
      const bool inBurst = i >= 1000 && i < 1000 + c.length;
      const double x = Triangle44(i) * 0.6;
      const double y = channel.ProcessSample(inBurst ? c.value : x);
      const double yTwin = twin.ProcessSample(inBurst ? 0.0 : x);
      ASSERT_TRUE(std::isfinite(y)) << "output at sample " << i << " after " << c.length
                                    << " samples of " << c.value;
      if (i >= c.settledBy)
      {
        ASSERT_NEAR(y, yTwin, 1e-6) << "output has not recovered at sample " << i << " after "
                                    << c.value;
        ASSERT_NEAR(channel.mGainReductionDb, twin.mGainReductionDb, 1e-6)
            << "gain reduction has not recovered at sample " << i << " after " << c.value;
      }
    }
    EXPECT_TRUE(AllStatesFinite(channel)) << "states after " << c.length << " samples of "
                                          << c.value;
  }
}

TEST(CompressorChannel, LevelAtThresholdGivesNoGainReduction)
{
  CompressorChannel channel;
  channel.SetParameters(0.0, 3, 1.0, 100.0, 0.0, 0.0, 100.0);
  Settle(channel, 1.0);
  // The envelope approaches 1 from below: the level is 0 dB or a hair under.
  EXPECT_GE(channel.mGainReductionDb, -1e-12);
  EXPECT_EQ(channel.mControlVolts, 0.0) << "below 0.01 dB the target voltage is 0";
}

// With the envelope at exactly 1 and a constant input of 1, the envelope
// stays 1 (1 - c + c is exact), the level is 0 dB and, at ratio 2 with a
// threshold of -0.02 dB, the gain reduction is exactly 0.01 dB: the edge
// below which no control voltage is applied.
TEST(CompressorChannel, GainReductionOfExactlyOneHundredthDbAppliesNoVoltage)
{
  struct Case
  {
    double thresholdDb;
    bool expectVoltage;
  };
  const Case cases[] = {{-0.02, false}, {-0.0201, true}};
  for (const Case& c : cases)
  {
    CompressorChannel channel;
    channel.SetParameters(c.thresholdDb, 1, 1.0, 100.0, 0.0, 0.0, 100.0);
    channel.mEnvelope = 1.0;
    channel.ProcessSample(1.0);
    EXPECT_EQ(channel.mEnvelope, 1.0);
    if (c.expectVoltage)
      EXPECT_GT(channel.mControlVolts, 0.0) << "just above 0.01 dB the bridge is driven";
    else
    {
      EXPECT_EQ(channel.mGainReductionDb, -0.01);
      EXPECT_EQ(channel.mControlVolts, 0.0) << "0.01 dB of gain reduction applies no voltage";
    }
  }
}

TEST(CompressorChannel, SideChainEqualToEnvelopeUsesReleaseCoefficient)
{
  CompressorChannel channel;
  channel.mEnvelope = 0.5;
  // A poisoned attack coefficient shows whether the attack branch was taken:
  // with c = 2^60, 1 - c rounds to -2^60, so the attack formula gives
  // 2^60 (envelope - |y|), far from the release result near 0.5.
  channel.mAttackCoefficient = 0x1p60;
  channel.ProcessSample(-0.5);
  EXPECT_NEAR(channel.mEnvelope, 0.5, 1e-12) << "|y| equal to the envelope took the attack path";
  channel.ProcessSample(0.6);
  EXPECT_LT(channel.mEnvelope, -1e15) << "|y| above the envelope takes the attack path";
}
