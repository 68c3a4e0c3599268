/*
 * Keeps the module's table of plug-in classes and creates objects from it on request.
 * AcquireModuleFactory finds or builds the one live factory under a mutex and fills its table
 * through the registration callback; the host then reads the records by index and asks for
 * instances by class ID. The factory is reference counted and deletes itself on the last release.
 * Registration takes no lock of its own, so it belongs inside that callback, before the factory is
 * handed out.
 */
#include "vst3/CPluginFactory.h"

#include <cstring>
#include <mutex>
#include <new>

#include "vst3/TextCopy.h"

namespace Steinberg {

namespace {
// A function-local static is built on first use, so the mutex is ready even when a static
// initialiser elsewhere asks for the factory.
std::mutex& ModuleFactoryMutex() {
  static std::mutex m;
  return m;
}
// A plain pointer without a reference of its own; otherwise the count could not reach 0 while the
// slot is set.
CPluginFactory* gModuleFactory = nullptr;  // guarded by ModuleFactoryMutex()
}  // namespace

CPluginFactory::CPluginFactory(const PFactoryInfo& info) : mFactoryInfo(info) {}

CPluginFactory::~CPluginFactory() {
  {
    std::lock_guard<std::mutex> lock(ModuleFactoryMutex());
    // Between the count reaching 0 and this lock, another thread may have stored a newer factory
    // here; only the slot's own object may clear it.
    if (gModuleFactory == this) gModuleFactory = nullptr;
  }
  // Runs after the mutex is released, so host code is not called under the lock.
  if (mHostContext) mHostContext->release();
}

IPluginFactory* CPluginFactory::AcquireModuleFactory(const PFactoryInfo& info, RegisterFunction registerClasses) {
  std::lock_guard<std::mutex> lock(ModuleFactoryMutex());
  // A factory whose count already reached 0 is being destroyed: build a new one.
  if (gModuleFactory && gModuleFactory->mRefCount.TryAddRef()) return gModuleFactory;
  auto* factory = new (std::nothrow) CPluginFactory(info);
  if (!factory) return nullptr;
  gModuleFactory = factory;
  // The mutex is still held, so overlapping callers wait until the table is filled. The callback
  // must not call AcquireModuleFactory, because the mutex is not recursive.
  if (registerClasses) registerClasses(*factory);
  return factory;
}

// Appends to the table, so registration order sets the class index. Growth may move the entries,
// which invalidates pointers obtained from Find.
bool CPluginFactory::registerClass(const PClassInfo2& info, CreateFunction create, void* context) {
  try {
    mClasses.push_back(ClassEntry{info, create, context});
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

const CPluginFactory::ClassEntry* CPluginFactory::Find(int32 index) const {
  if (index < 0 || static_cast<size_t>(index) >= mClasses.size()) return nullptr;
  return &mClasses[static_cast<size_t>(index)];
}

tresult PLUGIN_API CPluginFactory::queryInterface(const TUID _iid, void** obj) {
  if (!obj) return kInvalidArgument;
  if (_iid && (QueryAs<IPluginFactory3>(this, _iid, obj) || QueryAs<IPluginFactory2>(this, _iid, obj) ||
               QueryAs<IPluginFactory>(this, _iid, obj) || QueryAs<FUnknown>(this, _iid, obj)))
    return kResultOk;
  *obj = nullptr;
  return kNoInterface;
}

uint32 PLUGIN_API CPluginFactory::addRef() { return mRefCount.AddRef(); }

uint32 PLUGIN_API CPluginFactory::release() {
  const uint32 n = mRefCount.Release();
  // The count was copied to a local first, because no member may be read after the delete.
  if (n == 0) delete this;
  return n;
}

tresult PLUGIN_API CPluginFactory::getFactoryInfo(PFactoryInfo* info) {
  if (!info) return kInvalidArgument;
  std::memcpy(info, &mFactoryInfo, sizeof(PFactoryInfo));
  return kResultOk;
}

int32 PLUGIN_API CPluginFactory::countClasses() { return static_cast<int32>(mClasses.size()); }

tresult PLUGIN_API CPluginFactory::getClassInfo(int32 index, PClassInfo* info) {
  const ClassEntry* e = Find(index);
  if (!e || !info) return kInvalidArgument;
  std::memcpy(info->cid, e->info.cid, sizeof(TUID));
  info->cardinality = e->info.cardinality;
  std::memcpy(info->category, e->info.category, sizeof(info->category));
  std::memcpy(info->name, e->info.name, sizeof(info->name));
  return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfo2(int32 index, PClassInfo2* info) {
  const ClassEntry* e = Find(index);
  if (!e || !info) return kInvalidArgument;
  std::memcpy(info, &e->info, sizeof(PClassInfo2));
  return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfoUnicode(int32 index, PClassInfoW* info) {
  const ClassEntry* e = Find(index);
  if (!e || !info) return kInvalidArgument;
  std::memset(info, 0, sizeof(PClassInfoW));
  std::memcpy(info->cid, e->info.cid, sizeof(TUID));
  info->cardinality = e->info.cardinality;
  std::memcpy(info->category, e->info.category, sizeof(info->category));
  // The 8-bit fields are NUL-terminated within their size by construction of
  // the copy below: bound each read by the field width.
  char8 tmp[PClassInfo2::kSubCategoriesSize + 1];
  // Copies a fixed-width field into tmp and terminates it before converting, so a field filled to
  // its last byte is not read past its end. srcSize must not exceed kSubCategoriesSize, or the
  // terminator lands outside tmp.
  auto widen = [&tmp](char16* dst, int units, const char8* src, int srcSize) {
    std::memcpy(tmp, src, static_cast<size_t>(srcSize));
    tmp[srcSize] = 0;
    CopyUtf8ToUtf16(dst, tmp, units);
  };
  widen(info->name, PClassInfo::kNameSize, e->info.name, PClassInfo::kNameSize);
  info->classFlags = e->info.classFlags;
  std::memcpy(info->subCategories, e->info.subCategories, sizeof(info->subCategories));
  widen(info->vendor, PClassInfo2::kVendorSize, e->info.vendor, PClassInfo2::kVendorSize);
  widen(info->version, PClassInfo2::kVersionSize, e->info.version, PClassInfo2::kVersionSize);
  widen(info->sdkVersion, PClassInfo2::kVersionSize, e->info.sdkVersion, PClassInfo2::kVersionSize);
  return kResultOk;
}

tresult PLUGIN_API CPluginFactory::createInstance(FIDString cid, FIDString _iid, void** obj) {
  if (!obj) return kInvalidArgument;
  *obj = nullptr;
  if (!cid || !_iid) return kInvalidArgument;
  for (const ClassEntry& e : mClasses) {
    // The class ID arrives as a char pointer but is raw bytes that may contain zeros, hence memcmp
    // over the full width. With duplicate IDs the first registered entry wins.
    if (std::memcmp(e.info.cid, cid, sizeof(TUID)) != 0) continue;
    FUnknown* instance = e.create ? e.create(e.context) : nullptr;
    if (!instance) return kNoInterface;
    // The creation reference is dropped once the host's interface holds its own.
    const tresult r = instance->queryInterface(_iid, obj);
    // On success the count goes from 1 to 2 in the query and back to 1 here. When the query fails,
    // this release drops the only reference.
    instance->release();
    if (r != kResultOk || !*obj) {
      *obj = nullptr;
      return kNoInterface;
    }
    return kResultOk;
  }
  return kNoInterface;
}

tresult PLUGIN_API CPluginFactory::setHostContext(FUnknown* context) {
  // Adding before releasing keeps the object alive when the same context is set again: a count of
  // 1 goes to 2 and back to 1, not through 0.
  if (context) context->addRef();
  if (mHostContext) mHostContext->release();
  mHostContext = context;
  return kResultOk;
}

}  // namespace Steinberg
