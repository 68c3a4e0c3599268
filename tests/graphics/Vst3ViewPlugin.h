#pragma once
// The plug-in of the view tests: made in process as a VST3 host makes it,
// seen through the host's interfaces, plus the framework wrapper behind them.

#include "CreatePluginInstance.h"
#include "IPlugVST3.h"
#include "InProcessPlugin.h"

namespace viewtest {

struct Plugin : morvane::host::InProcessPlugin
{
  Plugin() : InProcessPlugin(CreatePluginInstance(nullptr)) {}
  iplug::IPlugVST3* const wrapper = static_cast<iplug::IPlugVST3*>(processor);
};

} // namespace viewtest
