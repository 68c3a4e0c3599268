/*
 * Checks how ProcessBuffers carries a host's audio to the ProcessAudioBlock hook and back, for
 * double and float buffers. TestPlugin's hook writes 2 * input + channel and records its calls, so
 * the samples show which input reached which output, and mBlocks and mFrames show how the block
 * was cut. The cases cover long and empty blocks, missing channels, bypass and the processor's
 * floating-point mode, and end with the sample rate and block size setters.
 */
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "TestPlugin.h"

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

namespace {

// Two input and two output channels with the pointer arrays that ProcessBuffers takes. Outputs
// start at -9.0, a value the hook does not produce from these inputs, so an unwritten sample
// stands out. The pointers refer to this object's own vectors, so a copy would still point at the
// original's samples.
struct Buffers
{
  explicit Buffers(int n)
    : in{std::vector<double>(static_cast<size_t>(n)), std::vector<double>(static_cast<size_t>(n))}
    , out{std::vector<double>(static_cast<size_t>(n), -9.0), std::vector<double>(static_cast<size_t>(n), -9.0)}
  {
    for (int i = 0; i < n; ++i)
    {
      in[0][static_cast<size_t>(i)] = 0.001 * i;
      in[1][static_cast<size_t>(i)] = -0.002 * i;
    }
    inPtr[0] = in[0].data();
    inPtr[1] = in[1].data();
    outPtr[0] = out[0].data();
    outPtr[1] = out[1].data();
  }
  std::vector<double> in[2];
  std::vector<double> out[2];
  double* inPtr[2];
  double* outPtr[2];
};

} // namespace

TEST(ProcessBuffers, DoubleStereoIsProcessedInPlaceOfTheCallersBuffers)
{
  TestPlugin plugin;
  Buffers b(100);
  plugin.ProcessBuffers(b.inPtr, 2, b.outPtr, 2, 100);
  ASSERT_EQ(plugin.mBlocks, 1);
  for (size_t i = 0; i < 100; ++i)
  {
    EXPECT_EQ(b.out[0][i], 2.0 * b.in[0][i]);
    EXPECT_EQ(b.out[1][i], 2.0 * b.in[1][i] + 1.0);
  }
}

TEST(ProcessBuffers, LongBlocksAreSlicedAtTheBufferCapacity)
{
  TestPlugin plugin;
  plugin.SetBlockSize(64);
  const int capacity = plugin.BufferCapacity();
  ASSERT_GE(capacity, 64);
  // Two full slices and a rest: with a capacity of 64 this is 135 frames, cut into 64, 64 and 7.
  // The capacity is asked for because it may exceed the block size that was set.
  const int total = 2 * capacity + 7;
  Buffers b(total);
  plugin.ProcessBuffers(b.inPtr, 2, b.outPtr, 2, total);
  ASSERT_EQ(plugin.mBlocks, 3);
  EXPECT_EQ(plugin.mFrames[0], capacity);
  EXPECT_EQ(plugin.mFrames[1], capacity);
  EXPECT_EQ(plugin.mFrames[2], 7);
  for (size_t i = 0; i < static_cast<size_t>(total); ++i)
    ASSERT_EQ(b.out[1][i], 2.0 * b.in[1][i] + 1.0) << "slice offsets must follow the caller's buffer, frame " << i;
}

TEST(ProcessBuffers, FloatBuffersAreConvertedToDoublesAndBack)
{
  TestPlugin plugin;
  std::vector<float> inL(50), inR(50), outL(50, -9.f), outR(50, -9.f);
  for (size_t i = 0; i < 50; ++i)
  {
    // Multiples of 1/4 and 1/8 of this size are exact in float and in double, so the results can
    // be compared with EXPECT_EQ.
    inL[i] = 0.25f * static_cast<float>(i);
    inR[i] = -0.125f * static_cast<float>(i);
  }
  float* in[2] = {inL.data(), inR.data()};
  float* out[2] = {outL.data(), outR.data()};
  plugin.ProcessBuffers(in, 2, out, 2, 50);
  for (size_t i = 0; i < 50; ++i)
  {
    EXPECT_EQ(outL[i], 2.0f * inL[i]);
    EXPECT_EQ(outR[i], 2.0f * inR[i] + 1.0f);
  }
  // In place: the same float buffer as input and output.
  float* same[2] = {inL.data(), inR.data()};
  // Kept beforehand because the call overwrites its own input: 2.5 becomes 5.0.
  const float before = inL[10];
  plugin.ProcessBuffers(same, 2, same, 2, 50);
  EXPECT_EQ(inL[10], 2.0f * before);
}

