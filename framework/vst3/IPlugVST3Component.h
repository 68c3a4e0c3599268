#pragma once
// The component half of the single-component VST3 object. IComponent and
// IEditController both declare setState/getState with the same signature; a
// single override would fill both vtable slots, so this class owns the
// IComponent pair and hands them to ComponentSetState/ComponentGetState, and
// IPlugVST3Controller owns the IEditController pair. The final class must not
// override setState/getState again.

#include "vst3/Component.h"

namespace iplug {

class IPlugVST3Component : public Steinberg::Vst::IComponent
{
public:
  // Host's state thread (any non-audio thread, possibly while processing runs).
  Steinberg::tresult PLUGIN_API setState(Steinberg::IBStream* state) final { return ComponentSetState(state); }
  Steinberg::tresult PLUGIN_API getState(Steinberg::IBStream* state) final { return ComponentGetState(state); }

protected:
  ~IPlugVST3Component() = default;
  virtual Steinberg::tresult ComponentSetState(Steinberg::IBStream* state) = 0;
  virtual Steinberg::tresult ComponentGetState(Steinberg::IBStream* state) = 0;
};

} // namespace iplug
