/*
 * Obtains three interfaces from one plug-in object through queryInterface, initialises its
 * component when all three came back, and undoes these steps in reverse order on destruction.
 */
#include "InProcessPlugin.h"

namespace morvane::host {

using namespace Steinberg;

namespace {

template <class I>
I* Query(FUnknown* unknown) {
  void* out = nullptr;
  if (!unknown || unknown->queryInterface(I::iid.data(), &out) != kResultOk) return nullptr;
  return static_cast<I*>(out);
}

}  // namespace

InProcessPlugin::InProcessPlugin(FUnknown* instance)
    : unknown(instance),
      component(Query<Vst::IComponent>(instance)),
      controller(Query<Vst::IEditController>(instance)),
      processor(Query<Vst::IAudioProcessor>(instance)) {
  // The && chain skips initialize when an interface is missing, so the destructor's terminate only
  // ever follows a successful initialize.
  initialised = component && controller && processor && component->initialize(nullptr) == kResultOk;
}

InProcessPlugin::~InProcessPlugin() {
  if (initialised) component->terminate();
  if (processor) processor->release();
  if (controller) controller->release();
  if (component) component->release();
  if (unknown) unknown->release();
}

}  // namespace morvane::host
