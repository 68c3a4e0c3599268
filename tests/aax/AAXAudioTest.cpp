// Audio through Morvane.aaxplugin, loaded by the test host, against the same
// plug-in code rendered on the format-free base.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "EffectHost.h"
#include "LoadedAAXModule.h"
#include "PlainReference.h"
#include "TestSignal.h"

namespace {

// The signal, the host and the reference share this rate, so a difference in the output cannot
// stem from differing rates.
constexpr float kSampleRate = 48000.0f;

// Names one parameter twice: id is for the host side, index for the reference. In the settings
// below the id is the index plus 1.
struct ParamSetting
{
  const char* id;
  int index;
  double normalized;
};

class Audio : public LoadedAAXModule
{
protected:
  void SetUp() override
  {
    LoadedAAXModule::SetUp();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on an
    // unregistered module.
    ASSERT_EQ(Register(), AAX_SUCCESS);
  }

  // Renders the signal through the module and through the reference in
  // blocks of the given sizes (cycled), with the given settings, and returns
  // the number of samples that differ in their bits.
  size_t RenderAndCompare(uint32_t stemFormat, const std::vector<ParamSetting>& settings,
                          const std::vector<int>& blockSizes, int frames, bool inPlace)
  {
    EffectHost effect(Effect(), stemFormat, kSampleRate);
    // EXPECT instead of ASSERT, because the ASSERT macros need a function that returns void.
    EXPECT_TRUE(effect.Valid());
    EXPECT_EQ(effect.Initialize(), AAX_SUCCESS);
    PlainReference reference(kSampleRate);
    for (const ParamSetting& s : settings)
    {
      EXPECT_EQ(effect.SetParameter(s.id, s.normalized), AAX_SUCCESS) << s.id;
      reference.SetNormalized(s.index, s.normalized);
    }
    const int channels = effect.Channels();
    const auto input = TestSignal(channels, frames, kSampleRate);
    // The outputs start as the input because in-place rendering reads its input from the output
    // buffer.
    auto aaxOut = input;
    auto refOut = input;
    // The reference reads this separate copy even when the module runs in place, so it shows what
    // in-place processing has to match.
    std::vector<std::vector<float>> refIn = input;
    size_t differing = 0;
    int done = 0;
    for (size_t b = 0; done < frames; ++b)
    {
      // The sizes repeat and the last block is cut to fit. For 9600 frames and the stereo test's
      // sizes, four rounds cover 8036 frames, three more blocks reach 8712, and the 1000-frame
      // block shrinks to 888. The list must hold positive sizes, or the loop would not advance.
      const int n = std::min(blockSizes[b % blockSizes.size()], frames - done);
      // These arrays hold two channels, so the stem format may have at most two.
      std::vector<float> aaxInCopy[2];
      float* aaxIns[2] = {};
      float* aaxOuts[2] = {};
      float* refIns[2] = {};
      float* refOuts[2] = {};
      for (int c = 0; c < channels; ++c)
      {
        const size_t ch = static_cast<size_t>(c);
        aaxInCopy[ch].assign(input[ch].begin() + done, input[ch].begin() + done + n);
        aaxOuts[ch] = aaxOut[ch].data() + done;
        // In place, input and output are the same pointer; otherwise the module reads a copy made
        // for this block.
        aaxIns[ch] = inPlace ? aaxOuts[ch] : aaxInCopy[ch].data();
        refIns[ch] = refIn[ch].data() + done;
        refOuts[ch] = refOut[ch].data() + done;
      }
      effect.Process(aaxIns, aaxOuts, n);
      reference.Process(refIns, refOuts, channels, n);
      done += n;
    }
    for (int c = 0; c < channels; ++c)
      for (int i = 0; i < frames; ++i)
      {
        const size_t ch = static_cast<size_t>(c);
        const size_t k = static_cast<size_t>(i);
        // Comparing bytes is stricter than ==: 0.0 and -0.0 count as different, while identical
        // NaN patterns count as equal.
        if (std::memcmp(&aaxOut[ch][k], &refOut[ch][k], sizeof(float)) != 0)
          ++differing;
      }
    // The compressor must have done something, or the comparison proves little.
    double change = 0.0;
    // Looks at the first channel alone and measures against the untouched input, not the buffers
    // that were processed.
    for (int i = 0; i < frames; ++i)
      change = std::fmax(change, std::fabs(static_cast<double>(aaxOut[0][static_cast<size_t>(i)]) -
                                           static_cast<double>(input[0][static_cast<size_t>(i)])));
    mLargestChange = change;
    return differing;
  }

