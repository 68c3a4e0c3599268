/*
 * Passes one configuration record to both bases and keeps the instance info.
 */
#include "IPlugPlain.h"

namespace iplug {

IPlugPlain::IPlugPlain(const InstanceInfo& info, const Config& config)
  : IPlugAPIBase(config)
  , IPlugProcessor(config)
  , mInfo(info)
{
}

IPlugPlain::~IPlugPlain() = default;

} // namespace iplug
