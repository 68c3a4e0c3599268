// Morvane.vst3 loaded the way a Windows host loads it: LoadLibraryW, InitDll,
// GetPluginFactory, then interfaces asked for with their COM-layout IIDs (the
// GUID byte order of Windows) and failures reported with the COM result codes.

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>

#include "vst3/FUnknown.h"
#include "vst3/PluginFactory.h"

using namespace Steinberg;

namespace {

using Bytes16 = unsigned char[16];

// Windows in-memory bytes of the interface IDs.
const Bytes16 kFUnknown = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                           0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
const Bytes16 kIPluginFactory = {0x1C, 0x81, 0x4D, 0x7A, 0x11, 0x52, 0x1F, 0x4A,
                                 0xAE, 0xD9, 0xD2, 0xEE, 0x0B, 0x43, 0xBF, 0x9F};
const Bytes16 kIPluginFactory2 = {0x50, 0xB6, 0x07, 0x00, 0x4B, 0xF2, 0x0B, 0x4C,
                                  0xA4, 0x64, 0xED, 0xB9, 0xF0, 0x0B, 0x2A, 0xBB};
const Bytes16 kIPluginFactory3 = {0xAB, 0xA2, 0x55, 0x45, 0x23, 0xC1, 0x57, 0x4E,
                                  0x9B, 0x12, 0x29, 0x10, 0x36, 0x87, 0x89, 0x31};
// Used in two ways: as an interface the factory must refuse, and as the one requested when the
// effect is created.
const Bytes16 kIComponent = {0x31, 0xFF, 0x31, 0xE8, 0xD5, 0xF2, 0x01, 0x43,
                             0x92, 0x8E, 0xBB, 0xEE, 0x25, 0x69, 0x78, 0x02};
const Bytes16 kIAudioProcessor = {0x99, 0x3F, 0x04, 0x42, 0xDA, 0xB7, 0x3C, 0x45,
                                  0xA5, 0x69, 0xE7, 0x9D, 0x9A, 0xAE, 0xC3, 0x3D};
const Bytes16 kIEditController = {0xE3, 0xBB, 0xD7, 0xDC, 0x42, 0x77, 0x8D, 0x44,
                                  0xA8, 0x74, 0xAA, 0xCC, 0x97, 0x9C, 0x75, 0x9E};
// The IComponent IID in the Linux byte order: no interface on Windows.
const Bytes16 kIComponentLinuxOrder = {0xE8, 0x31, 0xFF, 0x31, 0xF2, 0xD5, 0x43, 0x01,
                                       0x92, 0x8E, 0xBB, 0xEE, 0x25, 0x69, 0x78, 0x02};
// The audio effect's class: fixed bytes, then "Velk" and "MRV1" in reading order.
const Bytes16 kMorvaneClass = {0x0D, 0xE7, 0xAE, 0xF2, 0xDE, 0x00, 0x4E, 0x4F,
                               'V',  'e',  'l',  'k',  'M',  'R',  'V',  '1'};

// Kept unsigned to match what Bits returns.
constexpr uint32_t kComNoInterface = 0x80004002u; // E_NOINTERFACE

// Passes the address of the 16 raw bytes without copying them. The result is not text: an
// identifier may contain zero bytes and has no terminator.
const char* Id(const Bytes16& b)
{
  return reinterpret_cast<const char*>(b);
}

// COM failure codes have the top bit set, so they are negative as a signed 32-bit tresult. The
// cast turns -2147467262 into 0x80004002, ready to compare with kComNoInterface.
uint32_t Bits(tresult r)
{
  return static_cast<uint32_t>(r);
}

// The module with its entry points resolved; unloads in the destructor.
class LoadedModule
{
public:
  // Reports no error itself: if loading or a lookup fails, the pointer concerned stays null and
  // Resolved returns false. InitDll is left to the test, through Init.
  LoadedModule()
  {
    const std::string path = MORVANE_TEST_VST3_MODULE;
    // Widens the path one char at a time, which suits an ASCII path.
    mModule = LoadLibraryW(std::wstring(path.begin(), path.end()).c_str());
    if (!mModule)
      return;
    // The step through void* avoids compiler warnings about casting between unlike function types.
    mInit = reinterpret_cast<bool (*)()>(reinterpret_cast<void*>(GetProcAddress(mModule, "InitDll")));
    mExit = reinterpret_cast<bool (*)()>(reinterpret_cast<void*>(GetProcAddress(mModule, "ExitDll")));
    mGetFactory = reinterpret_cast<IPluginFactory*(PLUGIN_API*)()>(
      reinterpret_cast<void*>(GetProcAddress(mModule, "GetPluginFactory")));
  }
  // Runs even when an ASSERT leaves the test early. It only unloads the library, so the test
  // itself releases its interfaces and calls Exit first, while the module's code is still mapped.
  ~LoadedModule()
  {
    if (mModule)
      FreeLibrary(mModule);
  }
  // A copy would hold the same handle and free the library a second time for a single load.
  LoadedModule(const LoadedModule&) = delete;
  LoadedModule& operator=(const LoadedModule&) = delete;