// Hosts often run their audio thread with flush-to-zero and
// denormals-are-zero set; the conversions must keep every float either way.
TEST(ProcessBuffers, FloatConversionsKeepSubnormalsAndSaturateAtTheFloatRange)
{
  const float tiny = std::numeric_limits<float>::denorm_min(); // 1.4e-45
  const float largest = std::numeric_limits<float>::max();
  const float inf = std::numeric_limits<float>::infinity();
  // The expected output is the doubled input, except where that exceeds the float range: twice the
  // largest float fits a double, but must come back as the largest float, not as infinity.
  struct Case { const char* what; float in; float out; }; // left output is 2 x input
  const Case cases[] = {
    {"smallest subnormal", tiny, 2.0f * tiny},
    {"negative subnormal", -3.0f * tiny, -6.0f * tiny},
    {"largest subnormal", 0.5f * std::numeric_limits<float>::min(), std::numeric_limits<float>::min()},
    {"twice the largest float saturates", largest, largest},
    {"negative side saturates", -largest, -largest},
    {"an infinity saturates", inf, largest},
  };
#if defined(__SSE2__)
  // The mask 0x8040 covers the flush-to-zero and denormals-are-zero bits, so the cases run once
  // with both off and once with both on.
  const unsigned int callerModes[] = {_mm_getcsr() & ~0x8040u, _mm_getcsr() | 0x8040u};
#else
  const unsigned int callerModes[] = {0u};
#endif
  for (const unsigned int mode : callerModes)
  {
#if defined(__SSE2__)
    const unsigned int saved = _mm_getcsr();
    _mm_setcsr(mode);
#endif
    TestPlugin plugin;
    for (const Case& c : cases)
    {
      float inL[1] = {c.in}, inR[1] = {0.0f}, outL[1] = {-9.f}, outR[1] = {-9.f};
      float* in[2] = {inL, inR};
      float* out[2] = {outL, outR};
      plugin.ProcessBuffers(in, 2, out, 2, 1);
      // The bytes are compared because, with denormals-are-zero on, a floating-point comparison
      // would take a lost subnormal for equal to the expected one.
      EXPECT_EQ(std::memcmp(&outL[0], &c.out, sizeof(float)), 0)
        << c.what << ": got " << outL[0] << ", caller mode " << std::hex << mode;
    }
#if defined(__SSE2__)
    _mm_setcsr(saved);
#endif
  }
}

TEST(ProcessBuffers, MissingChannelsReadZerosAndWriteScratch)
{
  TestPlugin plugin;
  Buffers b(32);
  // Mono: one input, one output; the second output must not be touched.
  plugin.ProcessBuffers(b.inPtr, 1, b.outPtr, 1, 32);
  for (size_t i = 0; i < 32; ++i)
  {
    // The hook still writes two channels; the second goes to scratch memory instead of the
    // caller's buffer.
    EXPECT_EQ(b.out[0][i], 2.0 * b.in[0][i]);
    EXPECT_EQ(b.out[1][i], -9.0) << "an output beyond nOut must stay untouched";
  }
  // A null channel pointer counts as unconnected; its input reads zeros.
  double* holes[2] = {nullptr, b.in[1].data()};
  plugin.ProcessBuffers(holes, 2, b.outPtr, 2, 32);
  // The mono call above left 0.01 in this sample, so a zero proves that it was written again from
  // a silent input.
  EXPECT_EQ(b.out[0][5], 0.0) << "an unconnected input must read zeros";
  // Null arrays with frames: processed against the framework's own buffers.
  plugin.ProcessBuffers<double>(nullptr, 0, nullptr, 0, 32);
  // A second call sees zeros again even though scratch was written before.
  double* noInputs[2] = {nullptr, nullptr};
  plugin.ProcessBuffers(noInputs, 2, b.outPtr, 2, 32);
  EXPECT_EQ(b.out[0][31], 0.0);
  // 2 * 0 + 1: the right channel's offset alone, so its input read as zero.
  EXPECT_EQ(b.out[1][31], 1.0);
}

