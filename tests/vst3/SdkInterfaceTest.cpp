// Identifier bytes, result codes and the factory helper of our VST3 interface
// declarations.

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "AllocationHooks.h"
#include "vst3/CPluginFactory.h"
#include "vst3/IPtr.h"
#include "vst3/ModuleState.h"
#include "vst3/TextCopy.h"
#include "vst3/Vst3.h"

using namespace Steinberg;

namespace {

// Tests the building blocks under the VST3 plug-in one at a time: identifier bytes, result codes,
// bounded text copies, the class factory and the module entry count. The factory tests register
// two classes through RegisterTwo, one that makes a Dummy and one whose creation yields null. They
// follow what happens through two process-wide counters, Dummy::sLive for living objects and
// gRegistrations for calls of the callback. The module factory is shared while references remain,
// so each test must release every one it acquired, or the next would get the old factory.
std::vector<unsigned char> Bytes(const InterfaceID& id) {
  return std::vector<unsigned char>(id.bytes, id.bytes + 16);
}

TEST(Vst3InterfaceIds, BytesFollowThePlatformOrder) {
  struct Case {
    const char* name;
    InterfaceID id;
    std::vector<unsigned char> linuxBytes;
  };
  const Case cases[] = {
      {"FUnknown", FUnknown::iid, {0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46}},
      {"IComponent", Vst::IComponent::iid,
       {0xE8, 0x31, 0xFF, 0x31, 0xF2, 0xD5, 0x43, 0x01, 0x92, 0x8E, 0xBB, 0xEE, 0x25, 0x69, 0x78, 0x02}},
      {"IEditController", Vst::IEditController::iid,
       {0xDC, 0xD7, 0xBB, 0xE3, 0x77, 0x42, 0x44, 0x8D, 0xA8, 0x74, 0xAA, 0xCC, 0x97, 0x9C, 0x75, 0x9E}},
      {"IPluginFactory3", IPluginFactory3::iid,
       {0x45, 0x55, 0xA2, 0xAB, 0xC1, 0x23, 0x4E, 0x57, 0x9B, 0x12, 0x29, 0x10, 0x36, 0x87, 0x89, 0x31}},
  };
  for (const Case& c : cases) {
    std::vector<unsigned char> expected = c.linuxBytes;
#ifdef _WIN32
    // Windows keeps the first 32-bit group and the next two 16-bit groups low byte first, while
    // the last eight bytes stay put. For IComponent, E8 31 FF 31 becomes 31 FF 31 E8, and F2 D5 43
    // 01 becomes D5 F2 01 43.
    std::swap(expected[0], expected[3]);
    std::swap(expected[1], expected[2]);
    std::swap(expected[4], expected[5]);
    std::swap(expected[6], expected[7]);
#endif
    EXPECT_EQ(Bytes(c.id), expected) << c.name << " identifier bytes";
  }
}

TEST(Vst3ResultCodes, SuccessIsZeroAndErrorsArePlatformValues) {
  EXPECT_EQ(kResultOk, 0);
  EXPECT_EQ(kResultTrue, 0);
  EXPECT_EQ(kResultFalse, 1);
#ifdef _WIN32
  // The Windows code is negative as a signed 32-bit value, so it is cast to compare with the usual
  // hexadecimal form.
  EXPECT_EQ(static_cast<uint32>(kNoInterface), 0x80004002u);
#else
  EXPECT_EQ(kNoInterface, -1);
  EXPECT_EQ(kInvalidArgument, 2);
#endif
}

TEST(Vst3TextCopy, BoundedCopiesZeroFillAndTerminate) {
  char8 field[8];
  // Filling with x first proves that the zeros found later were written by the copy.
  std::memset(field, 'x', sizeof field);
  CopyText8(field, "abcdefghij");
  EXPECT_STREQ(field, "abcdefg") << "8-bit copy keeps size - 1 bytes";
  std::memset(field, 'x', sizeof field);
  CopyText8(field, "ab");
  for (int i = 2; i < 8; ++i) EXPECT_EQ(field[i], 0) << "rest of field zero at " << i;

  // Exactly enough room: the four characters take five UTF-16 units, because the last one,
  // U+1F3B5, needs the pair D83C DFB5, and the sixth unit is the terminator.
  char16 wide[6];
  CopyUtf8ToUtf16(wide, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB5");  // a é € 🎵
  EXPECT_EQ(wide[0], u'a');
  EXPECT_EQ(wide[1], 0xE9);
  EXPECT_EQ(wide[2], 0x20AC);
  EXPECT_EQ(wide[3], 0xD83C);
  EXPECT_EQ(wide[4], 0xDFB5);
  EXPECT_EQ(wide[5], 0);
  // The length of 6 includes the terminator, yet the expected text has none, so the conversion has
  // to stop at the zero.
  EXPECT_EQ(Utf16ToUtf8(wide, 6), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB5") << "UTF-16 back to UTF-8";

  // Each bad byte becomes one U+FFFD. The array still holds the earlier text, so the zero at index
  // 2 has to be written over 0x20AC.
  CopyUtf8ToUtf16(wide, "\xFF\xC3");  // invalid lead byte, truncated sequence
  EXPECT_EQ(wide[0], 0xFFFD);
  EXPECT_EQ(wide[1], 0xFFFD);
  EXPECT_EQ(wide[2], 0);
}

// A minimal object for the factory tests: answers FUnknown and IPluginBase.
class Dummy final : public IPluginBase {
 public:
  // Rises in the constructor and falls in the destructor, so the tests can see whether the factory
  // leaked an object or destroyed it.
  static int sLive;
  Dummy() { ++sLive; }
  ~Dummy() { --sLive; }
  tresult PLUGIN_API queryInterface(const TUID _iid, void** obj) override {
    if (QueryAs<IPluginBase>(this, _iid, obj) || QueryAs<FUnknown>(this, _iid, obj)) return kResultOk;
    *obj = nullptr;
    return kNoInterface;
  }
  uint32 PLUGIN_API addRef() override { return mRef.AddRef(); }
  uint32 PLUGIN_API release() override {
    // The count is kept in a local because mRef is part of the object and is gone after the
    // delete.
    const uint32 n = mRef.Release();
    if (n == 0) delete this;
    return n;
  }
  tresult PLUGIN_API initialize(FUnknown*) override { return kResultOk; }
  tresult PLUGIN_API terminate() override { return kResultOk; }

 private:
  RefCount mRef;
};
int Dummy::sLive = 0;

FUnknown* CreateDummy(void*) { return static_cast<IPluginBase*>(new Dummy); }
// Stands for a class that is registered but cannot be created.
FUnknown* CreateNothing(void*) { return nullptr; }

int gRegistrations = 0;
void RegisterTwo(CPluginFactory& f) {
  // Lets the tests tell a newly built factory, which runs this callback, from a shared one, which
  // does not.
  ++gRegistrations;
  PClassInfo2 info{};
  std::memset(&info, 0, sizeof info);
  // A class id is 16 raw bytes without a terminator, so the literal's closing zero is left out.
  std::memcpy(info.cid, "0123456789abcdef", 16);
  CopyText8(info.name, "Dummy");
  CopyText8(info.vendor, "V\xC3\xA9ndor");
  f.registerClass(info, &CreateDummy, nullptr);
  std::memcpy(info.cid, "fedcba9876543210", 16);
  f.registerClass(info, &CreateNothing, nullptr);
}

PFactoryInfo TestFactoryInfo() {
  PFactoryInfo fi{};
  CopyText8(fi.vendor, "Tester");
  fi.flags = PFactoryInfo::kUnicode;
  return fi;
}

TEST(Vst3PluginFactory, CreatesKnownClassesAndRefusesUnknownOnes) {
  IPluginFactory* f = CPluginFactory::AcquireModuleFactory(TestFactoryInfo(), &RegisterTwo);
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(f->countClasses(), 2);

  // Starts as a non-null dummy value, here and before the later calls, so a null result must have
  // been written by createInstance.
  void* obj = reinterpret_cast<void*>(1);
  EXPECT_EQ(f->createInstance("0123456789abcdef", IPluginBase::iid.data(), &obj), kResultOk);
  ASSERT_NE(obj, nullptr);
  EXPECT_EQ(Dummy::sLive, 1);
  // A result above 0 would mean that the factory had kept a reference of its own and the object
  // would leak.
  EXPECT_EQ(static_cast<IPluginBase*>(obj)->release(), 0u) << "the host holds the only reference";
  EXPECT_EQ(Dummy::sLive, 0);

  obj = reinterpret_cast<void*>(1);
  // The class exists, but its object does not answer IComponent, so the factory has to drop what
  // it has just made.
  EXPECT_EQ(f->createInstance("0123456789abcdef", Vst::IComponent::iid.data(), &obj), kNoInterface);
  EXPECT_EQ(obj, nullptr) << "unanswered interface gives null";
  EXPECT_EQ(Dummy::sLive, 0) << "object without the interface is destroyed";

  obj = reinterpret_cast<void*>(1);
  EXPECT_EQ(f->createInstance("XXXXXXXXXXXXXXXX", FUnknown::iid.data(), &obj), kNoInterface);
  EXPECT_EQ(obj, nullptr) << "unknown class gives null";
  obj = reinterpret_cast<void*>(1);
  EXPECT_EQ(f->createInstance("fedcba9876543210", FUnknown::iid.data(), &obj), kNoInterface);
  EXPECT_EQ(obj, nullptr) << "creation returning null gives null";

  auto f3 = IPtr<IPluginFactory3>::Query(f);
  ASSERT_TRUE(f3) << "factory answers IPluginFactory3";
  PClassInfoW w{};
  ASSERT_EQ(f3->getClassInfoUnicode(0, &w), kResultOk);
  EXPECT_EQ(Utf16ToUtf8(w.name, 64), "Dummy");
  EXPECT_EQ(Utf16ToUtf8(w.vendor, 64), "V\xC3\xA9ndor");
  PClassInfo2 c2{};
  // With two classes the valid indexes are 0 and 1, so 2 is the first one past the end.
  EXPECT_EQ(f3->getClassInfo2(2, &c2), kInvalidArgument) << "index past the last class";
  EXPECT_EQ(f->getClassInfo(-1, nullptr), kInvalidArgument);
  // The queried pointer holds a reference of its own and must let go first, or the release below
  // would not reach 0.
  f3.reset();
  EXPECT_EQ(f->release(), 0u);
}

TEST(Vst3PluginFactory, ModuleFactoryIsSharedUntilReleasedThenRebuilt) {
  // Reset because other tests run the same callback and leave their counts behind.
  gRegistrations = 0;
  IPluginFactory* a = CPluginFactory::AcquireModuleFactory(TestFactoryInfo(), &RegisterTwo);
  IPluginFactory* b = CPluginFactory::AcquireModuleFactory(TestFactoryInfo(), &RegisterTwo);
  EXPECT_EQ(a, b) << "second acquire shares the live factory";
  EXPECT_EQ(gRegistrations, 1);
  EXPECT_EQ(a->release(), 1u) << "two acquires need two releases";
  EXPECT_EQ(b->release(), 0u);
  IPluginFactory* c = CPluginFactory::AcquireModuleFactory(TestFactoryInfo(), &RegisterTwo);
  EXPECT_EQ(gRegistrations, 2) << "a new factory registers its classes again";
  EXPECT_EQ(c->countClasses(), 2);
  c->release();
}

// GetPluginFactory must never return null: the factory is built in static
// storage, so building it needs no memory at all.
TEST(Vst3PluginFactory, ModuleFactoryIsBuiltWithoutAllocating) {
  gRegistrations = 0;
  const long before = alloc_hooks::ThreadAllocations();
  alloc_hooks::FailNthAllocation(1);  // memory exhausted: the next allocation fails
  IPluginFactory* f = CPluginFactory::AcquireModuleFactory(TestFactoryInfo(), &RegisterTwo);
  const long after = alloc_hooks::ThreadAllocations();
  alloc_hooks::FailNthAllocation(0);
  ASSERT_NE(f, nullptr) << "no factory under exhausted memory";
  EXPECT_EQ(after, before) << "building the factory and registering its classes allocated";
  EXPECT_EQ(gRegistrations, 1) << "a factory built afresh";
  EXPECT_EQ(f->countClasses(), 2);
  EXPECT_EQ(f->release(), 0u);
}

TEST(Vst3PluginFactory, ClassesBeyondTheCapacityAreRefused) {
  IPluginFactory* f = CPluginFactory::AcquireModuleFactory(TestFactoryInfo(), [](CPluginFactory& factory) {
    PClassInfo2 info{};
    for (int32 i = 0; i < CPluginFactory::kMaxClasses; ++i) EXPECT_TRUE(factory.registerClass(info, &CreateNothing, nullptr));
    EXPECT_FALSE(factory.registerClass(info, &CreateNothing, nullptr)) << "one class past the capacity";
  });
  EXPECT_EQ(f->countClasses(), CPluginFactory::kMaxClasses);
  f->release();
}

// Acquires racing the last release: each gets a live factory with its classes
// (under ThreadSanitizer and AddressSanitizer in CI).
TEST(Vst3PluginFactory, AcquiresRacingTheLastReleaseGetALiveFactory) {
  std::vector<std::thread> threads;
  std::atomic<int> wrong{0};
  for (int t = 0; t < 6; ++t)
    threads.emplace_back([&wrong] {
      for (int i = 0; i < 2000; ++i) {
        IPluginFactory* f = CPluginFactory::AcquireModuleFactory(TestFactoryInfo(), &RegisterTwo);
        if (f->countClasses() != 2) wrong.fetch_add(1);
        f->release();
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(wrong.load(), 0) << "a factory was seen without its classes";
}

TEST(Vst3PluginFactory, OverlappingFirstAcquiresYieldOneFactory) {
  gRegistrations = 0;
  // Each thread writes to its own slot, and the vector is sized beforehand, so the results need no
  // lock. They are read only after the joins.
  std::vector<IPluginFactory*> got(8, nullptr);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < got.size(); ++i)
    threads.emplace_back([&got, i] { got[i] = CPluginFactory::AcquireModuleFactory(TestFactoryInfo(), &RegisterTwo); });
  for (auto& t : threads) t.join();
  EXPECT_EQ(gRegistrations, 1);
  for (IPluginFactory* f : got) EXPECT_EQ(f, got[0]);
  // Eight acquires need eight releases, even though all the pointers are the same.
  for (IPluginFactory* f : got) f->release();
}

// What the plug-in side's initialisation was handed, per call.
std::vector<void*> gInitHandles;
bool RecordInit(void* handle) {
  gInitHandles.push_back(handle);
  return true;
}
bool RefuseInit(void*) { return false; }
int gDeinits = 0;
bool RecordDeinit() {
  ++gDeinits;
  return true;
}

TEST(Vst3ModuleState, TheFirstEntryHandsOverTheRecordedHandleAndTheLastExitTakesItBack) {
  int attached = 0, given = 0;
  gInitHandles.clear();
  gDeinits = 0;
  ModuleState::RecordHandle(&attached);
  EXPECT_TRUE(ModuleState::Enter(nullptr, &RecordInit));
  EXPECT_TRUE(ModuleState::Enter(&given, &RecordInit)) << "a second entry is not refused";
  EXPECT_EQ(gInitHandles, std::vector<void*>{&attached}) << "initialised once, with the handle of process attach";
  EXPECT_TRUE(ModuleState::Exit(&RecordDeinit));
  EXPECT_EQ(gDeinits, 0) << "still initialised once";
  EXPECT_TRUE(ModuleState::Exit(&RecordDeinit));
  EXPECT_EQ(gDeinits, 1);
  EXPECT_FALSE(ModuleState::Exit(&RecordDeinit)) << "exit without entry";
  EXPECT_EQ(gDeinits, 1);

  // Back at 0, the next entry initialises again; a handle given with it
  // (Linux: the dlopen handle) wins over the recorded one.
  EXPECT_TRUE(ModuleState::Enter(&given, &RecordInit));
  EXPECT_EQ(gInitHandles, (std::vector<void*>{&attached, &given}));
  EXPECT_TRUE(ModuleState::Exit(&RecordDeinit));
  EXPECT_EQ(gDeinits, 2);

  // A refused initialisation fails the entry and leaves nothing initialised:
  // an exit has nothing to undo, and the next entry initialises again.
  EXPECT_FALSE(ModuleState::Enter(nullptr, &RefuseInit)) << "a refused initialisation fails the entry";
  EXPECT_FALSE(ModuleState::Exit(&RecordDeinit)) << "nothing to undo after a refused entry";
  EXPECT_EQ(gDeinits, 2);
  EXPECT_TRUE(ModuleState::Enter(&given, &RecordInit)) << "the entry after a refused one initialises again";
  EXPECT_EQ(gInitHandles, (std::vector<void*>{&attached, &given, &given}));
  EXPECT_TRUE(ModuleState::Exit(&RecordDeinit));
  EXPECT_EQ(gDeinits, 3);
}

}  // namespace
