// AAX_VComponentDescriptor: the module's view of one host component
// descriptor. Owned by the AAX_VEffectDescriptor that made it; owns the
// property maps it makes. Host's registration thread.
#pragma once

#include <memory>
#include <vector>

#include "AAX.h"
#include "AAX_IHostComponentDescriptor.h"
#include "AAX_VPropertyMap.h"

class AAX_VComponentDescriptor final
{
public:
  explicit AAX_VComponentDescriptor(AAX_IHostComponentDescriptor* host) noexcept : mHost(host) {}
  AAX_VComponentDescriptor(const AAX_VComponentDescriptor&) = delete;
  AAX_VComponentDescriptor& operator=(const AAX_VComponentDescriptor&) = delete;

  AAX_Result AddAudioIn();
  AAX_Result AddAudioOut();
  AAX_Result AddAuxOutputStem(const char* name, uint32_t stemFormat);
  AAX_Result AddSideChainIn();
  AAX_Result AddMeters(const AAX_CTypeID* meterIDs, int32_t numMeters);
  AAX_Result AddMIDINode(AAX_EMIDINodeType nodeType, const char* name, uint32_t mask);
  AAX_Result AddPrivateData();
  // A new property map, or null when the host gives none.
  AAX_VPropertyMap* NewPropertyMap();
  AAX_Result AddProcessProc(AAX_CProcessProc proc, AAX_VPropertyMap* properties);

  AAX_IHostComponentDescriptor* Host() const noexcept { return mHost; }

private:
  AAX_IHostComponentDescriptor* mHost;
  std::vector<std::unique_ptr<AAX_VPropertyMap>> mPropertyMaps;
};
