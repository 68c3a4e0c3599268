// The loaded Morvane.vst3 on the audio thread: process() with parameter
// changes (the wrapper's bypass included), 32- and 64-bit buffers, mono and
// stereo, blocks longer than the set-up maximum and empty parameter flushes
// must neither allocate nor take a lock, nor may setProcessing off and on. The test program replaces operator
// new and pthread_mutex_lock, and the module binds to those replacements, so
// allocations and locks made inside the module are counted too (each test
// first proves that the counters see the module).

#include <dlfcn.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AllocationHooks.h"
#include "MemoryStream.h"
#include "PluginInstance.h"
#include "PluginModule.h"
#include "vst3/IPtr.h"

namespace {

using morvane::host::MemoryStream;
using morvane::host::PluginInstance;
using morvane::host::PluginModule;

constexpr Steinberg::Vst::ParamID kBypassId = 0x62706173u; // the wrapper's own bypass
constexpr int kMaxBlock = 256;
constexpr int kLongBlock = 600; // longer than the set-up maximum: processed in slices

PluginModule& Module()
{
  static PluginModule* module = [] {
    auto* m = new PluginModule;
    std::string error;
    if (!m->Open(MORVANE_TEST_BUNDLE, error))
    {
      delete m;
      return static_cast<PluginModule*>(nullptr);
    }
    return m;
  }();
  return *module;
}

struct Layout
{
  int channels;
  int sampleSize;
  const char* name;
};

// Test listings name the layout instead of dumping its bytes.
void PrintTo(const Layout& layout, std::ostream* os) { *os << layout.name; }

class Vst3RealTime : public ::testing::TestWithParam<Layout>
{
protected:
  void SetUp() override
  {
    ASSERT_NE(&Module(), nullptr) << "Morvane.vst3 did not load";
    const long locksBefore = alloc_hooks::ThreadMutexLocks();
    mInstance = std::make_unique<PluginInstance>();
    std::string error;
    ASSERT_TRUE(mInstance->Create(*Module().Factory(), error)) << error;
    if (alloc_hooks::MutexLocksObservable())
    {
      ASSERT_GT(alloc_hooks::ThreadMutexLocks(), locksBefore)
        << "the lock counter does not see the module's creation lock";
    }
    ASSERT_TRUE(mInstance->Start(GetParam().channels, GetParam().sampleSize, kMaxBlock, 48000.0, error)) << error;

    for (int c = 0; c < 2; ++c)
    {
      const auto ch = static_cast<size_t>(c);
      mIn64[ch].resize(kLongBlock);
      mOut64[ch].resize(kLongBlock);
      mIn32[ch].resize(kLongBlock);
      mOut32[ch].resize(kLongBlock);
      for (size_t i = 0; i < mIn64[ch].size(); ++i)
      {
        mIn64[ch][i] = 0.8 * std::sin(0.013 * static_cast<double>(i) * (1.0 + c));
        mIn32[ch][i] = static_cast<float>(mIn64[ch][i]);
      }
    }
  }

  void TearDown() override
  {
    if (mInstance)
      mInstance->Destroy();
  }

  Steinberg::tresult Process(int n)
  {
    double* in64[2] = {mIn64[0].data(), mIn64[1].data()};
    double* out64[2] = {mOut64[0].data(), mOut64[1].data()};
    float* in32[2] = {mIn32[0].data(), mIn32[1].data()};
    float* out32[2] = {mOut32[0].data(), mOut32[1].data()};
    return GetParam().sampleSize == Steinberg::Vst::kSample64 ? mInstance->Process64(in64, out64, n)
                                                              : mInstance->Process32(in32, out32, n);
  }

  // Proves that allocations inside the module reach the counter: a state
  // restore builds its byte chunk in the module, from a stream made ahead.
  void ExpectCounterSeesModuleAllocations()
  {
    std::vector<unsigned char> state;
    ASSERT_TRUE(mInstance->SaveState(state));
    auto stream = Steinberg::IPtr<MemoryStream>::Adopt(new MemoryStream(state));
    const long before = alloc_hooks::ThreadAllocations();
    ASSERT_EQ(mInstance->Component()->setState(stream.get()), Steinberg::kResultOk);
    ASSERT_GT(alloc_hooks::ThreadAllocations(), before)
      << "the allocation counter does not see allocations made inside the module";
  }

