// The processing callback of the loaded Morvane.aaxplugin must neither
// allocate nor take a lock: blocks of growing length (each longer block
// raises the block size and resets the channels on the audio thread), a block
// longer than the reserved buffers, empty blocks, mono and stereo, master
// bypass, and the meter hand-off to an open editor. The program replaces
// operator new and pthread_mutex_lock; the module binds to those
// replacements, which the test proves before it measures.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "AllocationHooks.h"
#include "EffectHost.h"
#include "LoadedAAXModule.h"

namespace {

constexpr const char* kMasterBypassID = "MasterBypassID"; // the wrapper's "Master Bypass"

struct Stem
{
  uint32_t format;
  const char* name;
};

// Test listings name the stem format instead of dumping its bytes.
void PrintTo(const Stem& stem, std::ostream* os) { *os << stem.name; }

class AAXRealTime : public LoadedAAXModule, public ::testing::WithParamInterface<Stem>
{
protected:
  void SetUp() override
  {
    LoadedAAXModule::SetUp();
    ASSERT_EQ(Register(), AAX_SUCCESS);
  }
};

// Allocations and locks of the calling thread during one processing call.
struct Cost
{
  long allocations = 0;
  long locks = 0;
};

void ProcessCounted(EffectHost& effect, float* const* channels, int32_t frames, Cost& cost)
{
  const long allocationsBefore = alloc_hooks::ThreadAllocations();
  const long locksBefore = alloc_hooks::ThreadMutexLocks();
  effect.Process(channels, channels, frames);
  cost.allocations += alloc_hooks::ThreadAllocations() - allocationsBefore;
  cost.locks += alloc_hooks::ThreadMutexLocks() - locksBefore;
}

TEST_P(AAXRealTime, ProcessingCallbackNeitherAllocatesNorLocks)
{
  const long locksBeforeCreation = alloc_hooks::ThreadMutexLocks();
  EffectHost effect(Effect(), GetParam().format, 48000.0f);
  ASSERT_TRUE(effect.Valid());
  if (alloc_hooks::MutexLocksObservable())
  {
    ASSERT_GT(alloc_hooks::ThreadMutexLocks(), locksBeforeCreation)
      << "the lock counter does not see the module's creation lock";
  }
  ASSERT_EQ(effect.Initialize(), AAX_SUCCESS);

  // The allocation counter sees the module: a chunk restore builds its byte
  // chunk inside the module, from a chunk made ahead.
  {
    std::vector<uint8_t> state;
    ASSERT_EQ(effect.GetChunk(kChunkID, state), AAX_SUCCESS);
    std::vector<uint32_t> buffer((AAX_ChunkAllocationSize(static_cast<uint32_t>(state.size())) + 3) / 4, 0u);
    auto* chunk = reinterpret_cast<AAX_SPlugInChunk*>(buffer.data());
    chunk->fSize = static_cast<int32_t>(state.size());
    chunk->fChunkID = kChunkID;
    std::memcpy(AAX_ChunkData(chunk), state.data(), state.size());
    const long before = alloc_hooks::ThreadAllocations();
    ASSERT_EQ(effect.Effect()->SetChunk(kChunkID, chunk), AAX_SUCCESS);
    ASSERT_GT(alloc_hooks::ThreadAllocations(), before)
      << "the allocation counter does not see allocations made inside the module";
  }

  const bool editorOpen = effect.OpenEditor() == AAX_SUCCESS; // the meter hand-off runs while open

  constexpr int kLongest = 10000; // longer than the buffers reserved at construction
  std::vector<float> left(kLongest), right(kLongest);
  float* channels[2] = {left.data(), right.data()};
  auto fill = [&] {
    for (size_t i = 0; i < left.size(); ++i)
    {
      left[i] = 0.8f * static_cast<float>(std::sin(0.011 * static_cast<double>(i)));
      right[i] = -0.6f * left[i];
    }
  };

  Cost cost;
  const std::vector<int32_t> blocks = {64, 0, 65, 512, 1, 4096, 8192, 8193, kLongest, 0, 256, kLongest};
  for (size_t b = 0; b < blocks.size(); ++b)
  {
    // Host-thread parameter calls between blocks, not measured.
    ASSERT_EQ(effect.SetParameter("3", 0.3 + 0.05 * static_cast<double>(b % 4)), AAX_SUCCESS);
    ASSERT_EQ(effect.SetParameter("2", b % 2 == 0 ? 0.8 : 1.0), AAX_SUCCESS); // program-dependent release
    ASSERT_EQ(effect.SetParameter(kMasterBypassID, b == 4 ? 1.0 : 0.0), AAX_SUCCESS);
    fill();
    ProcessCounted(effect, channels, blocks[b], cost);
    if (editorOpen)
    {
      ASSERT_EQ(effect.EditorIdle(), AAX_SUCCESS);
    }
  }
  EXPECT_EQ(cost.allocations, 0) << "the processing callback allocated memory";
  if (alloc_hooks::MutexLocksObservable())
  {
    EXPECT_EQ(cost.locks, 0) << "the processing callback took a lock";
  }
  // The last block went through the compressor.
  double change = 0.0;
  for (size_t i = 0; i < left.size(); ++i)
    change = std::fmax(change, std::fabs(static_cast<double>(left[i]) -
                                         0.8 * std::sin(0.011 * static_cast<double>(i))));
  EXPECT_GT(change, 1e-4) << "the measured blocks never reached the compressor";
  effect.CloseEditor();
}

INSTANTIATE_TEST_SUITE_P(Stems, AAXRealTime,
                         ::testing::Values(Stem{AAX_eStemFormat_Stereo, "Stereo"},
                                           Stem{AAX_eStemFormat_Mono, "Mono"}),
                         [](const ::testing::TestParamInfo<Stem>& p) { return std::string(p.param.name); });

} // namespace
