#pragma once
// The module's plug-in factory: keeps a copy of each registered class record
// with its creation function and serves them through IPluginFactory,
// IPluginFactory2 and IPluginFactory3.
//
// Lifecycle: the module holds at most one live factory (AcquireModuleFactory).
// It lives until the host drops its last reference; a later acquire builds a
// new one and registers the classes again. The factory and its class records
// live in static storage, so acquiring one never allocates and never fails.
// Any thread; the reference count is atomic, and the module-wide slot is
// guarded by a mutex under which the last release also destroys the factory.

#include <array>

#include "vst3/PluginFactory.h"
#include "vst3/RefCount.h"

namespace Steinberg {

class CPluginFactory final : public IPluginFactory3 {
 public:
  // Returns a new object carrying one reference, or null.
  using CreateFunction = FUnknown* (*)(void* context);
  using RegisterFunction = void (*)(CPluginFactory& factory);

  // Classes one factory can hold.
  static constexpr int32 kMaxClasses = 8;

  CPluginFactory(const CPluginFactory&) = delete;
  CPluginFactory& operator=(const CPluginFactory&) = delete;

  // Stores a copy of the record. False (and no class added) when the factory
  // holds kMaxClasses already.
  bool registerClass(const PClassInfo2& info, CreateFunction create, void* context);

  // The module-wide factory: adds a reference to the live one, or builds a new
  // one, runs registerClasses on it and returns it with its first reference.
  // Overlapping first calls yield one factory.
  static IPluginFactory* AcquireModuleFactory(const PFactoryInfo& info, RegisterFunction registerClasses);

  // FUnknown
  tresult PLUGIN_API queryInterface(const TUID _iid, void** obj) override;
  uint32 PLUGIN_API addRef() override;
  uint32 PLUGIN_API release() override;
  // IPluginFactory
  tresult PLUGIN_API getFactoryInfo(PFactoryInfo* info) override;
  int32 PLUGIN_API countClasses() override;
  tresult PLUGIN_API getClassInfo(int32 index, PClassInfo* info) override;
  tresult PLUGIN_API createInstance(FIDString cid, FIDString _iid, void** obj) override;
  // IPluginFactory2
  tresult PLUGIN_API getClassInfo2(int32 index, PClassInfo2* info) override;
  // IPluginFactory3
  tresult PLUGIN_API getClassInfoUnicode(int32 index, PClassInfoW* info) override;
  tresult PLUGIN_API setHostContext(FUnknown* context) override;

 private:
  struct ClassEntry {
    PClassInfo2 info;
    CreateFunction create;
    void* context;
  };
  // Made and destroyed only in the module's static slot.
  explicit CPluginFactory(const PFactoryInfo& info);
  ~CPluginFactory() = default;
  const ClassEntry* Find(int32 index) const;

  RefCount mRefCount;
  PFactoryInfo mFactoryInfo;
  std::array<ClassEntry, kMaxClasses> mClasses;
  int32 mNumClasses = 0;
  FUnknown* mHostContext = nullptr;
};

}  // namespace Steinberg
