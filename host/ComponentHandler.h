#pragma once
// The host's component handler: records the plug-in's edit gestures so that
// the next block can carry them (and tests can inspect them).

#include <vector>

#include "HostObject.h"
#include "vst3/EditController.h"

namespace morvane::host {

class ComponentHandler final : public Steinberg::Vst::IComponentHandler {
 public:
  struct Edit {
    enum Kind { kBegin, kPerform, kEnd } kind;
    Steinberg::Vst::ParamID id;
    double value;
  };

  ComponentHandler() = default;
  ComponentHandler(const ComponentHandler&) = delete;
  ComponentHandler& operator=(const ComponentHandler&) = delete;
  virtual ~ComponentHandler() = default;

  Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID _iid, void** obj) override;
  Steinberg::tresult PLUGIN_API beginEdit(Steinberg::Vst::ParamID id) override;
  Steinberg::tresult PLUGIN_API performEdit(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value) override;
  Steinberg::tresult PLUGIN_API endEdit(Steinberg::Vst::ParamID id) override;
  Steinberg::tresult PLUGIN_API restartComponent(Steinberg::int32 flags) override;

  const std::vector<Edit>& Edits() const { return mEdits; }
  void ClearEdits() { mEdits.clear(); }

 private:
  std::vector<Edit> mEdits;

  MORVANE_HOST_REFCOUNT
};

}  // namespace morvane::host
