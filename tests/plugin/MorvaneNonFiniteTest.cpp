// Huge finite samples through the plug-in's 64-bit processing: a sample at
// or near the largest double overflows the circuit's solve and the filter
// sums of a channel. Such samples must not leave the plug-in producing
// non-finite output or a non-finite meter, for single samples and for runs.

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "MorvaneTestSupport.h"

namespace {

// A level-changing stereo program, offset by `start` frames.
void FillProgram(StereoBlock& block, int64_t start)
{
  for (int i = 0; i < block.Frames(); ++i)
  {
    const double t = static_cast<double>(start + i);
    const double level = (static_cast<int64_t>(t / 3000.0) % 2 == 0) ? 0.7 : 0.2;
    block.inL[static_cast<size_t>(i)] = level * std::sin(0.031 * t);
    block.inR[static_cast<size_t>(i)] = level * std::sin(0.047 * t + 0.4);
  }
}

} // namespace

TEST(MorvaneNonFinite, HugeSamplesLeaveOutputAndMeterFinite)
{
  constexpr double kMax = std::numeric_limits<double>::max();
  struct Case { const char* what; double left, right; int frames; };
  const Case cases[] = {
    {"one sample of 1e305", 1e305, 1e305, 1},
    {"a run of 1e308", 1e308, -1e308, 256},
    {"one sample of the largest double", kMax, kMax, 1},
    {"a run of the largest double", kMax, kMax, 700},
    {"a run of the largest double, left only", -kMax, 0.1, 700},
  };
  constexpr int kBlock = 512;
  constexpr int kBlocksAfter = 100;  // about 1.2 s at 44.1 kHz
  for (const Case& c : cases)
  {
    auto plugin = MakeMorvane();
    SetParam(*plugin, kThreshold, -30);
    SetParam(*plugin, kGain, 25);
    SetParam(*plugin, kMix, 70);
    SetParam(*plugin, kRelease, 0);  // 100 ms
    StereoBlock block(kBlock);
    int64_t frame = 0;
    for (int b = 0; b < 20; ++b, frame += kBlock)
    {
      FillProgram(block, frame);
      block.Process(*plugin);
    }

    // The burst, starting in the middle of a block.
    FillProgram(block, frame);
    const int burstStart = kBlock / 2;
    for (int n = 0; n < c.frames; ++n)
    {
      const size_t i = static_cast<size_t>((burstStart + n) % kBlock);
      if (n > 0 && i == 0)
      {
        block.Process(*plugin);
        frame += kBlock;
        FillProgram(block, frame);
      }
      block.inL[i] = c.left;
      block.inR[i] = c.right;
    }
    block.Process(*plugin);
    frame += kBlock;
    ASSERT_TRUE(std::isfinite(plugin->MeterValue())) << c.what << ": meter right after the burst";
    double meterPeak = plugin->MeterValue();

    for (int b = 0; b < kBlocksAfter; ++b, frame += kBlock)
    {
      if (b == kBlocksAfter / 2)
      {
        // Processing off and on, as a host does: changes nothing here.
        plugin->SetSampleRate(44100.0);
        plugin->ResetChannels();
      }
      FillProgram(block, frame);
      block.Process(*plugin);
      for (int i = 0; i < kBlock; ++i)
      {
        ASSERT_TRUE(std::isfinite(block.outL[static_cast<size_t>(i)]))
          << c.what << ": left output " << i << " of block " << b << " after the burst";
        ASSERT_TRUE(std::isfinite(block.outR[static_cast<size_t>(i)]))
          << c.what << ": right output " << i << " of block " << b << " after the burst";
      }
      ASSERT_TRUE(std::isfinite(plugin->MeterValue())) << c.what << ": meter after block " << b;
      meterPeak = std::fmax(meterPeak, plugin->MeterValue());
      ASSERT_TRUE(std::isfinite(plugin->ChannelL().mGainReductionDb)) << c.what;
      ASSERT_TRUE(std::isfinite(plugin->ChannelR().mGainReductionDb)) << c.what;
    }
    // The detectors fall back from the burst's level at their release rate
    // (8.7 dB per 100 ms), and the meter, after rising towards the burst's
    // gain reduction, with them.
    EXPECT_LT(plugin->MeterValue(), meterPeak - 0.5) << c.what << ": the meter is not falling back";
  }
}
