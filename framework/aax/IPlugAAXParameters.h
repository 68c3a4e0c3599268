#pragma once
// AAX_CIPlugParameters: the framework's layer over the SDK's effect base. It
// describes one processing component from an AAXSetupInfo (StaticDescribe,
// host's registration thread) and owns the processing callback that the
// component registers, which hands each instance's block to RenderAudio on
// the host's audio thread.

#include "AAX.h"
#include "AAX_CEffectParameters.h"
#include "AAX_SRenderContext.h"
#include "AAX_VEffectDescriptor.h"
#include "IPlugAAXSetupInfo.h"

namespace iplug {

class AAX_CIPlugParameters : public AAX_CEffectParameters
{
public:
  AAX_CIPlugParameters();
  ~AAX_CIPlugParameters() override;

  // Host's registration thread. Adds one component to the effect from the
  // record, in this order: component descriptor, MIDI nodes, audio, meters,
  // side-chain, aux outputs and private data, property map and its
  // properties, processing callback, component. Every step's result passes
  // through AAX_CheckedResult, so a failing step (or a missing component
  // descriptor or property map, AAX_ERROR_NULL_OBJECT) throws
  // AAX::Exception::ResultError; otherwise returns AAX_SUCCESS.
  static AAX_Result StaticDescribe(AAX_VEffectDescriptor* effectDescriptor,
                                   const AAXSetupInfo& setupInfo);

  // Audio thread; no allocation. The component's processing callback.
  static void AAX_CALLBACK StaticRenderAudio(AAX_SRenderContext* const inInstancesBegin[],
                                             const void* inInstancesEnd);

  // Writes this object's AAX_CIPlugParameters pointer as the private data
  // the processing callback reads.
  AAX_Result ResetFieldData(AAX_CFieldIndex fieldIndex, void* data,
                            uint32_t size) const override;

protected:
  // Audio thread; no allocation, lock or system call. One block of one instance.
  virtual void RenderAudio(const AAX_SRenderContext& context) noexcept = 0;
};

} // namespace iplug
