// The module file loaded with the platform's own loader (LoadLibrary and
// InitDll on Windows, dlopen and ModuleEntry on Linux) and driven through
// the bare interface: the check that runs in the Windows build, where the
// command-line host does not exist.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "MemoryStream.h"
#include "vst3/IPtr.h"
#include "vst3/Vst3.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// Takes the built module through one whole plug-in session: load, module entry, factory,
// component, setup, eight audio blocks, state saving and shutdown. Library owns the loaded file
// and looks up its exported functions. OnePoint and OneChange feed in a single parameter change,
// and Sink collects the saved state. These three live on the test's stack and are not reference
// counted. Whatever comes from the module must be released before its exit function runs and the
// file is unloaded, since its code lies in that file.
constexpr unsigned char kClassId[16] = {0x0D, 0xE7, 0xAE, 0xF2, 0xDE, 0x00, 0x4E, 0x4F,
                                        'V',  'e',  'l',  'k',  'M',  'R',  'V',  '1'};

// Closes the module in its destructor and cannot be copied, so a handle is closed once. A failed
// load leaves the handle null, which the caller has to check before looking up symbols.
class Library {
 public:
  explicit Library(const char* path) {
#ifdef _WIN32
    mHandle = LoadLibraryA(path);
#else
    // RTLD_LOCAL keeps the module's symbols from being used to resolve references in libraries
    // loaded later.
    mHandle = dlopen(path, RTLD_LAZY | RTLD_LOCAL);
#endif
  }
  ~Library() {
#ifdef _WIN32
    if (mHandle) FreeLibrary(static_cast<HMODULE>(mHandle));
#else
    if (mHandle) dlclose(mHandle);
#endif
  }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
  void* Handle() const { return mHandle; }
  template <typename F>
  F Symbol(const char* name) const {
#ifdef _WIN32
    // Gives null for a name that is not exported. Nothing checks F against the real function, so
    // the caller must name the right signature and calling convention.
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(mHandle), name)));
#else
    return reinterpret_cast<F>(dlsym(mHandle, name));
#endif
  }

 private:
  void* mHandle = nullptr;
};

// One queue holding one point, for one parameter.
class OnePoint final : public IParamValueQueue {
 public:
  OnePoint(ParamID id, double v) : mId(id), mValue(v) {}
  virtual ~OnePoint() = default;
  tresult PLUGIN_API queryInterface(const TUID, void** obj) override {
    *obj = nullptr;
    return kNoInterface;
  }
  // A fixed count: the object belongs to the test's stack, so release must not delete it however
  // often it is called.
  uint32 PLUGIN_API addRef() override { return 1; }
  uint32 PLUGIN_API release() override { return 1; }
  ParamID PLUGIN_API getParameterId() override { return mId; }
  int32 PLUGIN_API getPointCount() override { return 1; }
  tresult PLUGIN_API getPoint(int32 index, int32& offset, ParamValue& value) override {
    if (index != 0) return kResultFalse;
    // Offset 0 places the change at the first sample of the block.
    offset = 0;
    value = mValue;
    return kResultTrue;
  }
  tresult PLUGIN_API addPoint(int32, ParamValue, int32&) override { return kResultFalse; }

 private:
  ParamID mId;
  double mValue;
};

// Offers the one queue at index 0 and refuses additions. It holds only a reference, so the
// OnePoint must outlive it.
class OneChange final : public IParameterChanges {
 public:
  explicit OneChange(OnePoint& q) : mQueue(q) {}
  virtual ~OneChange() = default;
  tresult PLUGIN_API queryInterface(const TUID, void** obj) override {
    *obj = nullptr;
    return kNoInterface;
  }
  uint32 PLUGIN_API addRef() override { return 1; }
  uint32 PLUGIN_API release() override { return 1; }
  int32 PLUGIN_API getParameterCount() override { return 1; }
  IParamValueQueue* PLUGIN_API getParameterData(int32 index) override { return index == 0 ? &mQueue : nullptr; }
  IParamValueQueue* PLUGIN_API addParameterData(const ParamID&, int32&) override { return nullptr; }

 private:
  OnePoint& mQueue;
};

