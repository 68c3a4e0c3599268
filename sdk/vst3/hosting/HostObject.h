#pragma once
// Reference counting shared by the host's own interface implementations.
// Objects are created with one reference (the creator's) and destroy
// themselves when the last one is released.

#include "vst3/RefCount.h"

namespace morvane::host {

#define MORVANE_HOST_REFCOUNT                                                      \
 public:                                                                           \
  Steinberg::uint32 PLUGIN_API addRef() override { return mRefCount.AddRef(); }    \
  Steinberg::uint32 PLUGIN_API release() override {                                \
    const Steinberg::uint32 n = mRefCount.Release();                               \
    if (n == 0) delete this;                                                       \
    return n;                                                                      \
  }                                                                                \
                                                                                   \
 private:                                                                          \
  Steinberg::RefCount mRefCount;

}  // namespace morvane::host
