#pragma once
// A small plug-in on the plain base for framework tests: three parameters
// (an integer 0..4, a double -10..10 and an untyped one), a record of
// OnParamChange deliveries and of processed blocks.

#include <vector>

#include "IPlugPlain.h"

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

class TestPlugin final : public iplug::IPlugPlain
{
public:
  static iplug::Config MakeConfig()
  {
    iplug::Config config;
    config.nParams = 3;
    config.nPresets = 1;
    config.channelIOStr = "1-1 2-2";
    config.pluginName = "Test";
    return config;
  }

  TestPlugin()
    : IPlugPlain(iplug::InstanceInfo{}, MakeConfig())
  {
    GetParam(0)->InitInt("Steps", 1, 0, 4);
    GetParam(1)->InitDouble("Level", 0.0, -10.0, 10.0, 0.5, "dB");
    mDelivered.reserve(64);
  }

  using iplug::IPlugPlain::OnParamChange;
  void OnParamChange(int paramIdx) override { mDelivered.push_back(paramIdx); }

  // Output = 2 * input + channel; records each block's frame count and
  // whether denormals were flushed during it.
  void ProcessAudioBlock(iplug::sample** inputs, iplug::sample** outputs, int nFrames) noexcept override
  {
    if (mBlocks < kMaxBlocks)
      mFrames[mBlocks] = nFrames;
    ++mBlocks;
#if defined(__SSE2__)
    mFlushed = (_mm_getcsr() & 0x8040u) == 0x8040u;
#endif
    for (int c = 0; c < 2; ++c)
      for (int i = 0; i < nFrames; ++i)
        outputs[c][i] = 2.0 * inputs[c][i] + c;
  }

  static constexpr int kMaxBlocks = 16;
  std::vector<int> mDelivered;
  int mBlocks = 0;
  int mFrames[kMaxBlocks] = {};
  bool mFlushed = false;
};