TEST(ProcessBuffers, EmptyBlocksStillReachTheProcessingHook)
{
  TestPlugin plugin;
  plugin.ProcessBuffers<double>(nullptr, 0, nullptr, 0, 0);
  // A negative frame count reaches the hook as 0, and the null arrays are not read even though two
  // channels are announced.
  plugin.ProcessBuffers<float>(nullptr, 2, nullptr, 2, -5);
  ASSERT_EQ(plugin.mBlocks, 2);
  EXPECT_EQ(plugin.mFrames[0], 0);
  EXPECT_EQ(plugin.mFrames[1], 0);
}

TEST(ProcessBuffers, HostBypassCopiesInputWithoutProcessing)
{
  TestPlugin plugin;
  plugin.SetBypassed(true);
  Buffers b(40);
  plugin.ProcessBuffers(b.inPtr, 2, b.outPtr, 2, 40);
  EXPECT_EQ(plugin.mBlocks, 0) << "bypass must not call the processing hook";
  EXPECT_EQ(b.out[0], b.in[0]);
  EXPECT_EQ(b.out[1], b.in[1]);
  // Missing input: silence on the connected output.
  double* oneIn[1] = {b.in[0].data()};
  // The copy above left -0.04 in frame 20 of the second output, so the zero expected next must
  // come from this call.
  plugin.ProcessBuffers(oneIn, 1, b.outPtr, 2, 40);
  EXPECT_EQ(b.out[1][20], 0.0);
  std::vector<float> f(8, 0.5f), g(8, -1.f);
  float* fin[2] = {f.data(), f.data()};
  float* fout[2] = {g.data(), nullptr};
  // Bypass also has to skip an output channel whose pointer is null.
  plugin.ProcessBuffers(fin, 2, fout, 2, 8);
  EXPECT_EQ(g[7], 0.5f);
  EXPECT_EQ(plugin.mBlocks, 0);
}

#if defined(__SSE2__)
TEST(ProcessBuffers, DenormalsFlushedDuringTheCallAndModeRestoredAfter)
{
  TestPlugin plugin;
  // Both bits are cleared first, so the caller's mode differs from the one the hook must see and a
  // missing restore would show.
  const unsigned int callerMode = _mm_getcsr() & ~0x8040u;
  _mm_setcsr(callerMode);
  Buffers b(4);
  plugin.ProcessBuffers(b.inPtr, 2, b.outPtr, 2, 4);
  EXPECT_TRUE(plugin.mFlushed) << "flush-to-zero and denormals-are-zero must be on inside the hook";
  EXPECT_EQ(_mm_getcsr(), callerMode) << "the caller's floating-point mode must be restored";
}
#endif

TEST(IPlugProcessor, SampleRateAndBlockSizeIgnoreInvalidValues)
{
  TestPlugin plugin;
  EXPECT_EQ(plugin.GetSampleRate(), 44100.0);
  plugin.SetSampleRate(96000.0);
  // The invalid values follow a valid one that is not the default, which separates ignoring them
  // from falling back to 44100.
  plugin.SetSampleRate(0.0);
  plugin.SetSampleRate(std::nan(""));
  EXPECT_EQ(plugin.GetSampleRate(), 96000.0);
  plugin.SetBlockSize(4096);
  plugin.SetBlockSize(-1);
  EXPECT_EQ(plugin.GetBlockSize(), 4096);
  EXPECT_GE(plugin.BufferCapacity(), 4096);
  // The channel string "1-1 2-2" gives one configuration for each of its two entries.
  ASSERT_EQ(plugin.IOConfigs().size(), 2u);
}
