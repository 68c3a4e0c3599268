#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

#include "MorvaneTestSupport.h"
#include "TestSignals.h"

namespace {

// A test signal with level changes so the detector attacks and releases.
void FillProgram(StereoBlock& block, double phase)
{
  for (int i = 0; i < block.Frames(); ++i)
  {
    // phase is the index of the block's first sample, so consecutive blocks continue one signal
    // without a jump.
    const double t = phase + i;
    // Segments of 700 samples alternate between loud and quiet: sample 0 is loud, 700 quiet, and
    // 1500 loud again because 1500 / 700 truncates to 2.
    const double envelope = (static_cast<int>(t / 700.0) % 2 == 0) ? 0.9 : 0.05;
    block.inL[static_cast<size_t>(i)] = envelope * std::sin(0.031 * t);
    block.inR[static_cast<size_t>(i)] = envelope * 0.7 * std::sin(0.047 * t + 0.4);
  }
}

} // namespace

// Reference: the independent Python implementation of the channel's formulas
// that the engine's bit-exact test pins (tests/engine/CompressorChannelTest.cpp):
// Triangle44 with threshold -20 dB, ratio step 3, attack 1 ms, release 100 ms,
// gain +6 dB, filter 80 Hz, mix 75 %, 1000 samples at 44.1 kHz, then 300 at
// 96 kHz. Through the plug-in, attack step 1 and release step 0 must mean
// exactly 1 ms and 100 ms, the program must reach the channel of its own
// side, and the other side, silent, must stay exactly silent. Exact with the
// reference's C library (glibc), within 1e-9 elsewhere.
TEST(MorvaneProcess, EachSideMatchesTheIndependentChannelReference)
{
  for (const bool programOnLeft : {true, false})
  {
    SCOPED_TRACE(programOnLeft ? "program on the left" : "program on the right");
    auto plugin = MakeMorvane();
    SetParam(*plugin, kAttack, 1);
    SetParam(*plugin, kRelease, 0);
    SetParam(*plugin, kThreshold, -20);
    SetParam(*plugin, kRatio, 3);
    SetParam(*plugin, kGain, 6);
    SetParam(*plugin, kFilter, 80);
    SetParam(*plugin, kMix, 75);
    auto render = [&](int64_t first, int64_t count) {
      StereoBlock block(static_cast<int>(count));
      for (int64_t i = 0; i < count; ++i)
        (programOnLeft ? block.inL : block.inR)[static_cast<size_t>(i)] = Triangle44(first + i);
      block.Process(*plugin);
      for (size_t i = 0; i < block.outL.size(); ++i)
        EXPECT_EQ((programOnLeft ? block.outR : block.outL)[i], 0.0) << "the silent side, sample " << first + static_cast<int64_t>(i);
      return programOnLeft ? block.outL : block.outR;
    };
    const std::vector<double> out44 = render(0, 1000);
    const CompressorChannel& channel = programOnLeft ? plugin->ChannelL() : plugin->ChannelR();
#if defined(__GLIBC__)
    EXPECT_EQ(HashSamples(out44), 0x930ae16a4aebe6b1ull) << "44.1 kHz output digest";
    EXPECT_EQ(out44[1], -0x1.78c287204c06ap-1);
    EXPECT_EQ(out44[500], 0x1.d1d6ae2378e05p-3);
    EXPECT_EQ(channel.mGainReductionDb, -0x1.36595e63238ccp+3);
#else
    EXPECT_NEAR(out44[500], 0.22746025129082184, 1e-9);
    EXPECT_NEAR(channel.mGainReductionDb, -9.6984092651659, 1e-9);
#endif
    plugin->SetSampleRate(96000.0);
    plugin->ResetChannels();
    const std::vector<double> out96 = render(1000, 300);
#if defined(__GLIBC__)
    EXPECT_EQ(HashSamples(out96), 0x576c4136ce054bc8ull) << "output digest after the reset to 96 kHz";
#else
    EXPECT_NEAR(out96[299], 0.4716489487063917, 1e-9);
#endif
    EXPECT_NEAR(channel.mGainReductionDb, -9.758575676158758, 1e-9);
  }
}

