#pragma once
// Chooses the framework base of the plug-in class for the module being built:
// MORVANE_API_VST3 -> IPlugVST3, MORVANE_API_AAX -> IPlugAAX, neither ->
// IPlugPlain. Also names what the creation function hands to the format's
// factory (PluginHostInterface) and how it is obtained from the object.

#if defined(MORVANE_API_VST3) && defined(MORVANE_API_AAX)
#error "Define at most one of MORVANE_API_VST3 and MORVANE_API_AAX"
#endif

#if defined(MORVANE_API_VST3)

#include "IPlugVST3.h"

namespace iplug {
using PluginFormatBase = IPlugVST3;
// The object's IAudioProcessor interface, carrying the one initial reference.
using PluginHostInterface = Steinberg::FUnknown*;
// Defined by the VST3 wrapper.
PluginHostInterface HostInterfaceOf(PluginFormatBase* plugin);
} // namespace iplug

#elif defined(MORVANE_API_AAX)

#include "IPlugAAX.h"

namespace iplug {
using PluginFormatBase = IPlugAAX;
// The object itself, which the framework's AAX effect factory hands on.
using PluginHostInterface = IPlugAAX*;
inline PluginHostInterface HostInterfaceOf(PluginFormatBase* plugin) { return plugin; }
} // namespace iplug

#else

#include "IPlugPlain.h"

namespace iplug {
using PluginFormatBase = IPlugPlain;
using PluginHostInterface = IPlugPlain*;
inline PluginHostInterface HostInterfaceOf(PluginFormatBase* plugin) { return plugin; }
} // namespace iplug

#endif
