// The module's seven exported entry points (C linkage) and the function types
// a host resolves them as. Each call is made on the host's main thread and
// never throws.
//
//   ACFStartup(services)         before anything else; services may be null
//   ACFRegisterPlugin(collection) describes the module's effects
//   ACFRegisterComponent(collection, index) registers extra components (none)
//   ACFGetClassFactory(procID, &procedure) a registered creation procedure
//   ACFCanUnloadNow()            AAX_SUCCESS once no module object is alive
//   ACFGetSDKVersion(&version)   the SDK version the module was built with
//   ACFShutdown()                last call; drops the host's services
#pragma once

#include <cstdint>

#include "AAX.h"
#include "AAX_IHostCollection.h"
#include "AAX_IHostServices.h"

// Returned by ACFCanUnloadNow while objects of the module are alive.
constexpr AAX_Result AAX_RESULT_MODULE_IN_USE = 1;

// SDK version reported by ACFGetSDKVersion: major, minor, revision in 16-bit fields.
constexpr uint64_t AAX_SDK_VERSION = (uint64_t{2} << 32) | (uint64_t{6} << 16) | uint64_t{1};

extern "C" {
using ACFStartupProc = AAX_Result (*)(AAX_IHostServices* hostServices);
using ACFShutdownProc = AAX_Result (*)();
using ACFRegisterPluginProc = AAX_Result (*)(AAX_IHostCollection* collection);
using ACFRegisterComponentProc = AAX_Result (*)(AAX_IHostCollection* collection, uint32_t index);
using ACFGetClassFactoryProc = AAX_Result (*)(AAX_CProcPtrID procID, void** procedure);
using ACFCanUnloadNowProc = AAX_Result (*)();
using ACFGetSDKVersionProc = AAX_Result (*)(uint64_t* version);
}
