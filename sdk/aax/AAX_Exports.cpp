// The module's exported entry points. Compiled into the module itself (not
// into a static library) so that every one of them is linked and exported.
#include "AAX_Exports.h"

#include <exception>

#include "AAX_Registration.h"
#include "AAX_VEffectDescriptor.h"
#include "AAX_VHostServices.h"
#include "CACFUnknown.h"

#if defined(_WIN32)
#define AAX_EXPORT extern "C" __declspec(dllexport)
#else
#define AAX_EXPORT extern "C" __attribute__((visibility("default")))
#endif

AAX_EXPORT AAX_Result ACFStartup(AAX_IHostServices* hostServices)
{
  try {
    AAX_VHostServices::Create(hostServices);
    return AAX_SUCCESS;
  } catch (...) {
    return AAX_ERROR_UNKNOWN_EXCEPTION;
  }
}

AAX_EXPORT AAX_Result ACFShutdown()
{
  AAX_VHostServices::Destroy();
  return AAX_SUCCESS;
}

AAX_EXPORT AAX_Result ACFRegisterPlugin(AAX_IHostCollection* collection)
{
  return AAXRegisterPlugin(collection);
}

AAX_EXPORT AAX_Result ACFRegisterComponent(AAX_IHostCollection* collection, uint32_t /*index*/)
{
  // The module has no components beyond its effect.
  return collection ? AAX_SUCCESS : AAX_ERROR_NULL_OBJECT;
}

AAX_EXPORT AAX_Result ACFGetClassFactory(AAX_CProcPtrID procID, void** procedure)
{
  if (!procedure)
    return AAX_ERROR_NULL_OBJECT;
  *procedure = AAX_VEffectDescriptor::RegisteredProcedure(procID);
  return *procedure ? AAX_SUCCESS : AAX_ERROR_NULL_OBJECT;
}

AAX_EXPORT AAX_Result ACFCanUnloadNow()
{
  return CACFUnknown::LiveObjectCount() == 0 ? AAX_SUCCESS : AAX_RESULT_MODULE_IN_USE;
}

AAX_EXPORT AAX_Result ACFGetSDKVersion(uint64_t* version)
{
  if (!version)
    return AAX_ERROR_NULL_OBJECT;
  *version = AAX_SDK_VERSION;
  return AAX_SUCCESS;
}
