#pragma once
// A format-free plug-in base: the framework without a host binding, used by
// tests and benchmarks to drive a plug-in directly. The caller plays the
// wrapper: it sets the sample rate and block size, calls ResetChannels, then
// ProcessBuffers per block, and calls the state hooks itself.

#include "IPlugAPIBase.h"
#include "IPlugProcessor.h"
#include "IPlugStructs.h"

namespace iplug {

class IPlugPlain : public IPlugAPIBase, public IPlugProcessor
{
public:
  IPlugPlain(const InstanceInfo& info, const Config& config);
  ~IPlugPlain() override;

  const InstanceInfo& GetInstanceInfo() const noexcept { return mInfo; }

private:
  InstanceInfo mInfo;
};

} // namespace iplug