TEST(Vst3ModuleFile, LoadsCreatesProcessesAndSavesThroughTheBareInterface) {
  Library lib(MORVANE_TEST_MODULE);
  ASSERT_NE(lib.Handle(), nullptr) << "module " << MORVANE_TEST_MODULE << " loads";
#ifdef _WIN32
  auto init = lib.Symbol<bool (*)()>("InitDll");
  auto exitFn = lib.Symbol<bool (*)()>("ExitDll");
  ASSERT_TRUE(init && exitFn) << "InitDll and ExitDll exported";
  ASSERT_TRUE(init());
#else
  auto entry = lib.Symbol<bool (*)(void*)>("ModuleEntry");
  auto exitFn = lib.Symbol<bool (*)()>("ModuleExit");
  ASSERT_TRUE(entry && exitFn) << "ModuleEntry and ModuleExit exported";
  ASSERT_TRUE(entry(lib.Handle()));
#endif
  auto getFactory = lib.Symbol<IPluginFactory* (PLUGIN_API*)()>("GetPluginFactory");
  ASSERT_NE(getFactory, nullptr);
  {
    auto factory = IPtr<IPluginFactory>::Adopt(getFactory());
    ASSERT_TRUE(factory);
    PClassInfo info{};
    ASSERT_EQ(factory->getClassInfo(0, &info), kResultOk);
    EXPECT_EQ(0, std::memcmp(info.cid, kClassId, 16)) << "class identifier bytes";
    EXPECT_STREQ(info.category, "Audio Module Class");

    void* obj = nullptr;
    ASSERT_EQ(factory->createInstance(reinterpret_cast<const char*>(kClassId), IComponent::iid.data(), &obj),
              kResultOk);
    auto component = IPtr<IComponent>::Adopt(static_cast<IComponent*>(obj));
    ASSERT_EQ(component->initialize(nullptr), kResultOk);
    auto processor = IPtr<IAudioProcessor>::Query(component.get());
    ASSERT_TRUE(processor);
    ProcessSetup setup{kOffline, kSample64, 512, 48000.0};
    ASSERT_EQ(processor->setupProcessing(setup), kResultOk);
    ASSERT_EQ(component->setActive(1), kResultOk);
    ASSERT_EQ(processor->setProcessing(1), kResultOk);

    std::vector<double> l(512), r(512), ol(512), orr(512);
    for (size_t i = 0; i < 512; ++i) l[i] = r[i] = 0.8 * std::sin(0.05 * static_cast<double>(i));
    double* in[2] = {l.data(), r.data()};
    double* out[2] = {ol.data(), orr.data()};
    AudioBusBuffers ib{}, ob{};
    ib.numChannels = ob.numChannels = 2;
    ib.channelBuffers64 = in;
    ob.channelBuffers64 = out;
    OnePoint threshold(2, 0.0);  // -64 dB
    OneChange changes(threshold);
    ProcessData d{};
    d.processMode = kOffline;
    d.symbolicSampleSize = kSample64;
    d.numSamples = 512;
    d.numInputs = d.numOutputs = 1;
    d.inputs = &ib;
    d.outputs = &ob;
    d.inputParameterChanges = &changes;
    for (int block = 0; block < 8; ++block) ASSERT_EQ(processor->process(d), kResultOk);
    double peakIn = 0.0, peakOut = 0.0;
    for (size_t i = 0; i < 512; ++i) {
      ASSERT_TRUE(std::isfinite(ol[i]));
      peakIn = std::max(peakIn, std::fabs(l[i]));
      peakOut = std::max(peakOut, std::fabs(ol[i]));
    }
    EXPECT_LT(peakOut, 0.5 * peakIn) << "a threshold of -64 dB compresses";
    EXPECT_GT(peakOut, 0.0) << "not silent";

    morvane::host::MemoryStream state;
    ASSERT_EQ(component->getState(&state), kResultOk);
    EXPECT_EQ(state.Bytes().size(), 88u);
    processor->setProcessing(0);
    component->setActive(0);
    component->terminate();
  }
  EXPECT_TRUE(exitFn());
}

}  // namespace
