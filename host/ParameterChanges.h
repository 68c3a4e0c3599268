#pragma once
// The parameter changes of one block: a fixed pool of queues, one per
// parameter id that changes in the block.

#include <vector>

#include "HostObject.h"
#include "ParamValueQueue.h"
#include "vst3/AudioProcessor.h"

namespace morvane::host {

class ParameterChanges final : public Steinberg::Vst::IParameterChanges {
 public:
  ParameterChanges(int maxQueues, int pointsPerQueue);
  ParameterChanges(const ParameterChanges&) = delete;
  ParameterChanges& operator=(const ParameterChanges&) = delete;
  virtual ~ParameterChanges();

  void Clear() noexcept { mUsed = 0; }
  // Adds a point for id (creating its queue); false when the pool is full.
  bool Add(Steinberg::Vst::ParamID id, Steinberg::int32 offset, double value) noexcept;

  Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID _iid, void** obj) override;
  Steinberg::int32 PLUGIN_API getParameterCount() override { return mUsed; }
  Steinberg::Vst::IParamValueQueue* PLUGIN_API getParameterData(Steinberg::int32 index) override;
  Steinberg::Vst::IParamValueQueue* PLUGIN_API addParameterData(const Steinberg::Vst::ParamID& id,
                                                                Steinberg::int32& index) override;

 private:
  std::vector<ParamValueQueue*> mQueues;  // owned references
  Steinberg::int32 mUsed = 0;

  MORVANE_HOST_REFCOUNT
};

}  // namespace morvane::host
