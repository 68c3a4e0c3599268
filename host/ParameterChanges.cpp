/*
 * Lends out pooled queues for one block: the first mUsed are in use, each for a different id.
 * Clear only resets that number, and a queue drops its old points when it is next handed out.
 */
#include "ParameterChanges.h"

namespace morvane::host {

using namespace Steinberg;

ParameterChanges::ParameterChanges(int maxQueues, int pointsPerQueue) {
  // Each new queue starts with one reference, which the pool holds until the destructor releases
  // it.
  for (int i = 0; i < maxQueues; ++i) mQueues.push_back(new ParamValueQueue(pointsPerQueue));
}

ParameterChanges::~ParameterChanges() {
  for (ParamValueQueue* q : mQueues) q->release();
}

// Also returns false when the id's queue has no room for another offset.
bool ParameterChanges::Add(Vst::ParamID id, int32 offset, double value) noexcept {
  int32 index = 0;
  Vst::IParamValueQueue* q = addParameterData(id, index);
  return q && q->addPoint(offset, value, index) == kResultTrue;
}

tresult PLUGIN_API ParameterChanges::queryInterface(const TUID _iid, void** obj) {
  if (!obj) return kInvalidArgument;
  if (_iid && (QueryAs<Vst::IParameterChanges>(this, _iid, obj) || QueryAs<FUnknown>(this, _iid, obj)))
    return kResultOk;
  *obj = nullptr;
  return kNoInterface;
}

Vst::IParamValueQueue* PLUGIN_API ParameterChanges::getParameterData(int32 index) {
  if (index < 0 || index >= mUsed) return nullptr;
  return mQueues[static_cast<size_t>(index)];
}

Vst::IParamValueQueue* PLUGIN_API ParameterChanges::addParameterData(const Vst::ParamID& id, int32& index) {
  // An id already in use gets its existing queue back, so its points stay together.
  for (int32 i = 0; i < mUsed; ++i) {
    if (mQueues[static_cast<size_t>(i)]->getParameterId() == id) {
      index = i;
      return mQueues[static_cast<size_t>(i)];
    }
  }
  if (static_cast<size_t>(mUsed) >= mQueues.size()) return nullptr;
  // Reset must precede the hand-out, as the queue may still hold points from an earlier block.
  mQueues[static_cast<size_t>(mUsed)]->Reset(id);
  index = mUsed;
  return mQueues[static_cast<size_t>(mUsed++)];
}

}  // namespace morvane::host
