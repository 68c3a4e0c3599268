#pragma once
// The host's application object, handed to initialize as context.

#include "vst3/FUnknown.h"

namespace Steinberg {
namespace Vst {

class IHostApplication : public FUnknown {
 public:
  static constexpr InterfaceID iid = MakeInterfaceID(0x58E595CC, 0xDB2D4969, 0x8B6AAF8C, 0x36A664E5);
  virtual tresult PLUGIN_API getName(String128 name) = 0;                      // slot 3
  virtual tresult PLUGIN_API createInstance(TUID cid, TUID _iid, void** obj) = 0;  // slot 4

 protected:
  ~IHostApplication() = default;
};

}  // namespace Vst
}  // namespace Steinberg
