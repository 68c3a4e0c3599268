#pragma once
// One parameter's automation points for one block, held in storage reserved
// up front so that the audio path never allocates.

#include <vector>

#include "HostObject.h"
#include "vst3/AudioProcessor.h"

namespace morvane::host {

class ParamValueQueue final : public Steinberg::Vst::IParamValueQueue {
 public:
  explicit ParamValueQueue(int capacity);
  ParamValueQueue(const ParamValueQueue&) = delete;
  ParamValueQueue& operator=(const ParamValueQueue&) = delete;
  virtual ~ParamValueQueue() = default;

  void Reset(Steinberg::Vst::ParamID id) noexcept;

  Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID _iid, void** obj) override;
  Steinberg::Vst::ParamID PLUGIN_API getParameterId() override { return mId; }
  Steinberg::int32 PLUGIN_API getPointCount() override { return mCount; }
  Steinberg::tresult PLUGIN_API getPoint(Steinberg::int32 index, Steinberg::int32& sampleOffset,
                                         Steinberg::Vst::ParamValue& value) override;
  // Keeps the points sorted by offset; a point at an existing offset replaces it.
  Steinberg::tresult PLUGIN_API addPoint(Steinberg::int32 sampleOffset, Steinberg::Vst::ParamValue value,
                                         Steinberg::int32& index) override;

 private:
  struct Point {
    Steinberg::int32 offset;
    double value;
  };
  Steinberg::Vst::ParamID mId = 0;
  Steinberg::int32 mCount = 0;
  std::vector<Point> mPoints;  // capacity fixed at construction

  MORVANE_HOST_REFCOUNT
};

}  // namespace morvane::host
