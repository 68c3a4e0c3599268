/*
 * Passes a component's description on to the host and returns the host's results unchanged. A
 * property map comes from NewPropertyMap as a wrapper kept here, and AddProcessProc later gives
 * the host its own map back.
 */
#include "AAX_VComponentDescriptor.h"

AAX_Result AAX_VComponentDescriptor::AddAudioIn() { return mHost->AddAudioIn(); }
AAX_Result AAX_VComponentDescriptor::AddAudioOut() { return mHost->AddAudioOut(); }

AAX_Result AAX_VComponentDescriptor::AddAuxOutputStem(const char* name, uint32_t stemFormat)
{
  return mHost->AddAuxOutputStem(name, stemFormat);
}

AAX_Result AAX_VComponentDescriptor::AddSideChainIn() { return mHost->AddSideChainIn(); }

AAX_Result AAX_VComponentDescriptor::AddMeters(const AAX_CTypeID* meterIDs, int32_t numMeters)
{
  return mHost->AddMeters(meterIDs, numMeters);
}

AAX_Result AAX_VComponentDescriptor::AddMIDINode(AAX_EMIDINodeType nodeType, const char* name,
                                                 uint32_t mask)
{
  return mHost->AddMIDINode(nodeType, name, mask);
}

AAX_Result AAX_VComponentDescriptor::AddPrivateData() { return mHost->AddPrivateData(); }

AAX_VPropertyMap* AAX_VComponentDescriptor::NewPropertyMap()
{
  AAX_IHostPropertyMap* host = mHost->NewPropertyMap();
  // Tested before wrapping, because AAX_VPropertyMap calls through its host pointer without a
  // check of its own.
  if (!host)
    return nullptr;
  mPropertyMaps.push_back(std::make_unique<AAX_VPropertyMap>(host));
  return mPropertyMaps.back().get();
}

AAX_Result AAX_VComponentDescriptor::AddProcessProc(AAX_CProcessProc proc,
                                                    AAX_VPropertyMap* properties)
{
  // Needed because the host pointer is read from the wrapper; a null from a failed NewPropertyMap
  // ends here as an error.
  if (!properties)
    return AAX_ERROR_NULL_OBJECT;
  return mHost->AddProcessProc(proc, properties->Host());
}
