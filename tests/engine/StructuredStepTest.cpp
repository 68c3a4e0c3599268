// The structured step against the dense (literal) one, side by side: every
// output, solve count, solution entry and state must agree in every bit,
// sign of zero and NaN included, over the pinned signal, long randomised
// signals with non-finite and huge samples, rate changes, Newton loops cut
// at 10 solves, and random netlists whose pivot orders the written-out plans
// do not cover; with and without the flush of denormals the plug-in
// processes with.

#include "CompressorChannel.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>
#if defined(__SSE2__) || defined(_M_X64)
#include <xmmintrin.h>
#define MORVANE_HAS_MXCSR 1
#endif

namespace
{
using Method = CircuitSolver::StepMethod;

bool SameBits(double a, double b)
{
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// First difference between two solvers' visible results, or "".
std::string CompareSolvers(const CircuitSolver& a, const CircuitSolver& b)
{
  if (a.mSolveCount != b.mSolveCount)
    return "solve count " + std::to_string(a.mSolveCount) + " vs " + std::to_string(b.mSolveCount);
  for (size_t i = 0; i < a.mSolution.size(); ++i)
    if (!SameBits(a.mSolution[i], b.mSolution[i]))
      return "solution entry " + std::to_string(i);
  for (size_t e = 0; e < a.mElements.size(); ++e)
  {
    const CircuitElement& x = a.mElements[e];
    const CircuitElement& y = b.mElements[e];
    if (!SameBits(x.mPrevVoltage, y.mPrevVoltage) || !SameBits(x.mNewtonState1, y.mNewtonState1) ||
        !SameBits(x.mCurrent1, y.mCurrent1) || !SameBits(x.mValue, y.mValue))
      return "state of element " + std::to_string(e);
  }
  return "";
}

std::string CompareChannels(const CompressorChannel& a, const CompressorChannel& b)
{
  const double pairs[][2] = {{a.mEnvelope, b.mEnvelope},           {a.mControlVolts, b.mControlVolts},
                             {a.mGainReductionDb, b.mGainReductionDb}, {a.mHighPassPrevIn, b.mHighPassPrevIn},
                             {a.mHighPassPrevOut, b.mHighPassPrevOut}, {a.mDCPrevIn, b.mDCPrevIn},
                             {a.mDCPrevOut, b.mDCPrevOut}};
  for (const auto& p : pairs)
    if (!SameBits(p[0], p[1]))
      return "channel state";
  return CompareSolvers(a, b);
}

struct Random
{
  uint64_t mState;
  uint64_t Next()
  {
    mState ^= mState << 13;
    mState ^= mState >> 7;
    mState ^= mState << 17;
    return mState;
  }
  double Uniform() { return static_cast<double>(Next() >> 11) * 0x1p-53; }
};

// Runs a literal and a structured channel on the same settings and input.
class ChannelPair
{
public:
  ChannelPair() { mLiteral.mStepMethod = Method::kLiteral; }
  void SetSampleRate(double rate)
  {
    mLiteral.SetSampleRate(rate);
    mStructured.SetSampleRate(rate);
  }
  void SetParameters(double threshold, int32_t ratio, double attack, double release, double gain,
                     double filter, double mix)
  {
    mLiteral.SetParameters(threshold, ratio, attack, release, gain, filter, mix);
    mStructured.SetParameters(threshold, ratio, attack, release, gain, filter, mix);
  }
  // Empty when both agree in every bit.
  std::string Process(double x)
  {
    const double a = mLiteral.ProcessSample(x);
    const double b = mStructured.ProcessSample(x);
    if (!SameBits(a, b))
      return "output";
    return CompareChannels(mLiteral, mStructured);
  }
  CompressorChannel mLiteral;
  CompressorChannel mStructured;
};

// A randomised stretch: tones, noise, steps of up to 10 V (which run the
// Newton loop to its limit of 10 solves), silence, subnormal samples, huge
// and non-finite samples; settings and rates changed along the way.
void RunRandomised(uint64_t seed, int64_t samples, uint64_t& cutLoops)
{
  Random random{seed};
  ChannelPair pair;
  const double rates[] = {22050.0, 44100.0, 48000.0, 96000.0, 192000.0, 384000.0, 1.0};
  const double specials[] = {std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::max(),
                             -1e305,
                             5e-324,
                             -0.0};
  double amplitude = 0.5;
  int32_t mode = 0;
  for (int64_t i = 0; i < samples; ++i)
  {
    if (i % 4096 == 0)
    {
      mode = static_cast<int32_t>(random.Next() % 5);
      amplitude = random.Uniform() * (mode == 2 ? 10.0 : 1.5);
      pair.SetParameters(-60.0 * random.Uniform(), static_cast<int32_t>(random.Next() % 6),
                         0.1 + 30.0 * random.Uniform(), 1.0 + 1500.0 * random.Uniform(),
                         25.0 * random.Uniform(), 200.0 * random.Uniform(), 100.0 * random.Uniform());
    }
    if (i % 20000 == 10000)
      pair.SetSampleRate(rates[random.Next() % 7]);
    double x = 0.0;
    switch (mode)
    {
      case 0: x = amplitude * std::sin(0.07 * static_cast<double>(i)); break;
      case 1: x = amplitude * (2.0 * random.Uniform() - 1.0); break;
      case 2: x = (i / 37) % 2 == 0 ? amplitude : -amplitude; break;
      case 3: x = 0.0; break;
      default: x = Triangle44(i) * amplitude; break;
    }
    if (random.Next() % 997 == 0)
      x = specials[random.Next() % 7];
    const uint64_t before = pair.mLiteral.mSolveCount;
    const std::string difference = pair.Process(x);
    ASSERT_EQ(difference, "") << "seed " << seed << ", sample " << i << ", input " << x;
    if (pair.mLiteral.mSolveCount - before == 10)
      ++cutLoops;
  }
}
}  // namespace

TEST(StructuredStep, PinnedSignalAgreesBitForBit)
{
  ChannelPair pair;
  pair.SetParameters(-20.0, 3, 1.0, 100.0, 6.0, 80.0, 75.0);
  for (int64_t i = 0; i < 1000; ++i)
    ASSERT_EQ(pair.Process(Triangle44(i)), "") << "sample " << i << " at 44.1 kHz";
  pair.SetSampleRate(96000.0);
  for (int64_t i = 1000; i < 1300; ++i)
    ASSERT_EQ(pair.Process(Triangle44(i)), "") << "sample " << i << " at 96 kHz";
}

TEST(StructuredStep, RandomisedSignalsAgreeBitForBit)
{
  uint64_t cutLoops = 0;
  for (const uint64_t seed : {0x9e3779b97f4a7c15ull, 0x243f6a8885a308d3ull, 0x13198a2e03707344ull})
    RunRandomised(seed, 120000, cutLoops);
  EXPECT_GT(cutLoops, 5u) << "too few Newton loops reached the limit of 10 solves";
}

#if defined(MORVANE_HAS_MXCSR)
TEST(StructuredStep, RandomisedSignalsAgreeWithDenormalsFlushed)
{
  const unsigned int saved = _mm_getcsr();
  _mm_setcsr(saved | 0x8040u);  // flush to zero, denormals are zero
  uint64_t cutLoops = 0;
  RunRandomised(0xa4093822299f31d0ull, 120000, cutLoops);
  _mm_setcsr(saved);
}
#endif

// Random netlists of resistors, capacitors, diodes and sources on up to 20
// nodes, with values that make pivot orders change from step to step and
// a few that are zero, negative, huge, tiny or signed zeros: recorded plans,
// switches between them and the dense fallback all meet here.
TEST(StructuredStep, RandomNetlistsAgreeBitForBit)
{
  Random random{0x452821e638d01377ull};
  const double oddValues[] = {0.0, -0.0, -100.0, 1e300, 1e-300, 5e-324,
                              std::numeric_limits<double>::infinity()};
  int plansSeen = 0;
  for (int netlist = 0; netlist < 300; ++netlist)
  {
    CircuitSolver solvers[2];
    solvers[0].mStepMethod = Method::kLiteral;
    const int32_t nodes = 2 + static_cast<int32_t>(random.Next() % 19);
    const int32_t elements =
        nodes + static_cast<int32_t>(random.Next() % static_cast<uint64_t>(2 * nodes));
    const uint64_t seed = random.Next();
    for (CircuitSolver& s : solvers)
    {
      Random build{seed};
      s.mNodeCount = nodes;
      s.AddVoltageSource(1, 0.0);
      s.mElements.back().mDrivenByInput = true;
      for (int32_t e = 0; e < elements; ++e)
      {
        const int32_t a = static_cast<int32_t>(build.Next() % static_cast<uint64_t>(nodes + 1));
        const int32_t b = static_cast<int32_t>(build.Next() % static_cast<uint64_t>(nodes + 1));
        double value = std::pow(10.0, 6.0 * build.Uniform() - 3.0);
        if (build.Next() % 25 == 0)
          value = oddValues[build.Next() % 7];
        switch (build.Next() % 5)
        {
          case 0:
          case 1: s.AddResistor(a, b, value); break;
          case 2: s.AddCapacitor(a, b, value * 1e-6); break;
          case 3: s.AddDiode(a, b, 1e-12 * value, 1.0 + build.Uniform()); break;
          default: s.AddVoltageSource(a, 2.0 * build.Uniform() - 1.0); break;
        }
      }
      s.Finalize();
    }
    Random signal{seed ^ 0x5555u};
    for (int step = 0; step < 200; ++step)
    {
      double x = 3.0 * std::sin(0.3 * step) * signal.Uniform();
      if (signal.Next() % 50 == 0)
        x = oddValues[signal.Next() % 7];
      if (step == 100)
        for (CircuitSolver& s : solvers)
        {
          s.mTimeStep = 1.0 / 96000.0;
          s.mCompanionRate = 96000.0;
          s.mMatrixDirty = true;
        }
      const double a = solvers[0].Step(x, 2);
      const double b = solvers[1].Step(x, 2);
      ASSERT_TRUE(SameBits(a, b)) << "netlist " << netlist << ", step " << step;
      ASSERT_EQ(CompareSolvers(solvers[0], solvers[1]), "")
          << "netlist " << netlist << ", step " << step;
    }
    plansSeen += solvers[1].mStepMethod == Method::kStructured ? 1 : 0;
  }
  EXPECT_EQ(plansSeen, 300);
}

// The channel's netlist with element values drawn from `random` (now and
// then huge, subnormal, infinite, negative or zero), finalized.
void LoadChannelWithOtherValues(const CompressorChannel& reference, Random& random,
                                CircuitSolver& solver)
{
  const double oddScales[] = {1e305, 1e-310, std::numeric_limits<double>::infinity(), -1e3, 0.0};
  solver.mNodeCount = reference.mNodeCount;
  solver.mElements = reference.mElements;
  solver.mVoltageSourceCount = reference.mVoltageSourceCount;
  for (CircuitElement& element : solver.mElements)
  {
    const double value = random.Next() % 12 == 0 ? oddScales[random.Next() % 5]
                                                 : std::pow(10.0, 8.0 * random.Uniform() - 4.0);
    if (element.mKind == kResistor)
      element.mValue = 1000.0 * value;
    else if (element.mKind == kCapacitor)
      element.mValue = 1e-6 * value;
    else if (element.mKind == kVoltageSource && !element.mDrivenByInput)
      element.mValue = std::log10(value) * 4.0;
    else if (element.mKind == kDiode)
      element.mIs = 1e-9 * value;
  }
  solver.Finalize();
}

// The compressor's netlist with other element values: its pattern is the
// written-out plans', but the pivots part from them at later columns, where
// the recorded plans or the dense elimination take over mid-solve. Some
// values make subnormal, zero or infinite conductances, which the plans'
// left-out updates must treat as the dense elimination does, also with
// denormals flushed: one structured solver at a time, and two in lockstep
// with other values in each lane (so that an entry or a factor can be zero
// or not finite in one lane only, or one lane's solve fail).
TEST(StructuredStep, ChannelNetlistWithOtherValuesAgrees)
{
  const CompressorChannel reference;
  Random random{0xbe5466cf34e90c6cull};
  Random otherRandom{0x6a09e667f3bcc909ull};
#if defined(MORVANE_HAS_MXCSR)
  const unsigned int savedCsr = _mm_getcsr();
#endif
  for (int variant = 0; variant < 400; ++variant)
  {
#if defined(MORVANE_HAS_MXCSR)
    _mm_setcsr(variant % 2 == 0 ? savedCsr : savedCsr | 0x8040u);
#endif
    // 0: literal, 1: structured, of the same values; 2, 3: the lockstep
    // lanes, 2 with those values, 3 with others; 4: literal of the others.
    CircuitSolver solvers[5];
    solvers[0].mStepMethod = Method::kLiteral;
    solvers[4].mStepMethod = Method::kLiteral;
    for (const int32_t s : {0, 1, 2})
    {
      Random values = random;
      LoadChannelWithOtherValues(reference, values, solvers[s]);
      if (s == 2)
        random = values;
    }
    for (const int32_t s : {3, 4})
    {
      Random values = otherRandom;
      LoadChannelWithOtherValues(reference, values, solvers[s]);
      if (s == 4)
        otherRandom = values;
    }
    for (int step = 0; step < 300; ++step)
    {
      const double x = 2.0 * std::sin(0.05 * step * (1.0 + variant % 7));
      const double y = -0.5 * x;
      const double a = solvers[0].Step(x, 6);
      const double b = solvers[1].Step(x, 6);
      ASSERT_TRUE(SameBits(a, b)) << "variant " << variant << ", step " << step;
      ASSERT_EQ(CompareSolvers(solvers[0], solvers[1]), "")
          << "variant " << variant << ", step " << step;
      const double c = solvers[4].Step(y, 6);
      double lanes[2];
      CircuitSolver::StepPair(solvers[2], solvers[3], x, y, 6, lanes[0], lanes[1]);
      ASSERT_TRUE(SameBits(lanes[0], a) && SameBits(lanes[1], c))
          << "lockstep, variant " << variant << ", step " << step;
      ASSERT_EQ(CompareSolvers(solvers[0], solvers[2]), "")
          << "lockstep lane 0, variant " << variant << ", step " << step;
      ASSERT_EQ(CompareSolvers(solvers[4], solvers[3]), "")
          << "lockstep lane 1, variant " << variant << ", step " << step;
    }
  }
#if defined(MORVANE_HAS_MXCSR)
  _mm_setcsr(savedCsr);
#endif
}

// Two channels stepped in lockstep against two literal channels: different
// signals and settings per side, so the lanes converge, fail and leave the
// plan at different samples; non-finite, huge and signed-zero samples on
// either side; rate changes on both (the pair steps apart while a matrix
// is rebuilt) and on one side only (different static matrices).
TEST(StructuredStep, LockstepPairAgreesBitForBit)
{
  Random random{0x3f84d5b5b5470917ull};
  CompressorChannel literal[2];
  CompressorChannel lockstep[2];
  for (CompressorChannel& c : literal)
    c.mStepMethod = Method::kLiteral;
  const double specials[] = {std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::max(), -1e305, -0.0};
  const double rates[] = {44100.0, 48000.0, 96000.0, 192000.0};
  double amplitude[2] = {0.5, 0.5};
  int32_t mode[2] = {0, 0};
  for (int64_t i = 0; i < 200000; ++i)
  {
    for (int32_t side = 0; side < 2; ++side)
    {
      if (i % 3000 == 1500 * side)
      {
        mode[side] = static_cast<int32_t>(random.Next() % 4);
        amplitude[side] = random.Uniform() * (mode[side] == 2 ? 8.0 : 1.5);
        const double threshold = -60.0 * random.Uniform();
        const int32_t ratio = static_cast<int32_t>(random.Next() % 5);
        const double release = 1.0 + 1000.0 * random.Uniform();
        const double filter = 200.0 * random.Uniform();
        literal[side].SetParameters(threshold, ratio, 1.0, release, 6.0, filter, 80.0);
        lockstep[side].SetParameters(threshold, ratio, 1.0, release, 6.0, filter, 80.0);
      }
      if (i % 40000 == 20000 + 7000 * side)
      {
        const double rate = rates[random.Next() % 4];
        literal[side].SetSampleRate(rate);
        lockstep[side].SetSampleRate(rate);
      }
    }
    double in[2];
    for (int32_t side = 0; side < 2; ++side)
    {
      const double t = static_cast<double>(i);
      switch (mode[side])
      {
        case 0: in[side] = amplitude[side] * std::sin(0.05 * t * (1.0 + side)); break;
        case 1: in[side] = amplitude[side] * (2.0 * random.Uniform() - 1.0); break;
        case 2: in[side] = (i / 41) % 2 == 0 ? amplitude[side] : -amplitude[side]; break;
        default: in[side] = 0.0; break;
      }
      if (random.Next() % 1500 == 0)
        in[side] = specials[random.Next() % 5];
    }
    double out[2];
    CompressorChannel::ProcessSamplePair(lockstep[0], lockstep[1], in[0], in[1], out[0], out[1]);
    for (int32_t side = 0; side < 2; ++side)
    {
      const double expected = literal[side].ProcessSample(in[side]);
      ASSERT_TRUE(SameBits(out[side], expected)) << "side " << side << ", sample " << i;
      ASSERT_EQ(CompareChannels(literal[side], lockstep[side]), "") << "side " << side << ", sample " << i;
    }
  }
}
