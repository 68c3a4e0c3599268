// Host-thread traffic (parameter values, chunk get, set and compare) while
// another thread processes audio through Morvane.aaxplugin. Run under
// ThreadSanitizer in CI; a bounded number of iterations, no timing.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "EffectHost.h"
#include "ExpectedState.h"
#include "LoadedAAXModule.h"

namespace {

using Concurrency = LoadedAAXModule;

TEST_F(Concurrency, HostCallsWhileAudioRuns)
{
  ASSERT_EQ(Register(), AAX_SUCCESS);
  EffectHost effect(Effect(), AAX_eStemFormat_Stereo, 44100.0f);
  ASSERT_EQ(effect.Initialize(), AAX_SUCCESS);

  std::atomic<bool> hostDone{false};
  std::atomic<int> blocks{0};
  std::thread audio([&] {
    std::vector<float> left(256, 0.25f), right(256, -0.25f);
    float* channels[2] = {left.data(), right.data()};
    // Growing block sizes make the wrapper raise its block size and reset on
    // this thread while the host thread works.
    for (int n = 16; !hostDone.load() || blocks.load() < 64; n = n < 256 ? n + 16 : 256)
    {
      for (float& s : left)
        s = 0.25f;
      effect.Process(channels, channels, n);
      blocks.fetch_add(1);
    }
  });

  const std::vector<uint8_t> state = ExpectedState(0, 0, 0.0f, {1, 3, -30, 5, 70, 50, 3, 0, 1});
  for (int i = 0; i < 200; ++i)
  {
    EXPECT_EQ(effect.SetParameter("3", (i % 10) / 10.0), AAX_SUCCESS);
    EXPECT_EQ(effect.SetParameter("MasterBypassID", (i % 7) == 0 ? 1.0 : 0.0), AAX_SUCCESS);
    std::vector<uint8_t> got;
    EXPECT_EQ(effect.GetChunk(kChunkID, got), AAX_SUCCESS);
    EXPECT_EQ(got.size(), 84u);
    if (i % 5 == 0)
    {
      EXPECT_EQ(effect.SetChunk(kChunkID, state), AAX_SUCCESS);
    }
    bool equal = false;
    EXPECT_EQ(effect.CompareChunk(kChunkID, got, equal), AAX_SUCCESS);
  }
  hostDone.store(true);
  audio.join();
  EXPECT_GE(blocks.load(), 64);
}

} // namespace