  // Second result of RenderAndCompare, overwritten by each call; tests read it after the call.
  double mLargestChange = 0.0;
};

const std::vector<ParamSetting> kSettings = {
  {"1", 0, 0.0},   // attack 0.1 ms
  {"2", 1, 0.8},   // release step 4 (program dependent)
  {"3", 2, 0.6},   // threshold -25.6 dB
  {"4", 3, 0.2},   // gain 5 dB
  {"5", 4, 0.9},   // mix 90 %
  {"6", 5, 0.3},   // filter 67 Hz
  {"7", 6, 0.75},  // ratio step 3 (4:1)
};

TEST_F(Audio, StereoEqualsReferenceBitForBit)
{
  // Uneven block sizes put the block boundaries at irregular places, so state lost between blocks
  // would show up as differing samples.
  const size_t differing = RenderAndCompare(AAX_eStemFormat_Stereo, kSettings, {64, 512, 100, 1000, 333}, 9600, false);
  EXPECT_EQ(differing, 0u) << "stereo samples differing from the reference rendering";
  EXPECT_GT(mLargestChange, 0.05) << "the settings compress audibly";
}

TEST_F(Audio, DefaultsAfterInitialisationEqualReferenceDefaults)
{
  const size_t differing = RenderAndCompare(AAX_eStemFormat_Stereo, {}, {256}, 4800, false);
  EXPECT_EQ(differing, 0u) << "without host values the copies hold the defaults";
}

TEST_F(Audio, MonoEqualsReferenceLeftChannelInPlace)
{
  // The reference gets the effect's own channel count, so here both sides render one channel.
  const size_t differing = RenderAndCompare(AAX_eStemFormat_Mono, kSettings, {128, 480}, 4800, true);
  EXPECT_EQ(differing, 0u) << "mono samples differing from the reference's left channel";
  EXPECT_GT(mLargestChange, 0.05);
}

TEST_F(Audio, BlockLongerThanTheBuffersIsProcessedInSlices)
{
  // The first block splits into 8192 and 1808 frames; the 16-frame block then checks that
  // processing continues correctly after the slices.
  const size_t differing = RenderAndCompare(AAX_eStemFormat_Stereo, kSettings, {10000, 16}, 10016, false);
  EXPECT_EQ(differing, 0u) << "a 10000-frame block sliced at 8192 frames";
}

TEST_F(Audio, MasterBypassCopiesInputToOutput)
{
  EffectHost effect(Effect(), AAX_eStemFormat_Stereo, kSampleRate);
  ASSERT_EQ(effect.Initialize(), AAX_SUCCESS);
  // A threshold of -51.2 dB would change the signal clearly, so equality below shows that the
  // bypass took effect.
  ASSERT_EQ(effect.SetParameter("3", 0.2), AAX_SUCCESS);
  ASSERT_EQ(effect.SetParameter("MasterBypassID", 1.0), AAX_SUCCESS);
  const auto input = TestSignal(2, 512, kSampleRate);
  std::vector<float> left(512), right(512);
  const float* ins[2] = {input[0].data(), input[1].data()};
  float* outs[2] = {left.data(), right.data()};
  effect.Process(ins, outs, 512);
  EXPECT_EQ(left, input[0]) << "host bypass passes the left input unchanged";
  EXPECT_EQ(right, input[1]) << "host bypass passes the right input unchanged";
  // Two separate switches: the host's bypass is on, while parameter 9 keeps its default.
  EXPECT_DOUBLE_EQ(effect.Parameter("9"), 1.0) << "the product's own kBypass is untouched";
}

TEST_F(Audio, ZeroFrameBlockWritesNothing)
{
  EffectHost effect(Effect(), AAX_eStemFormat_Stereo, kSampleRate);
  ASSERT_EQ(effect.Initialize(), AAX_SUCCESS);
  // The sentinels reveal a write, and the null inputs would make a read fault.
  float sentinel[2] = {0.25f, 0.5f};
  float* outs[2] = {&sentinel[0], &sentinel[1]};
  const float* ins[2] = {nullptr, nullptr};
  effect.Process(ins, outs, 0);
  EXPECT_EQ(sentinel[0], 0.25f);
  EXPECT_EQ(sentinel[1], 0.5f);
}

} // namespace