  std::unique_ptr<PluginInstance> mInstance;
  std::vector<double> mIn64[2], mOut64[2];
  std::vector<float> mIn32[2], mOut32[2];
};

TEST_P(Vst3RealTime, ProcessNeitherAllocatesNorLocks)
{
  ExpectCounterSeesModuleAllocations();
  // No warm-up: the first block after the start is measured as well.
  const long allocationsBefore = alloc_hooks::ThreadAllocations();
  const long locksBefore = alloc_hooks::ThreadMutexLocks();
  for (int round = 0; round < 12; ++round)
  {
    const double x = static_cast<double>(round) / 11.0;
    // Every parameter of the product (ids 0..6: the continuous and stepped
    // controls; 8: the engage switch) and the host bypass, two points each.
    for (Steinberg::Vst::ParamID id : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 8u})
    {
      ASSERT_TRUE(mInstance->QueueChange(id, 0, 1.0 - x));
      ASSERT_TRUE(mInstance->QueueChange(id, 17, x));
    }
    ASSERT_TRUE(mInstance->QueueChange(kBypassId, 3, round % 3 == 1 ? 1.0 : 0.0));
    ASSERT_EQ(Process(round % 2 == 0 ? kMaxBlock : kLongBlock), Steinberg::kResultOk);
    ASSERT_EQ(Process(1), Steinberg::kResultOk);
    ASSERT_EQ(Process(0), Steinberg::kResultOk);
    ASSERT_EQ(mInstance->Flush(), Steinberg::kResultOk);
    if (round % 4 == 3)
    {
      // Hosts may switch processing off and on from the audio thread: the reset it makes counts too.
      ASSERT_EQ(mInstance->Processor()->setProcessing(0), Steinberg::kResultOk);
      ASSERT_EQ(mInstance->Processor()->setProcessing(1), Steinberg::kResultOk);
    }
  }
  EXPECT_EQ(alloc_hooks::ThreadAllocations(), allocationsBefore) << "process() or setProcessing() allocated memory";
  if (alloc_hooks::MutexLocksObservable())
  {
    EXPECT_EQ(alloc_hooks::ThreadMutexLocks(), locksBefore) << "process() or setProcessing() took a lock";
  }
  // The rounds did real work: the last one ran the compressor, not the bypass.
  double change = 0.0;
  if (GetParam().sampleSize == Steinberg::Vst::kSample64)
  {
    for (size_t i = 0; i < mOut64[0].size(); ++i)
      change = std::fmax(change, std::fabs(mOut64[0][i] - mIn64[0][i]));
  }
  else
  {
    for (size_t i = 0; i < mOut32[0].size(); ++i)
      change = std::fmax(change, std::fabs(static_cast<double>(mOut32[0][i] - mIn32[0][i])));
  }
  EXPECT_GT(change, 1e-6) << "the measured blocks never reached the compressor";
}

// GetPluginFactory under exhausted memory: the module's factory lives in
// static storage, so the call that builds it and registers the class
// allocates nothing and still gives the factory with its class.
TEST(Vst3ModuleFactory, GetPluginFactoryAllocatesNothingAndNeverGivesNull)
{
  void* handle = dlopen(PluginModule::LibraryPathOf(MORVANE_TEST_BUNDLE).c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(handle, nullptr) << dlerror();
  using FactoryFn = Steinberg::IPluginFactory* (PLUGIN_API*)();
  auto getFactory = reinterpret_cast<FactoryFn>(dlsym(handle, "GetPluginFactory"));
  ASSERT_NE(getFactory, nullptr);
  const long before = alloc_hooks::ThreadAllocations();
  alloc_hooks::FailNthAllocation(1); // memory exhausted: the next allocation fails
  Steinberg::IPluginFactory* factory = getFactory();
  const long after = alloc_hooks::ThreadAllocations();
  alloc_hooks::FailNthAllocation(0);
  ASSERT_NE(factory, nullptr) << "GetPluginFactory gave null";
  EXPECT_EQ(after, before) << "GetPluginFactory allocated memory";
  EXPECT_EQ(factory->countClasses(), 1);
  factory->release();
  dlclose(handle);
}

INSTANTIATE_TEST_SUITE_P(Layouts, Vst3RealTime,
                         ::testing::Values(Layout{2, Steinberg::Vst::kSample32, "Stereo32"},
                                           Layout{2, Steinberg::Vst::kSample64, "Stereo64"},
                                           Layout{1, Steinberg::Vst::kSample32, "Mono32"},
                                           Layout{1, Steinberg::Vst::kSample64, "Mono64"}),
                         [](const ::testing::TestParamInfo<Layout>& p) { return std::string(p.param.name); });

} // namespace