TEST(MorvaneProcess, DisengagedOutputEqualsInputAndFreezesChannels)
{
  auto plugin = MakeMorvane();
  SetParam(*plugin, kThreshold, -40);
  StereoBlock block(800);
  FillProgram(block, 0.0);
  block.Process(*plugin);
  const double heldL = plugin->ChannelL().mGainReductionDb;
  const double heldEnvelope = plugin->ChannelR().mEnvelope;
  ASSERT_LT(heldL, 0.0);

  SetParam(*plugin, kBypass, 0);
  FillProgram(block, 800.0);
  block.inL[3] = 5e-310; // a denormal passes unchanged too
  block.Process(*plugin);
  for (size_t i = 0; i < block.inL.size(); ++i)
  {
    ASSERT_EQ(std::memcmp(&block.outL[i], &block.inL[i], sizeof(double)), 0) << "left sample " << i;
    ASSERT_EQ(std::memcmp(&block.outR[i], &block.inR[i], sizeof(double)), 0) << "right sample " << i;
  }
  EXPECT_EQ(plugin->ChannelL().mGainReductionDb, heldL) << "a disengaged channel keeps its gain reduction";
  EXPECT_EQ(plugin->ChannelR().mEnvelope, heldEnvelope);

  // 32-bit blocks too, subnormal floats included, under a host that runs its
  // audio thread with denormals flushed or not.
  const float tiny = std::numeric_limits<float>::denorm_min();
  std::vector<float> in = {tiny, -tiny, 1e-40f, -0.0f, 0.5f, std::numeric_limits<float>::min(), -1e-39f, 0.0f};
  std::vector<float> out(in.size(), -9.0f);
  float* fin[2] = {in.data(), in.data()};
  float* fout[2] = {out.data(), out.data()};
  plugin->ProcessBuffers(fin, 2, fout, 2, static_cast<int>(in.size()));
  for (size_t i = 0; i < in.size(); ++i)
    EXPECT_EQ(std::memcmp(&out[i], &in[i], sizeof(float)), 0) << "32-bit sample " << i << " (" << in[i] << ")";
}

TEST(MorvaneProcess, AttackAndReleaseStepTables)
{
  struct Case { int attack, release; double left, right; double attackMs, releaseMs; };
  const double inf = std::numeric_limits<double>::infinity();
  // The last two numbers are the expected times. For release step 4, a pair of 0.25 gives 15 / 0.5
  // = 30 and a pair of 1.0 gives 15 / 2 = 7.5; for step 5, a pair of 0.25 gives 20 / 0.5 = 40.
  // Opposite or silent samples sum to 0 and give infinity.
  const Case cases[] = {
    {0, 0, 0.1, 0.1, 0.1, 100},  {1, 1, 0.1, 0.1, 1, 400},      {2, 2, 0.1, 0.1, 10, 800},
    {3, 3, 0.1, 0.1, 30, 1500},  {2, 4, 0.25, 0.25, 10, 30},    {2, 5, 0.25, 0.25, 10, 40},
    {2, 4, 1.0, 1.0, 10, 7.5},   {2, 4, 0.5, -0.5, 10, inf},    {2, 5, 0.0, 0.0, 10, inf},
  };
  for (const Case& c : cases)
  {
    auto plugin = MakeMorvane();
    SetParam(*plugin, kAttack, c.attack);
    SetParam(*plugin, kRelease, c.release);
    // One frame is enough, because the times read below are those of the last sample processed.
    StereoBlock block(1);
    block.inL[0] = c.left;
    block.inR[0] = c.right;
    block.Process(*plugin);
    EXPECT_EQ(plugin->AttackTimeMs(), c.attackMs) << "attack step " << c.attack;
    EXPECT_EQ(plugin->ReleaseTimeMs(), c.releaseMs) << "release step " << c.release << " at " << c.left
                                                    << " + " << c.right;
    EXPECT_EQ(plugin->ChannelL().mReleaseMs, c.releaseMs) << "the release time reaches the channel";
  }
}

TEST(MorvaneProcess, InfiniteReleaseHoldsTheEnvelope)
{
  auto plugin = MakeMorvane();
  SetParam(*plugin, kAttack, 0);
  SetParam(*plugin, kRelease, 4);
  StereoBlock loud(400);
  // Both channels are equal, so the sum is 1.6 in size and the release stays finite at 15 / 1.6 =
  // 9.375 ms while the envelope builds up.
  for (size_t i = 0; i < loud.inL.size(); ++i)
    loud.inL[i] = loud.inR[i] = (i % 2 == 0) ? 0.8 : -0.8;
  loud.Process(*plugin);
  const double before = plugin->ChannelL().mEnvelope;
  ASSERT_GT(before, 0.1);
  // Exact antiphase: the sum is 0, the release time infinite, the envelope holds.
  StereoBlock antiphase(50);
  for (size_t i = 0; i < antiphase.inL.size(); ++i)
  {
    antiphase.inL[i] = 0.01;
    antiphase.inR[i] = -0.01;
  }
  antiphase.Process(*plugin);
  EXPECT_EQ(plugin->ChannelL().mEnvelope, before) << "an infinite release must hold the envelope";
  // A finite release on the same quiet input lets it fall.
  SetParam(*plugin, kRelease, 0);
  // The same input as before with only the release step changed, so the fall comes from the
  // release time.
  antiphase.Process(*plugin);
  EXPECT_LT(plugin->ChannelL().mEnvelope, before);
}

