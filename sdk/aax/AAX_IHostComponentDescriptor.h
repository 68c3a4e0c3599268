// Host side of one processing component of an effect.
#pragma once

#include "AAX.h"
#include "AAX_IHostPropertyMap.h"

struct AAX_SRenderContext;

// The processing callback of a component: runs one block for every instance
// in [inInstancesBegin, inInstancesEnd). Audio thread; no allocation.
using AAX_CProcessProc = void(AAX_CALLBACK*)(AAX_SRenderContext* const inInstancesBegin[],
                                             const void* inInstancesEnd);

class AAX_IHostComponentDescriptor
{
public:
  virtual ~AAX_IHostComponentDescriptor() = default;
  virtual AAX_Result AddAudioIn() = 0;
  virtual AAX_Result AddAudioOut() = 0;
  virtual AAX_Result AddAuxOutputStem(const char* name, uint32_t stemFormat) = 0;
  virtual AAX_Result AddSideChainIn() = 0;
  virtual AAX_Result AddMeters(const AAX_CTypeID* meterIDs, int32_t numMeters) = 0;
  virtual AAX_Result AddMIDINode(AAX_EMIDINodeType nodeType, const char* name, uint32_t mask) = 0;
  virtual AAX_Result AddPrivateData() = 0;
  // A new property map owned by this component, or null.
  virtual AAX_IHostPropertyMap* NewPropertyMap() = 0;
  // Registers the processing callback under a property map of this component.
  virtual AAX_Result AddProcessProc(AAX_CProcessProc proc, AAX_IHostPropertyMap* properties) = 0;
};
