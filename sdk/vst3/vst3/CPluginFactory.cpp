/*
 * Hands the host one reference-counted factory per module and creates plug-in objects from the
 * records registered in it. AcquireModuleFactory constructs the factory in static storage and
 * fills its class table before the pointer leaves the lock; the info getters and createInstance
 * then read that table without locking. Entries 0 to mNumClasses - 1 are the filled ones. The
 * final release ends the object's life in place and clears the slot, so the next acquire can
 * construct over the same bytes.
 */
#include "vst3/CPluginFactory.h"

#include <cstring>
#include <mutex>
#include <new>
#include <utility>

#include "vst3/TextCopy.h"

namespace Steinberg {

namespace {
std::mutex& ModuleFactoryMutex() {
  static std::mutex m;  // constant-initialised: no allocation
  return m;
}
// The module's one factory is built here, so that GetPluginFactory needs no
// allocation and cannot fail when memory is exhausted.
alignas(CPluginFactory) unsigned char gFactoryStorage[sizeof(CPluginFactory)];
CPluginFactory* gModuleFactory = nullptr;  // guarded by ModuleFactoryMutex()
}  // namespace

CPluginFactory::CPluginFactory(const PFactoryInfo& info) : mFactoryInfo(info), mClasses() {}

IPluginFactory* CPluginFactory::AcquireModuleFactory(const PFactoryInfo& info, RegisterFunction registerClasses) {
  std::lock_guard<std::mutex> lock(ModuleFactoryMutex());
  // Under the lock a live factory holds at least one reference: its last
  // release destroys it under the same lock.
  if (gModuleFactory) {
    // A live factory keeps its first info and class table: both arguments of this call are
    // ignored.
    gModuleFactory->mRefCount.AddRef();
    return gModuleFactory;
  }
  // RefCount starts at 1, which is the reference the caller receives, so no AddRef follows.
  gModuleFactory = new (gFactoryStorage) CPluginFactory(info);
  // Runs with the mutex held. std::mutex is not recursive, so the callback must not acquire or
  // release the module factory.
  if (registerClasses) registerClasses(*gModuleFactory);
  return gModuleFactory;
}

// The record is copied, but context is kept as a bare pointer and must stay valid for as long as
// create may be called. Duplicate class identifiers are accepted; createInstance uses the
// earliest.
bool CPluginFactory::registerClass(const PClassInfo2& info, CreateFunction create, void* context) {
  if (mNumClasses >= kMaxClasses) return false;
  mClasses[static_cast<size_t>(mNumClasses)] = ClassEntry{info, create, context};
  ++mNumClasses;
  return true;
}

const CPluginFactory::ClassEntry* CPluginFactory::Find(int32 index) const {
  // The sign test comes before the cast to size_t, where -1 would turn into a huge index.
  if (index < 0 || index >= mNumClasses) return nullptr;
  return &mClasses[static_cast<size_t>(index)];
}

tresult PLUGIN_API CPluginFactory::queryInterface(const TUID _iid, void** obj) {
  if (!obj) return kInvalidArgument;
  // QueryAs writes obj and adds the reference on a match, and the chain stops there, so one query
  // adds exactly one reference.
  if (_iid && (QueryAs<IPluginFactory3>(this, _iid, obj) || QueryAs<IPluginFactory2>(this, _iid, obj) ||
               QueryAs<IPluginFactory>(this, _iid, obj) || QueryAs<FUnknown>(this, _iid, obj)))
    return kResultOk;
  *obj = nullptr;
  return kNoInterface;
}

uint32 PLUGIN_API CPluginFactory::addRef() { return mRefCount.AddRef(); }

uint32 PLUGIN_API CPluginFactory::release() {
  FUnknown* hostContext = nullptr;
  uint32 n = 0;
  {
    // Locked before the decrement: otherwise an acquire could find the slot still set after the
    // count reached 0 and revive a dying object.
    std::lock_guard<std::mutex> lock(ModuleFactoryMutex());
    n = mRefCount.Release();
    if (n == 0) {
      // Moved to a local because the member is gone once the destructor has run.
      hostContext = std::exchange(mHostContext, nullptr);
      if (gModuleFactory == this) gModuleFactory = nullptr;
      // The storage is static, so the destructor is called directly instead of delete. Nothing
      // below may touch a member.
      this->~CPluginFactory();
    }
  }
  // Outside the lock: the host's object may call back into the module.
  if (hostContext) hostContext->release();
  return n;
}

tresult PLUGIN_API CPluginFactory::getFactoryInfo(PFactoryInfo* info) {
  if (!info) return kInvalidArgument;
  std::memcpy(info, &mFactoryInfo, sizeof(PFactoryInfo));
  return kResultOk;
}

int32 PLUGIN_API CPluginFactory::countClasses() { return mNumClasses; }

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
  // Clears whatever the host left in the record, including bytes the field copies below do not
  // reach.
  std::memset(info, 0, sizeof(PClassInfoW));
  std::memcpy(info->cid, e->info.cid, sizeof(TUID));
  info->cardinality = e->info.cardinality;
  std::memcpy(info->category, e->info.category, sizeof(info->category));
  // The 8-bit fields are NUL-terminated within their size by construction of
  // the copy below: bound each read by the field width.
  char8 tmp[PClassInfo2::kSubCategoriesSize + 1];
  // srcSize may be at most kSubCategoriesSize, which leaves tmp one byte for the terminator even
  // when the source field is full.
  auto widen = [&tmp](char16* dst, int units, const char8* src, int srcSize) {
    std::memcpy(tmp, src, static_cast<size_t>(srcSize));
    tmp[srcSize] = 0;
    CopyUtf8ToUtf16(dst, tmp, units);
  };
  widen(info->name, PClassInfo::kNameSize, e->info.name, PClassInfo::kNameSize);
  info->classFlags = e->info.classFlags;
  // Stays 8-bit in the wide record, so it is copied rather than widened.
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
  for (int32 i = 0; i < mNumClasses; ++i) {
    const ClassEntry& e = mClasses[static_cast<size_t>(i)];
    // cid is typed as text but read as 16 raw bytes, zeros included.
    if (std::memcmp(e.info.cid, cid, sizeof(TUID)) != 0) continue;
    FUnknown* instance = e.create ? e.create(e.context) : nullptr;
    // The first matching class decides: a failed creation ends the search.
    if (!instance) return kNoInterface;
    // The creation reference is dropped once the host's interface holds its own.
    const tresult r = instance->queryInterface(_iid, obj);
    instance->release();
    // A success code with a null pointer counts as failure too.
    if (r != kResultOk || !*obj) {
      *obj = nullptr;
      return kNoInterface;
    }
    return kResultOk;
  }
  return kNoInterface;
}

tresult PLUGIN_API CPluginFactory::setHostContext(FUnknown* context) {
  // The new reference is taken before the old one is dropped, so passing the current context again
  // cannot destroy it in between. Null just clears the context.
  if (context) context->addRef();
  if (mHostContext) mHostContext->release();
  mHostContext = context;
  return kResultOk;
}

}  // namespace Steinberg
