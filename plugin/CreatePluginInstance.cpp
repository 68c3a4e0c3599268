#include "CreatePluginInstance.h"

#include <mutex>

#include "CreationLock.h"
#include "Morvane.h"

iplug::PluginHostInterface CreatePluginInstance(void* context)
{
  // Created on the first call under the thread-safe initialisation of
  // statics; destroyed when the module unloads.
  static CreationLock sCreationLock;

  iplug::InstanceInfo info;
  info.context = context;
  Morvane* plugin = nullptr;
  {
    std::lock_guard<CreationLock> hold(sCreationLock);
    plugin = new Morvane(info);
  }
  return iplug::HostInterfaceOf(plugin);
}
