#include "IPlugAAXParameters.h"

#include <algorithm>
#include <cstring>

#include "AAX_Assert.h"
#include "AAX_CheckedResult.h"
#include "AAX_VComponentDescriptor.h"
#include "AAX_VPropertyMap.h"

namespace iplug {

AAX_CIPlugParameters::AAX_CIPlugParameters() = default;
AAX_CIPlugParameters::~AAX_CIPlugParameters() = default;

AAX_Result AAX_CIPlugParameters::StaticDescribe(AAX_VEffectDescriptor* effectDescriptor,
                                                const AAXSetupInfo& setupInfo)
{
  AAX_CheckedResult err;
  if (!effectDescriptor)
    err = AAX_ERROR_NULL_OBJECT;

  AAX_VComponentDescriptor* component = effectDescriptor->NewComponentDescriptor();
  if (!component)
    err = AAX_ERROR_NULL_OBJECT;

  // MIDI nodes.
  if (setupInfo.mGlobalMIDINodeEnabled)
    err = component->AddMIDINode(AAX_eMIDINodeType_Global, setupInfo.mGlobalMIDINodeName,
                                 setupInfo.mGlobalMIDIEventMask);
  if (setupInfo.mInputMIDINodeEnabled)
    err = component->AddMIDINode(AAX_eMIDINodeType_LocalInput, setupInfo.mInputMIDINodeName,
                                 setupInfo.mInputMIDIChannelMask);
  AAX_ASSERT(setupInfo.mNumAdditionalInputMIDINodes <= kMaxAdditionalMIDINodes);
  const int32_t additionalInputs =
    std::clamp(setupInfo.mNumAdditionalInputMIDINodes, int32_t{0}, kMaxAdditionalMIDINodes);
  for (int32_t i = 0; i < additionalInputs; ++i)
    err = component->AddMIDINode(AAX_eMIDINodeType_LocalInput, setupInfo.mInputMIDINodeName,
                                 setupInfo.mInputMIDIChannelMask);
  if (setupInfo.mOutputMIDINodeEnabled)
    err = component->AddMIDINode(AAX_eMIDINodeType_LocalOutput, setupInfo.mOutputMIDINodeName,
                                 setupInfo.mOutputMIDIChannelMask);
  if (setupInfo.mTransportNodeEnabled)
    err = component->AddMIDINode(AAX_eMIDINodeType_Transport, setupInfo.mTransportNodeName,
                                 0xFFFF);

  // Audio, meters, side-chain, aux outputs and the instance pointer.
  err = component->AddAudioIn();
  err = component->AddAudioOut();
  if (setupInfo.mNumMeters > 0 && setupInfo.mMeterIDs)
    err = component->AddMeters(setupInfo.mMeterIDs, setupInfo.mNumMeters);
  if (setupInfo.mSideChainInput)
    err = component->AddSideChainIn();
  AAX_ASSERT(setupInfo.mNumAuxOutputStems <= kMaxAuxOutputStems);
  const int32_t auxOutputs =
    std::clamp(setupInfo.mNumAuxOutputStems, int32_t{0}, kMaxAuxOutputStems);
  for (int32_t i = 0; i < auxOutputs; ++i)
    err = component->AddAuxOutputStem(setupInfo.mAuxOutputStemNames[i],
                                      setupInfo.mAuxOutputStemFormats[i]);
  err = component->AddPrivateData();

  // Properties, in filing order.
  AAX_VPropertyMap* properties = component->NewPropertyMap();
  if (!properties)
    err = AAX_ERROR_NULL_OBJECT;
  if (setupInfo.mProperty151Value)
    err = properties->AddProperty(AAX_eProperty_Option151, 1);
  AAX_ASSERT((AAX_eStemFormat_None != setupInfo.mHybridInputStemFormat) == (AAX_eStemFormat_None != setupInfo.mHybridOutputStemFormat));
  if (AAX_eStemFormat_None != setupInfo.mHybridInputStemFormat &&
      AAX_eStemFormat_None != setupInfo.mHybridOutputStemFormat)
  {
    err = properties->AddProperty(AAX_eProperty_HybridInputStemFormat,
                                  static_cast<AAX_CPropertyValue>(setupInfo.mHybridInputStemFormat));
    err = properties->AddProperty(AAX_eProperty_HybridOutputStemFormat,
                                  static_cast<AAX_CPropertyValue>(setupInfo.mHybridOutputStemFormat));
  }
  if (setupInfo.mSideChainInput)
    err = properties->AddProperty(AAX_eProperty_SupportsSideChainInput, 1);
  err = properties->AddProperty(AAX_eProperty_LatencyContribution, setupInfo.mLatency);
  err = properties->AddProperty(AAX_eProperty_InputStemFormat,
                                static_cast<AAX_CPropertyValue>(setupInfo.mInputStemFormat));
  err = properties->AddProperty(AAX_eProperty_OutputStemFormat,
                                static_cast<AAX_CPropertyValue>(setupInfo.mOutputStemFormat));
  err = properties->AddProperty(AAX_eProperty_CanBypass, setupInfo.mCanBypass ? 1 : 0);
  err = properties->AddProperty(AAX_eProperty_StandardComponent, 1);
  if (setupInfo.mTransportNodeEnabled)
    err = properties->AddProperty(AAX_eProperty_UsesTransport, 1);
  err = properties->AddProperty(AAX_eProperty_ManufacturerID,
                                static_cast<AAX_CPropertyValue>(setupInfo.mManufacturerID));
  err = properties->AddProperty(AAX_eProperty_ProductID,
                                static_cast<AAX_CPropertyValue>(setupInfo.mProductID));
  err = properties->AddProperty(AAX_eProperty_PlugInID_Native,
                                static_cast<AAX_CPropertyValue>(setupInfo.mNativePlugInID));
  if (setupInfo.mAudioSuitePlugInID != AAX_TYPEID_NONE)
    err = properties->AddProperty(AAX_eProperty_PlugInID_AudioSuite,
                                  static_cast<AAX_CPropertyValue>(setupInfo.mAudioSuitePlugInID));
  if (!setupInfo.mProperty304Value)
    err = properties->AddProperty(AAX_eProperty_Option304, 0);

  err = component->AddProcessProc(&AAX_CIPlugParameters::StaticRenderAudio, properties);
  err = effectDescriptor->AddComponent(component);
  return AAX_SUCCESS;
}

void AAX_CALLBACK AAX_CIPlugParameters::StaticRenderAudio(
  AAX_SRenderContext* const inInstancesBegin[], const void* inInstancesEnd)
{
  if (!inInstancesBegin)
    return;
  for (AAX_SRenderContext* const* walk = inInstancesBegin; walk < inInstancesEnd; ++walk)
  {
    const AAX_SRenderContext* context = *walk;
    if (!context || !context->mPrivateData)
      continue;
    static_cast<AAX_CIPlugParameters*>(context->mPrivateData)->RenderAudio(*context);
  }
}

AAX_Result AAX_CIPlugParameters::ResetFieldData(AAX_CFieldIndex /*fieldIndex*/, void* data,
                                                uint32_t size) const
{
  if (!data)
    return AAX_ERROR_NULL_OBJECT;
  if (size < sizeof(AAX_CIPlugParameters*))
    return AAX_ERROR_INCORRECT_CHUNK_SIZE;
  auto* self = const_cast<AAX_CIPlugParameters*>(this);
  std::memcpy(data, &self, sizeof self);
  return AAX_SUCCESS;
}

} // namespace iplug
