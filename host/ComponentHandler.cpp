/*
 * Appends each begin, perform and end call to mEdits in arrival order and accepts it; begin and
 * end carry no value, so theirs is stored as 0.0.
 */
#include "ComponentHandler.h"

namespace morvane::host {

using namespace Steinberg;

tresult PLUGIN_API ComponentHandler::queryInterface(const TUID _iid, void** obj) {
  if (!obj) return kInvalidArgument;
  // A null _iid counts as an unknown interface, so obj is cleared.
  if (_iid && (QueryAs<Vst::IComponentHandler>(this, _iid, obj) || QueryAs<FUnknown>(this, _iid, obj)))
    return kResultOk;
  *obj = nullptr;
  return kNoInterface;
}

tresult PLUGIN_API ComponentHandler::beginEdit(Vst::ParamID id) {
  mEdits.push_back({Edit::kBegin, id, 0.0});
  return kResultOk;
}

tresult PLUGIN_API ComponentHandler::performEdit(Vst::ParamID id, Vst::ParamValue value) {
  mEdits.push_back({Edit::kPerform, id, value});
  return kResultOk;
}

tresult PLUGIN_API ComponentHandler::endEdit(Vst::ParamID id) {
  mEdits.push_back({Edit::kEnd, id, 0.0});
  return kResultOk;
}

tresult PLUGIN_API ComponentHandler::restartComponent(int32) { return kNotImplemented; }

}  // namespace morvane::host
