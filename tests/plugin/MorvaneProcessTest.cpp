/*
 * Checks the audio path sample by sample: compression against standalone channels, the disengaged
 * path, the time constants, the meter and its hand-off to an editor. Test signals go through
 * StereoBlock into the plug-in, and the results are compared with a reference computed alongside
 * or with hand-derived values. Most comparisons are exact, so the reference has to do the same
 * arithmetic in the same order. Channel and meter state lives on between blocks, so the order of
 * blocks within a test matters.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

#include "MorvaneTestSupport.h"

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

// Set changes only the parameter object; OnParamChange makes the plug-in take the value over, so
// both calls are needed in this order.
void SetParam(Morvane& plugin, int index, double value)
{
  plugin.GetParam(index)->Set(value);
  plugin.OnParamChange(index, iplug::kHost);
}

// Expected attack times, kept apart from the plug-in's own table. step must be 0 to 3.
double AttackMs(int step)
{
  const double table[] = {0.1, 1.0, 10.0, 30.0};
  return table[step];
}

// Steps 0 to 3 are fixed times. Steps 4 and 5 depend on the current sample pair and must return
// before the lookup, since the table has only four entries. With 0.25 on both sides the sum is
// 0.5, giving 30 ms and 40 ms; a sum of 0 gives infinity.
double ReleaseMs(int step, double left, double right)
{
  const double table[] = {100.0, 400.0, 800.0, 1500.0};
  if (step == 4)
    return 15.0 / std::fabs(left + right);
  if (step == 5)
    return 20.0 / std::fabs(left + right);
  return table[step];
}

} // namespace

TEST(MorvaneProcess, StereoBlockEqualsTwoStandaloneChannels)
{
  struct Settings { int attack, release; double threshold, gain, mix, filter; int ratio; };
  const Settings table[] = {
    {2, 0, 0, 0, 100, 10, 2},          // defaults
    {0, 4, -30, 5, 70, 50, 4},         // fast attack, program-dependent release
    {3, 5, -18, 2.5, 100, 200, 0},
    {1, 3, -64, 25, 0, 120, 3},
  };
  for (const Settings& s : table)
  {
    auto plugin = MakeMorvane();
    plugin->SetSampleRate(48000.0);
    // Hands the new rate on to the channels; the standalone ones below are set to the same rate.
    plugin->ResetChannels();
    SetParam(*plugin, kAttack, s.attack);
    SetParam(*plugin, kRelease, s.release);
    SetParam(*plugin, kThreshold, s.threshold);
    SetParam(*plugin, kGain, s.gain);
    SetParam(*plugin, kMix, s.mix);
    SetParam(*plugin, kFilter, s.filter);
    SetParam(*plugin, kRatio, s.ratio);

    CompressorChannel left;
    CompressorChannel right;
    left.SetSampleRate(48000.0);
    right.SetSampleRate(48000.0);
    StereoBlock block(1500);
    double deepestL = 0.0;
    // Three blocks with state carried over, so an error at a block border would show as well.
    for (int b = 0; b < 3; ++b)
    {
      FillProgram(block, 1500.0 * b);
      block.Process(*plugin);
      for (size_t i = 0; i < block.inL.size(); ++i)
      {
        // Times and parameters are set again for each sample, because the program-dependent
        // release uses the sum of both input channels at that sample. This sum is also the only
        // link between the two sides.
        const double attack = AttackMs(s.attack);
        const double release = ReleaseMs(s.release, block.inL[i], block.inR[i]);
        left.SetParameters(s.threshold, s.ratio, attack, release, s.gain, s.filter, s.mix);
        right.SetParameters(s.threshold, s.ratio, attack, release, s.gain, s.filter, s.mix);
        const double expectedL = left.ProcessSample(block.inL[i]);
        const double expectedR = right.ProcessSample(block.inR[i]);
        ASSERT_EQ(block.outL[i], expectedL) << "left sample " << i << " of block " << b
                                            << " differs from a standalone channel (attack " << s.attack
                                            << ", release " << s.release << ")";
        ASSERT_EQ(block.outR[i], expectedR) << "right sample " << i << " of block " << b;
        // Gain reduction is negative in dB, so the minimum is the deepest point.
        deepestL = std::min(deepestL, left.mGainReductionDb);
      }
    }
    EXPECT_EQ(plugin->ChannelL().mGainReductionDb, left.mGainReductionDb);
    // Leaves out the defaults with threshold 0, where strong compression is not expected. The
    // other rows must show some, or the comparison would say little. This includes the row with
    // Mix 0, as the channel works out its gain reduction whatever the mix.
    if (s.threshold < -10)
    {
      EXPECT_LT(deepestL, -1.0) << "the program must have been compressed at threshold " << s.threshold;
    }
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
  // The held value must differ from the resting state, or the check for freezing below would prove
  // nothing.
  ASSERT_LT(heldL, 0.0);

  SetParam(*plugin, kBypass, 0);
  FillProgram(block, 800.0);
  // 5e-310 lies below the smallest normal double, about 2.2e-308, so arithmetic that flushes
  // denormals would turn it into 0.
  block.inL[3] = 5e-310; // a denormal passes unchanged too
  block.Process(*plugin);
  for (size_t i = 0; i < block.inL.size(); ++i)
  {
    // Compares bits and not values, so even a changed sign of zero would be found.
    ASSERT_EQ(std::memcmp(&block.outL[i], &block.inL[i], sizeof(double)), 0) << "left sample " << i;
    ASSERT_EQ(std::memcmp(&block.outR[i], &block.inR[i], sizeof(double)), 0) << "right sample " << i;
  }
  EXPECT_EQ(plugin->ChannelL().mGainReductionDb, heldL) << "a disengaged channel keeps its gain reduction";
  EXPECT_EQ(plugin->ChannelR().mEnvelope, heldEnvelope);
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

TEST(MorvaneMeter, ProcessingFollowsTheChannelsGainReduction)
{
  auto plugin = MakeMorvane();
  SetParam(*plugin, kThreshold, -40);
  // Blocks of one frame let the test read both gain reductions after each sample, which the
  // reference meter needs.
  StereoBlock block(1);
  // A new object's meter state starts at 1, so the reference has to start there too.
  double state = 1.0;
  const double c = Morvane::MeterCoefficient(44100.0);
  for (int i = 0; i < 3000; ++i)
  {
    block.inL[0] = 0.8 * std::sin(0.02 * i);
    block.inR[0] = 0.3 * std::sin(0.05 * i);
    block.Process(*plugin);
    state = Morvane::AdvanceMeter(state, plugin->ChannelL().mGainReductionDb,
                                  plugin->ChannelR().mGainReductionDb, c);
    ASSERT_EQ(plugin->MeterValue(), state) << "meter after sample " << i;
  }
  EXPECT_GT(state, 0.05);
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
