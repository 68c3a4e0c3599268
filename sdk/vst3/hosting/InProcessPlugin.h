#pragma once
// A single-component plug-in object made in the host's own process, seen
// through the three interfaces a host takes from it: component, edit
// controller and audio processor, each holding a reference of its own.
// Construction takes over the creation reference of the object and
// initialises the component; destruction terminates it and releases every
// reference. Used by the view tests and the fuzz targets, which create the
// plug-in without loading a module.
//
// Threads: construct and destroy on the host's UI thread.

#include "vst3/AudioProcessor.h"
#include "vst3/Component.h"
#include "vst3/EditController.h"

namespace morvane::host {

struct InProcessPlugin {
  // instance: the object with its creation reference (null gives no interfaces).
  explicit InProcessPlugin(Steinberg::FUnknown* instance);
  ~InProcessPlugin();
  InProcessPlugin(const InProcessPlugin&) = delete;
  InProcessPlugin& operator=(const InProcessPlugin&) = delete;
  InProcessPlugin(InProcessPlugin&&) = delete;
  InProcessPlugin& operator=(InProcessPlugin&&) = delete;

  // Whether the object answered all three interfaces and its component initialised.
  bool Initialised() const { return initialised; }

  Steinberg::FUnknown* unknown = nullptr;
  Steinberg::Vst::IComponent* component = nullptr;
  Steinberg::Vst::IEditController* controller = nullptr;
  Steinberg::Vst::IAudioProcessor* processor = nullptr;
  bool initialised = false;
};

}  // namespace morvane::host
