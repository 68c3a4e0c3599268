/*
 * Keeps one parameter's points in a vector sized once, of which the first mCount entries are valid
 * and in rising offset order. Reset gives the queue to another parameter without touching storage.
 */
#include "ParamValueQueue.h"

namespace morvane::host {

using namespace Steinberg;

// At least one slot is reserved, so a freshly reset queue can take a point.
ParamValueQueue::ParamValueQueue(int capacity) : mPoints(static_cast<size_t>(capacity > 0 ? capacity : 1)) {}

void ParamValueQueue::Reset(Vst::ParamID id) noexcept {
  mId = id;
  mCount = 0;
}

tresult PLUGIN_API ParamValueQueue::queryInterface(const TUID _iid, void** obj) {
  if (!obj) return kInvalidArgument;
  if (_iid && (QueryAs<Vst::IParamValueQueue>(this, _iid, obj) || QueryAs<FUnknown>(this, _iid, obj)))
    return kResultOk;
  *obj = nullptr;
  return kNoInterface;
}

tresult PLUGIN_API ParamValueQueue::getPoint(int32 index, int32& sampleOffset, Vst::ParamValue& value) {
  if (index < 0 || index >= mCount) return kResultFalse;
  sampleOffset = mPoints[static_cast<size_t>(index)].offset;
  value = mPoints[static_cast<size_t>(index)].value;
  return kResultTrue;
}

tresult PLUGIN_API ParamValueQueue::addPoint(int32 sampleOffset, Vst::ParamValue value, int32& index) {
  int32 pos = 0;
  while (pos < mCount && mPoints[static_cast<size_t>(pos)].offset < sampleOffset) ++pos;
  // This comes before the capacity check, so a full queue still accepts a new value at a known
  // offset.
  if (pos < mCount && mPoints[static_cast<size_t>(pos)].offset == sampleOffset) {
    mPoints[static_cast<size_t>(pos)].value = value;
    index = pos;
    return kResultTrue;
  }
  if (static_cast<size_t>(mCount) >= mPoints.size()) return kResultFalse;
  // Moves later points up from the back: adding offset 32 to 0, 64, 128 shifts 128, then 64, and
  // fills slot 1.
  for (int32 i = mCount; i > pos; --i) mPoints[static_cast<size_t>(i)] = mPoints[static_cast<size_t>(i - 1)];
  mPoints[static_cast<size_t>(pos)] = Point{sampleOffset, value};
  ++mCount;
  index = pos;
  return kResultTrue;
}

}  // namespace morvane::host
