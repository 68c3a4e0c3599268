#pragma once
// The edit-controller half of the single-component VST3 object: owns the
// IEditController setState/getState pair (controller-only state), see
// IPlugVST3Component.h for why the two pairs live in separate classes.

#include "vst3/EditController.h"

namespace iplug {

class IPlugVST3Controller : public Steinberg::Vst::IEditController
{
public:
  // UI thread.
  Steinberg::tresult PLUGIN_API setState(Steinberg::IBStream* state) final { return ControllerSetState(state); }
  Steinberg::tresult PLUGIN_API getState(Steinberg::IBStream* state) final { return ControllerGetState(state); }

protected:
  ~IPlugVST3Controller() = default;
  virtual Steinberg::tresult ControllerSetState(Steinberg::IBStream* state) = 0;
  virtual Steinberg::tresult ControllerGetState(Steinberg::IBStream* state) = 0;
};

} // namespace iplug
