#pragma once
// The base interface of every VST3 object: identity query and reference count.
// Interfaces carry no data and no virtual destructor; the protected destructor
// keeps them from being deleted through an interface pointer.

#include "vst3/Types.h"

namespace Steinberg {

class FUnknown {
 public:
  static constexpr InterfaceID iid = MakeInterfaceID(0x00000000, 0x00000000, 0xC0000000, 0x00000046);
  virtual tresult PLUGIN_API queryInterface(const TUID _iid, void** obj) = 0;  // slot 0
  virtual uint32 PLUGIN_API addRef() = 0;                                      // slot 1
  virtual uint32 PLUGIN_API release() = 0;                                     // slot 2

 protected:
  ~FUnknown() = default;
};

class IPluginBase : public FUnknown {
 public:
  static constexpr InterfaceID iid = MakeInterfaceID(0x22888DDB, 0x156E45AE, 0x8358B348, 0x08190625);
  virtual tresult PLUGIN_API initialize(FUnknown* context) = 0;  // slot 3
  virtual tresult PLUGIN_API terminate() = 0;                    // slot 4

 protected:
  ~IPluginBase() = default;
};

// Answers a query for interface I on an implementation object: the pointer
// converted to I, one reference added, kResultOk.
template <class I, class Impl>
inline bool QueryAs(Impl* self, const TUID _iid, void** obj) {
  if (!IIDEquals(_iid, I::iid)) return false;
  I* p = static_cast<I*>(self);
  p->addRef();
  *obj = p;
  return true;
}

}  // namespace Steinberg