TEST(MorvaneMeter, NewObjectInSilenceFallsFromOne)
{
  auto plugin = MakeMorvane();
  // The coefficient is the factor for one sample that leaves 1 % after 0.3 s. At 44100 Hz that is
  // 13230 samples, and 0.01 to the power 1 / 13230 is about 0.999652.
  const double c = Morvane::MeterCoefficient(44100.0);
  EXPECT_NEAR(c, 0.99965198, 5e-9) << "meter coefficient at 44100 Hz";
  EXPECT_NEAR(Morvane::MeterCoefficient(48000.0), 0.99968025, 5e-9);
  StereoBlock one(1);
  one.Process(*plugin);
  EXPECT_EQ(plugin->MeterValue(), c) << "first sample of silence from state 1 gives the coefficient";
  // Together with the single sample before, this makes 13230 samples, 0.3 s at 44100 Hz.
  StereoBlock rest(13229);
  rest.Process(*plugin);
  EXPECT_NEAR(plugin->MeterValue(), 0.01, 1e-6) << "0.3 s of silence covers 99 % of the fall";
  EXPECT_EQ(plugin->GetParam(kMeter)->Value(), 0.0) << "the meter never changes kMeter";
}

TEST(MorvaneMeter, BallisticsTargetsAndFactors)
{
  const double c = Morvane::MeterCoefficient(44100.0);
  struct Case { const char* what; double state, gL, gR, expected; };
  // The target is the size of gL / 70 + gR / 70, so -35 on both sides gives 1. A rising meter aims
  // at 1.0125 times the target and a falling one at 0.9875 times; one side at -35 gives 0.5 *
  // 1.0125 = 0.50625. A state equal to the target counts as falling.
  const Case cases[] = {
    {"both at -35 dB, below: target 1 rises", 0.0, -35, -35, (0.0 - 1.0125) * c + 1.0125},
    {"one at -35 dB: target 0.5", 0.0, -35, 0, (0.0 - 0.50625) * c + 0.50625},
    {"target above the state falls", 2.0, -35, -35, (2.0 - 0.9875) * c + 0.9875},
    {"equality takes the fall factor", 1.0, -35, -35, (1.0 - 0.9875) * c + 0.9875},
  };
  for (const Case& k : cases)
    EXPECT_DOUBLE_EQ(Morvane::AdvanceMeter(k.state, k.gL, k.gR, c), k.expected) << k.what;
  // Makes sure that the target in the equality case is exactly 1 and not just close to it.
  EXPECT_EQ(std::fabs(-35.0 / 70.0 + -35.0 / 70.0), 1.0);
}

// Reference: the closed form of the ballistics for a constant target T,
// s(n) = T' + (s(0) - T') c^n with c = exp(-4.60517018599 / (0.3 fs)) and
// T' = 0.9875 T while the state lies above T (1.0125 T below it). Disengaged
// channels hold their gain reduction, so T = (|gL| + |gR|) / 70 stays fixed.
// Tolerance: 1e-12, the rounding the recurrence gathers over 4000 samples.
// Once settled, the state stays within one step, 0.0125 T (1 - c), of T.
TEST(MorvaneMeter, FollowsTheClosedFormWhileTheGainReductionIsHeld)
{
  auto plugin = MakeMorvane();
  SetParam(*plugin, kThreshold, -40);
  StereoBlock program(3000);
  FillProgram(program, 0.0);
  program.Process(*plugin);
  SetParam(*plugin, kBypass, 0);

  const double target = (std::fabs(plugin->ChannelL().mGainReductionDb) +
                         std::fabs(plugin->ChannelR().mGainReductionDb)) / 70.0;
  const double start = plugin->MeterState();
  ASSERT_GT(target, 0.1) << "the program must have set a gain reduction to hold";
  const double c = std::exp(-4.60517018599 / (0.3 * 44100.0));
  const double aim = (start > target ? 0.9875 : 1.0125) * target;
  // Samples until the state crosses the target, where the factor changes.
  const double crossing = std::log((target - aim) / (start - aim)) / std::log(c);
  ASSERT_GT(crossing, 4000.0) << "start " << start << ", target " << target;

  StereoBlock block(1);
  int done = 0;
  for (const int n : {1, 10, 100, 1000, 4000})
  {
    while (done < n)
    {
      block.Process(*plugin);
      ++done;
    }
    EXPECT_NEAR(plugin->MeterValue(), aim + (start - aim) * std::pow(c, n), 1e-12) << "meter after " << n << " samples";
  }
  StereoBlock rest(2 * 44100);
  rest.Process(*plugin);
  EXPECT_NEAR(plugin->MeterValue(), target, 0.0125 * target * (1.0 - c) + 1e-15) << "settled around the target";
}

