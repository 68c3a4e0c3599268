// The same parameters and signal rendered through Morvane.aaxplugin (by the
// AAX test host) and through Morvane.vst3 (by the VST3 loader), both loaded
// from outside: the outputs must be equal bit for bit.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "EffectHost.h"
#include "LoadedAAXModule.h"
#include "PluginInstance.h"
#include "PluginModule.h"
#include "TestSignal.h"

namespace {

constexpr float kSampleRate = 48000.0f;

struct Setting
{
  int index;
  double normalized;
};

using AAXAgainstVST3 = LoadedAAXModule;

TEST_F(AAXAgainstVST3, StereoRenderingsAreEqualBitForBit)
{
  // Effect() throws while the collection is empty, so registration has to succeed before the host
  // is built.
  ASSERT_EQ(Register(), AAX_SUCCESS);
  EffectHost aax(Effect(), AAX_eStemFormat_Stereo, kSampleRate);
  ASSERT_EQ(aax.Initialize(), AAX_SUCCESS);

  morvane::host::PluginModule module;
  std::string error;
  ASSERT_TRUE(module.Open(MORVANE_VST3_BUNDLE_PATH, error)) << error;
  morvane::host::PluginInstance vst3;
  ASSERT_TRUE(vst3.Create(*module.Factory(), error)) << error;
  // 1024 is the block size announced to the VST3 side; the largest block rendered below has 1000
  // frames and stays within it.
  ASSERT_TRUE(vst3.Start(2, Steinberg::Vst::kSample32, 1024, kSampleRate, error)) << error;

  const Setting settings[] = {{0, 1.0 / 3.0}, {1, 1.0}, {2, 0.55}, {3, 0.3}, {4, 0.8}, {5, 0.1}, {6, 1.0}};
  for (const Setting& s : settings)
  {
    // The same parameter has two addresses: the AAX ID is the one-based index as text, the VST3 ID
    // the zero-based number. Index 6 becomes "7" here and 6 there.
    const std::string id = std::to_string(s.index + 1);
    ASSERT_EQ(aax.SetParameter(id.c_str(), s.normalized), AAX_SUCCESS) << id;
    ASSERT_TRUE(vst3.QueueChange(static_cast<Steinberg::Vst::ParamID>(s.index), 0, s.normalized));
  }

  constexpr int kFrames = 9600;
  const auto input = TestSignal(2, kFrames, kSampleRate);
  std::vector<std::vector<float>> aaxOut(2, std::vector<float>(kFrames));
  std::vector<std::vector<float>> vstOut(2, std::vector<float>(kFrames));
  // Uneven sizes expose state that depends on block boundaries. One cycle is 2009 frames, so after
  // four cycles and 676 more frames, 888 remain and the fifth size, 1000, is cut to that.
  const int blocks[] = {64, 512, 100, 1000, 333};
  int done = 0;
  for (size_t b = 0; done < kFrames; ++b)
  {
    const int n = std::min(blocks[b % 5], kFrames - done);
    std::vector<float> inL(input[0].begin() + done, input[0].begin() + done + n);
    std::vector<float> inR(input[1].begin() + done, input[1].begin() + done + n);
    // The VST3 side takes non-const input pointers, so it gets its own copies and cannot alter
    // what the AAX side reads.
    std::vector<float> inL2 = inL, inR2 = inR;
    const float* aaxIn[2] = {inL.data(), inR.data()};
    float* aaxOuts[2] = {aaxOut[0].data() + done, aaxOut[1].data() + done};
    aax.Process(aaxIn, aaxOuts, n);
    float* vstIn[2] = {inL2.data(), inR2.data()};
    float* vstOuts[2] = {vstOut[0].data() + done, vstOut[1].data() + done};
    ASSERT_EQ(vst3.Process32(vstIn, vstOuts, n), Steinberg::kResultOk);
    done += n;
  }
  vst3.Stop();
  vst3.Destroy();

  size_t differing = 0;
  double largestChange = 0.0;
  for (size_t c = 0; c < 2; ++c)
    for (size_t i = 0; i < kFrames; ++i)
    {
      // Comparing bytes is stricter than ==: 0.0 and -0.0 count as different, while identical NaN
      // patterns count as equal.
      differing += std::memcmp(&aaxOut[c][i], &vstOut[c][i], sizeof(float)) != 0;
      // Guards against an empty success, since two modules that both passed the input through
      // would also match.
      largestChange = std::max(largestChange, std::abs(static_cast<double>(aaxOut[c][i]) - input[c][i]));
    }
  EXPECT_EQ(differing, 0u) << "samples where the AAX and VST3 modules differ";
  EXPECT_GT(largestChange, 0.05) << "the settings compress audibly";
}

} // namespace