  // Must be true before Init, Exit or Factory is called, since those call their pointers
  // unchecked.
  bool Resolved() const { return mModule && mInit && mExit && mGetFactory; }
  bool Init() const { return mInit(); }
  bool Exit() const { return mExit(); }
  IPluginFactory* Factory() const { return mGetFactory(); }

private:
  HMODULE mModule = nullptr;
  bool (*mInit)() = nullptr;
  bool (*mExit)() = nullptr;
  // PLUGIN_API is part of the pointer's type because the calling convention has to match the
  // exported function's.
  IPluginFactory* (PLUGIN_API* mGetFactory)() = nullptr;
};

TEST(Vst3OnWindows, FactoryAnswersTheComLayoutInterfaceIds)
{
  LoadedModule module;
  ASSERT_TRUE(module.Resolved()) << "LoadLibraryW or an entry point failed for " << MORVANE_TEST_VST3_MODULE;
  ASSERT_TRUE(module.Init()) << "InitDll refused";
  IPluginFactory* factory = module.Factory();
  ASSERT_NE(factory, nullptr);

  for (const Bytes16* iid : {&kFUnknown, &kIPluginFactory, &kIPluginFactory2, &kIPluginFactory3})
  {
    void* obj = nullptr;
    EXPECT_EQ(factory->queryInterface(reinterpret_cast<const int8*>(*iid), &obj), kResultOk)
      << "factory interface not found under its Windows IID bytes";
    // Each successful query added a reference. Giving it back here is what lets the final release
    // reach 0.
    if (obj)
      static_cast<FUnknown*>(obj)->release();
  }
  // Starts as a non-null dummy, so the null check below proves that the refused query cleared the
  // pointer.
  void* obj = reinterpret_cast<void*>(1);
  EXPECT_EQ(Bits(factory->queryInterface(reinterpret_cast<const int8*>(kIComponent), &obj)), kComNoInterface)
    << "unknown interface must give E_NOINTERFACE";
  EXPECT_EQ(obj, nullptr);

  EXPECT_EQ(factory->release(), 0u) << "the host's reference was the only one";
  EXPECT_TRUE(module.Exit());
}

TEST(Vst3OnWindows, ClassRecordCarriesTheClassIdBytesAndCreatesTheEffect)
{
  LoadedModule module;
  ASSERT_TRUE(module.Resolved());
  ASSERT_TRUE(module.Init());
  IPluginFactory* factory = module.Factory();
  ASSERT_NE(factory, nullptr);
  // With exactly one class, index 0 below must be the effect.
  ASSERT_EQ(factory->countClasses(), 1);
  PClassInfo info{};
  ASSERT_EQ(factory->getClassInfo(0, &info), kResultOk);
  // Compared as 16 raw bytes, because a string comparison would stop at the zero byte at index 5
  // of the identifier.
  EXPECT_EQ(std::memcmp(info.cid, kMorvaneClass, 16), 0) << "class identifier bytes in memory";
  EXPECT_STREQ(info.category, "Audio Module Class");
  EXPECT_STREQ(info.name, "Morvane");

  void* component = nullptr;
  ASSERT_EQ(factory->createInstance(Id(kMorvaneClass), Id(kIComponent), &component), kResultOk)
    << "no effect created for IComponent in the Windows byte order";
  ASSERT_NE(component, nullptr);
  auto* unknown = static_cast<FUnknown*>(component);
  // Both interfaces are asked of the object created as IComponent, so processor and controller
  // have to be reachable from one instance.
  for (const Bytes16* iid : {&kIAudioProcessor, &kIEditController})
  {
    void* other = nullptr;
    EXPECT_EQ(unknown->queryInterface(reinterpret_cast<const int8*>(*iid), &other), kResultOk)
      << "single-component effect lacks an interface under its Windows IID";
    if (other)
      static_cast<FUnknown*>(other)->release();
  }
  void* none = reinterpret_cast<void*>(1);
  EXPECT_EQ(Bits(unknown->queryInterface(reinterpret_cast<const int8*>(kIComponentLinuxOrder), &none)),
            kComNoInterface);
  EXPECT_EQ(none, nullptr);
  // Drops the reference from createInstance; the effect goes before the factory, and both before
  // Exit.
  unknown->release();

  void* wrong = reinterpret_cast<void*>(1);
  // The interface ID is the one that worked above, so only the class identifier can be the reason
  // for refusal.
  EXPECT_NE(factory->createInstance(Id(kIComponentLinuxOrder), Id(kIComponent), &wrong), kResultOk)
    << "another class identifier must not create the effect";
  EXPECT_EQ(wrong, nullptr);

  factory->release();
  EXPECT_TRUE(module.Exit());
}

} // namespace
