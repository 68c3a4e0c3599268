/*
 * Tells the plug-in the host's name and declines to create objects for it.
 */
#include "HostApplication.h"

#include "vst3/TextCopy.h"

namespace morvane::host {

using namespace Steinberg;

tresult PLUGIN_API HostApplication::queryInterface(const TUID _iid, void** obj) {
  if (!obj) return kInvalidArgument;
  if (_iid && (QueryAs<Vst::IHostApplication>(this, _iid, obj) || QueryAs<FUnknown>(this, _iid, obj)))
    return kResultOk;
  *obj = nullptr;
  return kNoInterface;
}

tresult PLUGIN_API HostApplication::getName(Vst::String128 name) {
  if (!name) return kInvalidArgument;
  // The limit of 128 is the full length of a String128.
  CopyUtf8ToUtf16(name, "morvane-render", 128);
  return kResultOk;
}

tresult PLUGIN_API HostApplication::createInstance(TUID, TUID, void** obj) {
  // The result is cleared even on refusal, so the caller never keeps a stale pointer.
  if (obj) *obj = nullptr;
  return kNotImplemented;
}

}  // namespace morvane::host