TEST(MorvaneMeter, HandOffAfterEveryBlockWhileAnEditorIsOpen)
{
  auto plugin = MakeMorvane();
  // Lies outside the meter's values, so a hand-off that leaves it untouched would be noticed.
  double v = -1.0;
  StereoBlock empty(0);
  empty.Process(*plugin);
  EXPECT_FALSE(plugin->TakePublishedValue(kMeter, v)) << "no editor: nothing handed off";

  plugin->NoteEditorOpened(734, 312, 1.2f);
  empty.Process(*plugin);
  ASSERT_TRUE(plugin->TakePublishedValue(kMeter, v)) << "a block of 0 frames still hands off";
  // The state is 1 from the start, but the value stays 0 until a first sample has been processed.
  EXPECT_EQ(v, 0.0) << "a new object's meter value is 0";
  StereoBlock one(1);
  one.Process(*plugin);
  ASSERT_TRUE(plugin->TakePublishedValue(kMeter, v));
  EXPECT_EQ(v, plugin->MeterValue());
  EXPECT_EQ(plugin->GetParam(kMeter)->Value(), 0.0);
  plugin->NoteEditorClosed(734, 312, 1.2f);
}

TEST(MorvaneProcess, ResetChangesTheRateAndKeepsEveryState)
{
  auto plugin = MakeMorvane();
  SetParam(*plugin, kThreshold, -30);
  StereoBlock block(600);
  FillProgram(block, 0.0);
  block.Process(*plugin);
  // Taken after a compressed block, so the states have moved away from their starting values.
  const double envelope = plugin->ChannelL().mEnvelope;
  const double meter = plugin->MeterState();
  const double controlVolts = plugin->ChannelR().mControlVolts;
  plugin->SetSampleRate(96000.0);
  // The reset passes the new rate to both channels but must leave envelope, control voltage, meter
  // and parameters as they were.
  plugin->ResetChannels();
  EXPECT_EQ(plugin->ChannelL().mSampleRate, 96000.0);
  EXPECT_EQ(plugin->ChannelR().mSampleRate, 96000.0);
  EXPECT_EQ(plugin->ChannelL().mEnvelope, envelope);
  EXPECT_EQ(plugin->ChannelR().mControlVolts, controlVolts);
  EXPECT_EQ(plugin->MeterState(), meter);
  EXPECT_EQ(plugin->ThresholdDb(), -30.0);
}

// The mono float path must equal the left side of a stereo double run with a silent right channel.
// The default release is a fixed time, so the right channel has no influence on the left result.
TEST(MorvaneProcess, MonoAndFloatThroughTheProcessorEntry)
{
  auto plugin = MakeMorvane();
  auto reference = MakeMorvane();
  std::vector<float> in(256), out(256);
  std::vector<double> dIn(256), dZero(256, 0.0), dOutL(256), dOutR(256);
  for (size_t i = 0; i < in.size(); ++i)
  {
    in[i] = 0.5f * static_cast<float>(std::sin(0.05 * static_cast<double>(i)));
    // Widening a float to double is exact, so both objects receive the same input. Only the output
    // is rounded, and the comparison rounds the reference in the same way.
    dIn[i] = static_cast<double>(in[i]);
  }
  float* fin[1] = {in.data()};
  float* fout[1] = {out.data()};
  plugin->ProcessBuffers(fin, 1, fout, 1, 256);
  double* din[2] = {dIn.data(), dZero.data()};
  double* dout[2] = {dOutL.data(), dOutR.data()};
  reference->ProcessBuffers(din, 2, dout, 2, 256);
  for (size_t i = 0; i < out.size(); ++i)
    ASSERT_EQ(out[i], static_cast<float>(dOutL[i])) << "mono float output equals the double path, sample " << i;
}

// A 32-bit host gets the largest float, never an infinity, when the output
// outgrows the float range: a sample near the float maximum with 25 dB of
// make-up gain.
TEST(MorvaneProcess, ThirtyTwoBitOutputSaturatesAtTheLargestFloat)
{
  auto plugin = MakeMorvane();
  SetParam(*plugin, kGain, 25);
  const float largest = std::numeric_limits<float>::max();
  std::vector<float> inL = {0.9f * largest, 0.0f, 0.25f}, inR = {-0.9f * largest, 0.0f, 0.25f};
  std::vector<float> outL(inL.size()), outR(inR.size());
  float* in[2] = {inL.data(), inR.data()};
  float* out[2] = {outL.data(), outR.data()};
  plugin->ProcessBuffers(in, 2, out, 2, static_cast<int>(inL.size()));
  EXPECT_EQ(outL[0], largest) << "left output of a near-maximum sample";
  EXPECT_EQ(outR[0], -largest) << "right output of a near-maximum sample";
}
