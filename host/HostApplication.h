#pragma once
// The host context handed to the plug-in's initialize: answers IHostApplication.

#include "HostObject.h"
#include "vst3/HostApplication.h"

namespace morvane::host {

class HostApplication final : public Steinberg::Vst::IHostApplication {
 public:
  HostApplication() = default;
  HostApplication(const HostApplication&) = delete;
  HostApplication& operator=(const HostApplication&) = delete;
  virtual ~HostApplication() = default;

  Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID _iid, void** obj) override;
  Steinberg::tresult PLUGIN_API getName(Steinberg::Vst::String128 name) override;
  // No host-side message or attribute objects are offered.
  Steinberg::tresult PLUGIN_API createInstance(Steinberg::TUID cid, Steinberg::TUID _iid, void** obj) override;

  MORVANE_HOST_REFCOUNT
};

}  // namespace morvane::host
